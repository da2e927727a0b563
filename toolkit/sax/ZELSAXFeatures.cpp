// The toolkit's names of the SAX reader's six features.
#include "ZELSAXFeatures.h"

// Gives the feature names their storage; they are constant-initialised, so other files' static
// initialisers can already use them. Compare them by text, since equal literals need not share an
// address.
const char* const ZELSAXFeatureNames::Namespaces = "http://zelxml/features/namespaces";
const char* const ZELSAXFeatureNames::NamespacePrefixes = "http://zelxml/features/namespace-prefixes";
const char* const ZELSAXFeatureNames::Validation = "http://zelxml/features/validation";
const char* const ZELSAXFeatureNames::ExternalGeneralEntities = "http://zelxml/features/external-general-entities";
const char* const ZELSAXFeatureNames::ExternalParameterEntities = "http://zelxml/features/external-parameter-entities";
const char* const ZELSAXFeatureNames::AttributeLimit = "http://zelxml/features/attribute-limit";
