// One document through each of the toolkit's three parsers with one set of settings:
// the document builder, the SAX reader and the pull reader (read to its end). What each
// answers, and what each told the error handler, for tests that compare the three.
#pragma once

#include <string>
#include <vector>

#include "ZELSAX.h"

namespace ZELParseModes {

enum class Mode { Builder, SAX, Pull };
const char* NameOf(Mode mode);
inline constexpr Mode kModes[] = {Mode::Builder, Mode::SAX, Mode::Pull};

// The same choices, each in the form its parser takes (builder and pull-reader options,
// SAX features). The SAX reader always expands entities; `validate` is its validation
// feature (against a preloaded schema: none is, so a validating SAX parse fails).
struct Settings {
    bool namespaces = true;
    bool validate = false;
    bool loadExternalDTD = false;
    bool loadExternalEntities = false;
    bool expandEntities = true;
    bool attributeLimit = true;  // ZELMaxAttributes 10000 (the SAX attribute-limit feature); false: none
};

// What the error handler was told, as "warning: TEXT", "error: TEXT", "fatal: TEXT"
// (the pull reader has no error handler).
struct Outcome {
    HRESULT hr = E_UNEXPECTED;
    std::string message;  // the last error's text for a failure
    std::vector<std::string> told;
};

// `file` is a path; it is read as a file by the builder (as zelxmltrace dom does) and
// through a file input source by the others.
Outcome ParseFile(Mode mode, const std::string& file, const Settings& settings = {},
                  const ZELISAXErrorHandler_var& handler = nullptr);
// Any input source (read once: a stream source cannot be parsed again).
Outcome ParseSource(Mode mode, const ZELISAXInputSource_var& source, const Settings& settings = {},
                    const ZELISAXErrorHandler_var& handler = nullptr);
// `text` through a memory input source whose system id is `systemId`.
Outcome ParseText(Mode mode, const std::string& text, const Settings& settings = {},
                  const std::string& systemId = "doc.xml", const ZELISAXErrorHandler_var& handler = nullptr);

}  // namespace ZELParseModes
