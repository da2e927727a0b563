// The start every document command shares: the document builder the toolkit's loader
// hands out (the debug one unless --no-trace) and FILE parsed with it.
#pragma once

#include <string>

#include "ZELBuilder.h"
#include "ZELDOM.h"

struct ZELTraceToolContext;

// Loads the builder and parses `file`; returns the exit status, after reporting a
// failure (ZELTraceToolExit::Done: both handles are set).
int ZELLoadBuilderAndParse(const ZELTraceToolContext& context, const std::string& file,
                           ZELIXMLDOMDocumentBuilder_var& builder, ZELIDOMDocument_var& document);
