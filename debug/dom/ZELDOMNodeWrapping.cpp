// Turning real nodes into debug nodes of their types, and debug nodes back into real ones.
#include "ZELDOMNodeWrapping.h"

#include <utility>

#include "ZELDOMConstants.h"
#include "ZELDOMDbgAttrImpl.h"
#include "ZELDOMDbgCDATASectionImpl.h"
#include "ZELDOMDbgCommentImpl.h"
#include "ZELDOMDbgDocumentFragmentImpl.h"
#include "ZELDOMDbgDocumentImpl.h"
#include "ZELDOMDbgDocumentTypeImpl.h"
#include "ZELDOMDbgElementImpl.h"
#include "ZELDOMDbgEntityImpl.h"
#include "ZELDOMDbgEntityReferenceImpl.h"
#include "ZELDOMDbgNotationImpl.h"
#include "ZELDOMDbgProcessingInstructionImpl.h"
#include "ZELDOMDbgTextImpl.h"
#include "ZELError.h"
#include "ZELValueDescribers.h"

namespace {

// Builds the debug node of one type from the real node seen through the interface of
// that type. `typeResult` is GetNodeType's success code, the result of every outcome
// but a failed allocation, including a real node that lacks the interface.
using DebugNodeBuilder = HRESULT (*)(ZELIDOMNode* real, HRESULT typeResult, ZELBaseUnknown_var& debugNode);

template <class DebugClass, class Itf>
HRESULT Build(ZELIDOMNode* real, HRESULT typeResult, ZELBaseUnknown_var& debugNode)
{
    ZELVar<Itf> typed;
    typed.__CastTo(real);
    if (!typed) return typeResult;
    // The query's reference becomes the debug node's own.
    ZELVar<DebugClass> node = ZELMake<DebugClass>(std::move(typed));
    if (!node) return E_OUTOFMEMORY;
    debugNode = ZELBaseUnknown_var::Adopt(node.Detach());
    return typeResult;
}

// Indexed by node type; 0 is no type.
constexpr DebugNodeBuilder kBuilders[] = {
    nullptr,
    Build<ZELDOMDbgElementImpl, ZELIDOMElement>,
    Build<ZELDOMDbgAttrImpl, ZELIDOMAttr>,
    Build<ZELDOMDbgTextImpl, ZELIDOMText>,
    Build<ZELDOMDbgCDATASectionImpl, ZELIDOMCDATASection>,
    Build<ZELDOMDbgEntityReferenceImpl, ZELIDOMEntityReference>,
    Build<ZELDOMDbgEntityImpl, ZELIDOMEntity>,
    Build<ZELDOMDbgProcessingInstructionImpl, ZELIDOMProcessingInstruction>,
    Build<ZELDOMDbgCommentImpl, ZELIDOMComment>,
    Build<ZELDOMDbgDocumentImpl, ZELIDOMDocument>,
    Build<ZELDOMDbgDocumentTypeImpl, ZELIDOMDocumentType>,
    Build<ZELDOMDbgDocumentFragmentImpl, ZELIDOMDocumentFragment>,
    Build<ZELDOMDbgNotationImpl, ZELIDOMNotation>,
};
static_assert(sizeof kBuilders / sizeof kBuilders[0] == ZELDOM_NOTATION_NODE + 1);

}  // namespace

HRESULT NewDebugNode(ZELIDOMNode* real, ZELBaseUnknown_var& debugNode)
{
    debugNode = nullptr;
    if (!real) return S_OK;
    int32_t type = ZELDOM_ELEMENT_NODE;
    const HRESULT hr = real->GetNodeType(type);
    if (FAILED(hr)) return hr;
    if (!ZELDOMIsKnownNodeType(type)) {
        ZELUnicodeString message("no debug node for a node of type ");
        message.Append(DescribeInt(type));
        message.Append(": the DOM knows types 1 to 12");
        return ZELFail(E_FAIL, message);
    }
    return kBuilders[type](real, hr, debugNode);
}

HRESULT UnwrapNodeObject(ZELBaseUnknown* node, ZELIDOMNode_var& real)
{
    const ZELBaseUnknown_var held(node);  // before the reset: `node` may be what `real` holds
    real = nullptr;
    if (!held) return S_OK;
    ZELIDOMDbgNode_var debugNode;
    const HRESULT hr = held->QueryInterface(IID_ZELIDOMDbgNode, debugNode.OutPointer());
    if (FAILED(hr) || !debugNode) return hr;
    return debugNode->GetWrapped(real);
}

HRESULT DebugNodeLacksInterface(const char* interfaceName, HRESULT query)
{
    const HRESULT hr = FAILED(query) ? query : E_NOINTERFACE;
    ZELUnicodeString message("the debug node of this node does not offer ");
    message.Append(interfaceName);
    return ZELFail(hr, message);
}
