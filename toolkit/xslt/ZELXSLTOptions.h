// The options of a transformer: names, values and what they set.
//
//   ZELMaxTemplateDepth         3000   how deep templates may call one another before
//                                      the transformation fails: 1 to 10000
//   ZELMaxVariables             15000  how many local variables and parameters may be
//                                      alive at once: 1 to 1000000
//   ZELMaxAttributes            10000  how many attributes an element of the input
//                                      document or of a document the transformation
//                                      loads may have (common/ZELAttributeLimit.h):
//                                      more fails the transformation; 0 (no limit) to
//                                      100000000
//   ZELOutputMethod             ""     xml, html or text instead of the stylesheet's
//                                      xsl:output method
//   ZELOutputIndent             ""     yes or no instead of the stylesheet's indent
//   ZELOutputEncoding           ""     an encoding name libxml2 knows (UTF-8,
//                                      ISO-8859-1, ...) instead of the stylesheet's
//   ZELOutputOmitXMLDeclaration ""     yes or no instead of the stylesheet's
//                                      omit-xml-declaration
//   ZELParametersAreXPath       false  true: parameter values are XPath expressions,
//                                      evaluated against the input document; false:
//                                      they are strings
//   ZELLoadExternalDTD          false  true: the documents the transformation reads
//                                      (the input document, document()) have their
//                                      external DTD subset and external parameter
//                                      entities read, from local files
//   ZELLoadExternalEntities     false  true: their external parsed entities are read
//                                      (and replaced), from local files
//   ZELAllowFileWrite           false  true: the stylesheet may write files and create
//                                      directories (exsl:document, xsl:document)
//   ZELAllowNetwork             false  true: the transformation may read from and
//                                      write to the network (document(), and the
//                                      external DTDs and entities the two options
//                                      above allow)
//
// An empty output override leaves the stylesheet's own xsl:output in force. Booleans
// are "true" or "false", numbers decimal. GetOption gives the value in force, in the
// form SetOption takes. An unknown name or a value of the wrong form fails with
// ZEL_E_XML_BAD_OPTION and a message naming the option; a refused value changes
// nothing.
#pragma once

#include <string>

#include "ZELListValZELUnicodeString.h"
#include "common/ZELAttributeLimit.h"
#include "ZELUnicodeString.h"

struct ZELXSLTSettings {
    ZELXSLTSettings();  // libxslt's own limits, the stylesheet's output, nothing allowed

    int maxTemplateDepth;
    int maxVariables;
    int maxAttributes;  // of an element of the document or a loaded one (common/ZELAttributeLimit.h)
    std::string outputMethod;
    std::string outputIndent;
    std::string outputEncoding;
    std::string outputOmitXMLDeclaration;
    bool parametersAreXPath = false;
    bool loadExternalDTD = false;
    bool loadExternalEntities = false;
    bool allowFileWrite = false;
    bool allowNetwork = false;
};

class ZELXSLTOptions {
public:
    static void Names(ZELListValZELUnicodeString& names);
    static HRESULT Get(const ZELXSLTSettings& settings, const ZELUnicodeString& name, ZELUnicodeString& value);
    static HRESULT Set(ZELXSLTSettings& settings, const ZELUnicodeString& name, const ZELUnicodeString& value);

    ZELXSLTOptions() = delete;
};
