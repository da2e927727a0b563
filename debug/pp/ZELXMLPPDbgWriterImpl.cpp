// The debug streaming writer's descriptor and its wrap function; its operations are its rows.
#include "ZELXMLPPDbgWriterImpl.h"

ZEL_DEFINE_CLASS(ZELXMLPPDbgWriterImpl, ZELIXMLPPWriter::MetaObject(), "ZELnull")

HRESULT WrapPPWriter(const ZELIXMLPPWriter_var& real, ZELIXMLPPWriter_var& out)
{
    return ZELXMLPPDbgWriterImpl::WrapInto<ZELXMLPPDbgWriterImpl>(real, out, ZELWhenNull::Refuse);
}
