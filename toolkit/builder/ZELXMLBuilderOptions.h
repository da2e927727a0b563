// The options the document builder takes, as two parallel lists of names and values.
//
// Parse:
//   ZELNamespaces           true   namespace awareness: off, nodes are seen as DOM
//                                  Level 1 nodes (no namespace URI, prefix or local name)
//                                  and namespace errors do not fail the parse
//   ZELValidate             false  validate against the DTD; an invalid document fails
//   ZELValidateSchema       false  validate against the preloaded XML Schema of the root
//                                  element's namespace (PreloadSchema); an invalid
//                                  document, or one no preloaded schema fits, fails with
//                                  ZEL_E_XML_INVALID (entity references must be expanded)
//   ZELExpandEntities       false  replace entity references by their content
//   ZELCoalescing           false  turn CDATA sections into text, merged with their
//                                  neighbours
//   ZELKeepWhitespace       true   keep whitespace-only text; off, libxml2 drops what it
//                                  takes for ignorable whitespace
//   ZELLoadExternalDTD      false  read the external DTD subset and external parameter
//                                  entities (without it they are never opened)
//   ZELLoadExternalEntities false  read external parsed entities (likewise)
//   ZELMaxAttributes        10000  the most attributes an element may have (namespace
//                                  declarations included, in the document, an internal
//                                  entity's text or the DTD's defaults); more fails the
//                                  parse with ZEL_E_XML_PARSE before libxml2 2.9 spends
//                                  n² steps on them; 0 sets no limit, at most 100000000
// Write:
//   ZELIndentation          0      indent child elements by this many characters per
//                                  level (0 to 255; 0 writes the tree as it is)
//   ZELIndentationCharacter " "    the character indentation is made of (exactly one)
//   ZELSortAttributes       false  write each element's attributes (declarations
//                                  included) sorted by name
//   ZELOmitXMLDeclaration   false  leave out <?xml ...?> when writing a document
//
// Booleans are "true" or "false". An unknown name, a value of the wrong form, an
// option of the other operation, or lists of different lengths fail with
// ZEL_E_XML_BAD_OPTION and a message naming the option.
#pragma once

#include <cstdint>

#include "ZELListValZELUnicodeString.h"
#include "common/ZELAttributeLimit.h"
#include "ZELUnicodeString.h"

struct ZELXMLParseSettings {
    bool namespaces = true;
    bool validate = false;
    bool validateSchema = false;
    bool expandEntities = false;
    bool coalescing = false;
    bool keepWhitespace = true;
    bool loadExternalDTD = false;
    bool loadExternalEntities = false;
    uint32_t maxAttributes = kZELDefaultMaxAttributes;
};

struct ZELXMLWriteSettings {
    uint32_t indentation = 0;
    ZELUnicodeString indentationCharacter = " ";
    bool sortAttributes = false;
    bool omitXMLDeclaration = false;
};

class ZELXMLBuilderOptions {
public:
    // Every option name, parse options first.
    static void Names(ZELListValZELUnicodeString& names);
    // One option on its own, whichever operation takes it: S_OK with `forWrite` saying
    // whether Write (and WriteToFile) takes it or Parse, or the failure either would give.
    static HRESULT Check(const ZELUnicodeString& name, const ZELUnicodeString& value, bool& forWrite);
    static HRESULT ReadParse(const ZELListValZELUnicodeString& names, const ZELListValZELUnicodeString& values,
                             ZELXMLParseSettings& settings);
    static HRESULT ReadWrite(const ZELListValZELUnicodeString& names, const ZELListValZELUnicodeString& values,
                             ZELXMLWriteSettings& settings);

    ZELXMLBuilderOptions() = delete;
};
