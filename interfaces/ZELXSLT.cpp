// Identifiers and descriptors of the XSLT interfaces.
#include "ZELXSLT.h"

ZEL_DEFINE_INTERFACE(ZELIXMLXSLFactory, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D40, {0x80, 0, 0, 0, 0, 0, 0, 0x40}})
ZEL_DEFINE_INTERFACE(ZELIXMLXSLTransformer, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D41, {0x80, 0, 0, 0, 0, 0, 0, 0x41}})
