// The four class objects of the debug entry objects, one per debug class identifier.
#pragma once

#include "ZELDbgClassObject.h"
#include "ZELXMLDbgDOMDocumentBuilderImpl.h"
#include "ZELXMLDbgSAXFactoryImpl.h"
#include "ZELXMLDbgXSLFactoryImpl.h"
#include "ZELXMLPPDbgFactory2Impl.h"

ZEL_DEBUG_CLASS_OBJECT(ZELXMLDbgSAXFactoryImpl)
ZEL_DEBUG_CLASS_OBJECT(ZELXMLDbgDOMDocumentBuilderImpl)
ZEL_DEBUG_CLASS_OBJECT(ZELXMLDbgXSLFactoryImpl)
ZEL_DEBUG_CLASS_OBJECT(ZELXMLPPDbgFactory2Impl)
