// The options of CreateReader, as two parallel lists of names and values; GetOptions
// gives all of them back with the values in force.
//
//   ZELNamespaces            true   names carry prefix, local name and namespace URI, and
//                                   a document that is not namespace-well-formed fails;
//                                   off, names are as written (GetName), with an empty
//                                   prefix, local name and URI, and xmlns attributes are
//                                   ordinary attributes
//   ZELExpandEntities        true   entity references in content are replaced by their
//                                   text and markup; off, each is one Characters event
//                                   with the entity's name and no text
//   ZELValidate              false  validate against the DTD as the document is read: the
//                                   first validity error fails the read (an external DTD
//                                   needs ZELLoadExternalDTD or the resolver)
//   ZELKeepWhitespace        true   off, text made only of white space is not reported,
//                                   except where xml:space="preserve" is in force
//   ZELLoadExternalDTD       false  read the external DTD subset and external parameter
//                                   entities when the resolver does not supply them
//   ZELLoadExternalEntities  false  read external parsed entities likewise
//   ZELMaxAttributes         10000  the most attributes an element may have (namespace
//                                   declarations included; common/ZELAttributeLimit.h):
//                                   more fails the read with ZEL_E_XML_PARSE; 0 sets no
//                                   limit, at most 100000000
//
// Booleans are "true" or "false". An unknown name, a value of the wrong form, or lists
// of different lengths fail with ZEL_E_XML_BAD_OPTION and a message naming the option.
#pragma once

#include "ZELListValZELUnicodeString.h"
#include "common/ZELAttributeLimit.h"

struct ZELXMLPPReadSettings {
    bool namespaces = true;
    bool expandEntities = true;
    bool validate = false;
    bool keepWhitespace = true;
    bool loadExternalDTD = false;
    bool loadExternalEntities = false;
    uint32_t maxAttributes = kZELDefaultMaxAttributes;
};

class ZELXMLPPReaderOptions {
public:
    static HRESULT Read(const ZELListValZELUnicodeString& names, const ZELListValZELUnicodeString& values,
                        ZELXMLPPReadSettings& settings);
    // Every option, in the order above, with its value in `settings`.
    static void Describe(const ZELXMLPPReadSettings& settings, ZELListValZELUnicodeString& names,
                         ZELListValZELUnicodeString& values);

    ZELXMLPPReaderOptions() = delete;
};
