// Identifiers and descriptors of the factory debug interfaces.
#include "ZELFactoryDebug.h"

// Gives the five factory debug interfaces the identifiers that queries find them by. The third
// group and the last byte count up together, 0x4D60 with 0x60 to 0x4D64 with 0x64, so a further
// interface needs an unused pair.
ZEL_DEFINE_INTERFACE(ZELIXMLSAXFactoryDbg, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D60, {0x80, 0, 0, 0, 0, 0, 0, 0x60}})
ZEL_DEFINE_INTERFACE(ZELIXMLDOMDocumentBuilderDbg, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D61, {0x80, 0, 0, 0, 0, 0, 0, 0x61}})
ZEL_DEFINE_INTERFACE(ZELIXMLXSLFactoryDbg, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D62, {0x80, 0, 0, 0, 0, 0, 0, 0x62}})
ZEL_DEFINE_INTERFACE(ZELIXMLPPFactoryDbg, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D63, {0x80, 0, 0, 0, 0, 0, 0, 0x63}})
ZEL_DEFINE_INTERFACE(ZELIXMLPPFactory2Dbg, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D64, {0x80, 0, 0, 0, 0, 0, 0, 0x64}})
