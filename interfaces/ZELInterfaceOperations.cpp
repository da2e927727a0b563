// The toolkit's interfaces and their own operations, expanded from their declarations.
#include "ZELInterfaceOperations.h"

#include "ZELBuilder.h"
#include "ZELDOM.h"
#include "ZELPP.h"
#include "ZELSAX.h"
#include "ZELXPath.h"
#include "ZELXSLT.h"

namespace {

#define ZEL_OPERATION_NAME(Name, Parameters, Arguments) #Name,
// One array an interface, ending with a null that gives an interface without own
// operations an array too.
#define ZEL_OPERATION_LIST(Itf, Base) const char* const k##Itf##Operations[] = {Itf##_OPS(ZEL_OPERATION_NAME) nullptr};
#define ZEL_INTERFACE_ROW(Itf, Base) \
    {#Itf, #Base, std::span<const char* const>(k##Itf##Operations, std::size(k##Itf##Operations) - 1)},

#define ZEL_TOOLKIT_INTERFACES(X) \
    ZEL_DOM_INTERFACES(X)         \
    ZEL_XPATH_INTERFACES(X)       \
    ZEL_BUILDER_INTERFACES(X)     \
    ZEL_SAX_INTERFACES(X)         \
    ZEL_XSLT_INTERFACES(X)        \
    ZEL_PP_INTERFACES(X)

ZEL_TOOLKIT_INTERFACES(ZEL_OPERATION_LIST)

const ZELInterfaceOperations kInterfaces[] = {ZEL_TOOLKIT_INTERFACES(ZEL_INTERFACE_ROW)};

}  // namespace

std::span<const ZELInterfaceOperations> ZELToolkitInterfaceOperations() { return kInterfaces; }
