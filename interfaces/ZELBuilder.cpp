// Identifiers and descriptors of the document builder interfaces.
#include "ZELBuilder.h"

ZEL_DEFINE_INTERFACE(ZELIXMLDOMDocumentBuilder, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D30, {0x80, 0, 0, 0, 0, 0, 0, 0x30}})
ZEL_DEFINE_INTERFACE(ZELIXMLMSVersion, ZELBaseUnknown,
                     {0x5A454C20, 0x0000, 0x4D31, {0x80, 0, 0, 0, 0, 0, 0, 0x31}})
