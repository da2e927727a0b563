#include "ZELDOMDbgNodeIteratorImpl.h"

#include <new>

#include "ZELDOMTracedOperations.h"

ZEL_DEFINE_CLASS(ZELDOMDbgNodeIteratorImpl, ZELIDOMNodeIterator::MetaObject(), "ZELnull", "Valdrune")

ZELDOMDbgNodeIteratorImpl::~ZELDOMDbgNodeIteratorImpl() = default;

HRESULT WrapNodeIterator(const ZELIDOMNodeIterator_var& real, ZELIDOMNodeIterator_var& out)
{
    ZELDOMDbgNodeIteratorImpl* iterator = new (std::nothrow) ZELDOMDbgNodeIteratorImpl(real);  // `real` may be `out`
    out = iterator ? ZELIDOMNodeIterator_var::Adopt(iterator) : nullptr;
    return out ? S_OK : E_FAIL;
}

ZELIDOMNodeIterator_var ZELDOMDbgNodeIteratorImpl::Real() const { return ZELIDOMNodeIterator_var(real_); }

HRESULT ZELDOMDbgNodeIteratorImpl::GetRoot(ZELIDOMNode_var& root)
{
    return TracedNodeGetter("ZELIDOMNodeIterator::GetRoot", Real(), root, &ZELIDOMNodeIterator::GetRoot);
}

HRESULT ZELDOMDbgNodeIteratorImpl::GetWhatToShow(uint32_t& whatToShow)
{
    return TracedUnsignedGetter("ZELIDOMNodeIterator::GetWhatToShow", Real(), whatToShow,
                                &ZELIDOMNodeIterator::GetWhatToShow);
}

HRESULT ZELDOMDbgNodeIteratorImpl::GetFilter(ZELIDOMNodeFilter_var& filter)
{
    return TracedFilterGetter("ZELIDOMNodeIterator::GetFilter", Real(), filter, &ZELIDOMNodeIterator::GetFilter);
}

HRESULT ZELDOMDbgNodeIteratorImpl::GetExpandEntityReferences(ZELBoolean& expand)
{
    return TracedBooleanGetter("ZELIDOMNodeIterator::GetExpandEntityReferences", Real(), expand,
                               &ZELIDOMNodeIterator::GetExpandEntityReferences);
}

HRESULT ZELDOMDbgNodeIteratorImpl::NextNode(ZELIDOMNode_var& node)
{
    return TracedNodeGetter("ZELIDOMNodeIterator::NextNode", Real(), node, &ZELIDOMNodeIterator::NextNode);
}

HRESULT ZELDOMDbgNodeIteratorImpl::PreviousNode(ZELIDOMNode_var& node)
{
    return TracedNodeGetter("ZELIDOMNodeIterator::PreviousNode", Real(), node, &ZELIDOMNodeIterator::PreviousNode);
}

HRESULT ZELDOMDbgNodeIteratorImpl::Detach()
{
    const ZELIDOMNodeIterator_var real = Real();
    TracedCall call("ZELIDOMNodeIterator::Detach", DescribeHandle(real));
    if (!real) return call.NoRealObject();
    return call.Finish(real->Detach());
}
