// A transformation's result made writable by libxslt's serialiser as well-formed XML.
//
// Under xsltSaveResultTo, libxml2 2.9 writes a namespace declaration's URI as it is,
// between quotes it picks by the text: `<r xmlns:p="urn:a&b">` (its attribute values,
// text and names are escaped or checked). The result tree is only written and then
// freed, so its namespace URIs are escaped in it beforehand (&amp; &lt; &gt; &quot; and
// tabs and line ends by reference, as attribute values are), which the serialiser
// then writes as they are. What xsl:output declares is written as given too: a
// doctype-public that is no public identifier, a doctype-system holding both kinds of
// quotes, a version that is no XML version or an encoding that is not known cannot be
// written as well-formed XML; the transformation is refused for them.
#pragma once

#include <libxml/tree.h>
#include <libxslt/xsltInternals.h>

#include "ZELTypes.h"

// S_OK with `result` ready to be written by xsltSaveResultTo; ZEL_E_XSLT_RUNTIME and a
// last error for an output declaration that cannot be written.
HRESULT ZELMakeResultWritable(xmlDocPtr result, xsltStylesheetPtr style);
