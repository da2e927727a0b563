// The descriptors of the four class objects.
#include "ZELClassObjects.h"

// Class objects have no base descriptor and the late type "ZelNull".
ZEL_DEFINE_CLASS(ClassObjectZELXMLDbgSAXFactoryImpl, nullptr, "ZelNull")
ZEL_DEFINE_CLASS(ClassObjectZELXMLDbgDOMDocumentBuilderImpl, nullptr, "ZelNull")
ZEL_DEFINE_CLASS(ClassObjectZELXMLDbgXSLFactoryImpl, nullptr, "ZelNull")
ZEL_DEFINE_CLASS(ClassObjectZELXMLPPDbgFactory2Impl, nullptr, "ZelNull")
