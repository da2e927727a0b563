// The locator: the parser's position while the parse runs, its last one after.
#include "ZELSAXLocatorImpl.h"

#include <libxml/SAX2.h>

// Answers positions from the live parser until Detach, and from stored numbers afterwards. The
// locator holds a plain pointer, so Detach must come before the parser context is freed.
ZEL_DEFINE_CLASS(ZELSAXLocatorImpl, ZELISAXLocator::MetaObject(), "ZELnull")

ZELSAXLocatorImpl::ZELSAXLocatorImpl(xmlParserCtxtPtr parser, const ZELUnicodeString& publicId,
                                     const ZELUnicodeString& systemId)
    : parser_(parser), publicId_(publicId), systemId_(systemId)
{
}

void ZELSAXLocatorImpl::Detach()
{
    // Both getters must run while parser_ is set. Were it cleared first, they would copy the
    // fields onto themselves and the position would stay 1, 1.
    GetLineNumber(line_);
    GetColumnNumber(column_);
    parser_ = nullptr;
}

HRESULT ZELSAXLocatorImpl::GetColumnNumber(int32_t& column)
{
    column = parser_ ? xmlSAX2GetColumnNumber(parser_) : column_;
    return S_OK;
}

HRESULT ZELSAXLocatorImpl::GetLineNumber(int32_t& line)
{
    line = parser_ ? xmlSAX2GetLineNumber(parser_) : line_;
    return S_OK;
}

HRESULT ZELSAXLocatorImpl::GetPublicId(ZELUnicodeString& publicId)
{
    publicId = publicId_;
    return S_OK;
}

HRESULT ZELSAXLocatorImpl::GetSystemId(ZELUnicodeString& systemId)
{
    systemId = systemId_;
    return S_OK;
}
