// What the document commands share: the document builder the toolkit's loader hands
// out (the debug one unless --no-trace), FILE parsed with it under the --option
// settings for Parse, and nodes written under those for Write.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ZELBuilder.h"
#include "ZELDOM.h"
#include "ZELListValZELUnicodeString.h"

struct ZELTraceToolContext;

// Pairs as the toolkit takes them, two parallel lists: option names and values,
// namespace prefixes and URIs.
struct ZELParallelLists {
    explicit ZELParallelLists(const std::vector<std::pair<std::string, std::string>>& options);
    ZELListValZELUnicodeString names;
    ZELListValZELUnicodeString values;
};

// Loads the builder and parses `file` ("-": standard input); returns the exit status,
// after reporting a failure (ZELTraceToolExit::Done: both handles are set).
int ZELLoadBuilderAndParse(const ZELTraceToolContext& context, const std::string& file,
                           ZELIXMLDOMDocumentBuilder_var& builder, ZELIDOMDocument_var& document);
