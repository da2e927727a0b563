// The feature names of the toolkit's SAX reader (ZELISAXXMLReader::GetFeature and
// SetFeature). Each feature is known under the toolkit's name below and under the
// standard SAX2 name "http://xml.org/sax/features/<short name>"; any other name is
// refused with ZEL_E_XML_BAD_OPTION.
//
// | short name                  | default | when true                                               |
// |-----------------------------|---------|---------------------------------------------------------|
// | namespaces                  | true    | names carry namespace URI and local name; prefix        |
// |                             |         | mappings are reported; xmlns attributes are not listed  |
// | namespace-prefixes          | false   | xmlns attributes are listed as well                     |
// | validation                  | false   | the document is validated against the preloaded schema  |
// |                             |         | of its root element's namespace                         |
// | external-general-entities   | false   | external general entities the resolver does not supply  |
// |                             |         | are read from their local file                          |
// | external-parameter-entities | false   | the same for the external DTD subset and external       |
// |                             |         | parameter entities                                      |
// | attribute-limit             | true    | an element with more than kZELDefaultMaxAttributes      |
// |                             |         | (10000) attributes fails the parse (ZELAttributeLimit.h)|
#pragma once

#include "ZELUnicodeString.h"

class ZELSAXFeatureNames {
public:
    static const char* const Namespaces;                 // "http://zelxml/features/namespaces"
    static const char* const NamespacePrefixes;          // "http://zelxml/features/namespace-prefixes"
    static const char* const Validation;                 // "http://zelxml/features/validation"
    static const char* const ExternalGeneralEntities;    // "http://zelxml/features/external-general-entities"
    static const char* const ExternalParameterEntities;  // "http://zelxml/features/external-parameter-entities"
    static const char* const AttributeLimit;             // "http://zelxml/features/attribute-limit"

    ZELSAXFeatureNames() = delete;
};
