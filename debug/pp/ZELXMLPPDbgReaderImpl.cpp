// The debug pull-parser reader's descriptor and its wrap functions; its operations are its rows.
#include "ZELXMLPPDbgReaderImpl.h"

ZEL_DEFINE_CLASS(ZELXMLPPDbgReaderImpl, ZELIXMLPPReader::MetaObject(), "ZELnull")

HRESULT WrapPPReader(const ZELIXMLPPReader_var& real, ZELIXMLPPReader_var& out)
{
    return ZELXMLPPDbgReaderImpl::WrapInto<ZELXMLPPDbgReaderImpl>(real, out, ZELWhenNull::Refuse);
}

HRESULT ZELXMLPPDbgReaderImpl::WrapSubtree(const ZELIXMLPPReader_var& real, ZELIXMLPPReader_var& out)
{
    return WrapInto<ZELXMLPPDbgReaderImpl>(real, out, ZELWhenNull::WrapIt);
}
