#include "ZELDOMDbgTreeWalkerImpl.h"

#include <string_view>
#include <new>

#include "ZELDOMTracedOperations.h"

ZEL_DEFINE_CLASS(ZELDOMDbgTreeWalkerImpl, ZELIDOMTreeWalker::MetaObject(), "ZELnull", "Valdrune")

ZELDOMDbgTreeWalkerImpl::~ZELDOMDbgTreeWalkerImpl() = default;

namespace {

// A node-returning walker operation: its debug node goes into the client's handle
// before output line 0 describes the real node.
HRESULT TracedMove(std::string_view title, const ZELIDOMTreeWalker_var& real, ZELIDOMNode_var& node,
                   HRESULT (ZELIDOMTreeWalker::*move)(ZELIDOMNode_var&))
{
    return TracedNodeGetter(title, real, node, move, &WrapNodeThenOutput<ZELIDOMNode, ZELIDOMNode>);
}

}  // namespace

HRESULT WrapTreeWalker(const ZELIDOMTreeWalker_var& real, ZELIDOMTreeWalker_var& out)
{
    ZELDOMDbgTreeWalkerImpl* walker = new (std::nothrow) ZELDOMDbgTreeWalkerImpl(real);  // `real` may be `out`
    out = walker ? ZELIDOMTreeWalker_var::Adopt(walker) : nullptr;
    return out ? S_OK : E_FAIL;
}

ZELIDOMTreeWalker_var ZELDOMDbgTreeWalkerImpl::Real() const { return ZELIDOMTreeWalker_var(real_); }

HRESULT ZELDOMDbgTreeWalkerImpl::GetRoot(ZELIDOMNode_var& root)
{
    return TracedMove("ZELIDOMTreeWalker::GetRoot", Real(), root, &ZELIDOMTreeWalker::GetRoot);
}

HRESULT ZELDOMDbgTreeWalkerImpl::GetWhatToShow(uint32_t& whatToShow)
{
    return TracedUnsignedGetter("ZELIDOMTreeWalker::GetWhatToShow", Real(), whatToShow,
                                &ZELIDOMTreeWalker::GetWhatToShow);
}

HRESULT ZELDOMDbgTreeWalkerImpl::GetFilter(ZELIDOMNodeFilter_var& filter)
{
    return TracedFilterGetter("ZELIDOMTreeWalker::GetFilter", Real(), filter, &ZELIDOMTreeWalker::GetFilter);
}

HRESULT ZELDOMDbgTreeWalkerImpl::GetExpandEntityReferences(ZELBoolean& expand)
{
    return TracedBooleanGetter("ZELIDOMTreeWalker::GetExpandEntityReferences", Real(), expand,
                               &ZELIDOMTreeWalker::GetExpandEntityReferences);
}

HRESULT ZELDOMDbgTreeWalkerImpl::GetCurrentNode(ZELIDOMNode_var& current)
{
    return TracedMove("ZELIDOMTreeWalker::GetCurrentNode", Real(), current, &ZELIDOMTreeWalker::GetCurrentNode);
}

HRESULT ZELDOMDbgTreeWalkerImpl::SetCurrentNode(const ZELIDOMNode_var& current)
{
    return TracedNodeArgument("ZELIDOMTreeWalker::SetCurrentNode", Real(), current,
                              &ZELIDOMTreeWalker::SetCurrentNode);
}

HRESULT ZELDOMDbgTreeWalkerImpl::ParentNode(ZELIDOMNode_var& node)
{
    return TracedMove("ZELIDOMTreeWalker::ParentNode", Real(), node, &ZELIDOMTreeWalker::ParentNode);
}

HRESULT ZELDOMDbgTreeWalkerImpl::FirstChild(ZELIDOMNode_var& node)
{
    return TracedMove("ZELIDOMTreeWalker::FirstChild", Real(), node, &ZELIDOMTreeWalker::FirstChild);
}

HRESULT ZELDOMDbgTreeWalkerImpl::LastChild(ZELIDOMNode_var& node)
{
    return TracedMove("ZELIDOMTreeWalker::LastChild", Real(), node, &ZELIDOMTreeWalker::LastChild);
}

HRESULT ZELDOMDbgTreeWalkerImpl::PreviousSibling(ZELIDOMNode_var& node)
{
    return TracedMove("ZELIDOMTreeWalker::PreviousSibling", Real(), node, &ZELIDOMTreeWalker::PreviousSibling);
}

HRESULT ZELDOMDbgTreeWalkerImpl::NextSibling(ZELIDOMNode_var& node)
{
    return TracedMove("ZELIDOMTreeWalker::NextSibling", Real(), node, &ZELIDOMTreeWalker::NextSibling);
}

HRESULT ZELDOMDbgTreeWalkerImpl::PreviousNode(ZELIDOMNode_var& node)
{
    return TracedMove("ZELIDOMTreeWalker::PreviousNode", Real(), node, &ZELIDOMTreeWalker::PreviousNode);
}

HRESULT ZELDOMDbgTreeWalkerImpl::NextNode(ZELIDOMNode_var& node)
{
    return TracedMove("ZELIDOMTreeWalker::NextNode", Real(), node, &ZELIDOMTreeWalker::NextNode);
}
