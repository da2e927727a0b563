// What a cursor asks of a candidate node (mask, then filter), and the check of its root.
#include "ZELDOMTraversalFilter.h"

#include <cstdio>
#include <string>

#include "ZELError.h"
#include "dom/ZELDOMException.h"
#include "dom/ZELDOMNodeFactory.h"
#include "dom/ZELDOMTree.h"

// Decides for the cursors whether a node can be their root and how each candidate is answered. The
// mask is applied before the client's filter, so a node it hides counts as skipped and the filter
// is never asked about it. Enter and Leave must bracket each cursor operation, which
// ZELDOMTraversalActivity does. Descent goes through FirstChild and LastChild here, so that entity
// references which are not expanded appear to have no children.
HRESULT ZELDOMCheckCursorRoot(const ZELIDOMNode_var& root, std::string_view cursor)
{
    const auto failure = [cursor](const char* before, const char* after) {
        return ZELDOMFail(ZELDOM_NOT_SUPPORTED_ERR, ZELUnicodeString(std::string_view(before + std::string(cursor) + after)));
    };
    if (!root) return failure("a ", " needs a root");
    ZELDOMNodeCore* core = ZELDOMCoreOf(root);
    if (!core) return ZELFail(E_INVALIDARG, "the root is not a node of this toolkit");
    if (!core->Tree()) return failure("this node cannot be the root of a ", "");
    return S_OK;
}

HRESULT ZELDOMTraversalFilter::Enter()
{
    // Fails without touching the flag, so the outer operation stays marked as running.
    if (active_) return ZELDOMFail(ZELDOM_INVALID_STATE_ERR, "the node filter called the cursor it filters for");
    active_ = true;
    return S_OK;
}

HRESULT ZELDOMTraversalFilter::Accept(xmlNode* node, ZELIDOMNode_var& holder, uint32_t& result)
{
    result = ZELDOM_FILTER_SKIP;
    if (!(whatToShow_ & ZELDOMShowBit(ZELDOMTree::DOMType(node)))) return S_OK;
    result = ZELDOM_FILTER_ACCEPT;
    if (!filter_) return S_OK;
    holder = ZELDOMWrap(node);
    uint32_t answer = ZELDOM_FILTER_ACCEPT;
    HRESULT hr = filter_->AcceptNode(holder, answer);
    // result is still ACCEPT on this path, so callers have to test the returned code before they
    // look at the answer.
    if (FAILED(hr)) {
        // An error the filter recorded for this code is left as it is, and only the reference
        // obtained by asking is released. A generic text is set when there is none.
        if (ZELError* error = ZELError::ZELGetLastError(hr, nullptr)) {
            error->Release();  // the filter said why
        } else {
            char text[96];
            std::snprintf(text, sizeof text, "the node filter failed with 0x%08X", static_cast<unsigned>(hr));
            ZELError::ZELSetLastError(hr, text);
        }
        return hr;
    }
    // One comparison is enough because the valid answers are 0 to 2 and the type is unsigned: 3 is
    // refused.
    if (answer > ZELDOM_FILTER_SKIP) {
        char text[128];
        std::snprintf(text, sizeof text, "the node filter answered %u, not 0 (accept), 1 (reject) or 2 (skip)", answer);
        return ZELFail(E_INVALIDARG, text);
    }
    result = answer;
    return S_OK;
}

xmlNode* ZELDOMTraversalFilter::FirstChild(const xmlNode* node) const
{
    // Only the descent is cut off; the entity reference itself can still be a candidate.
    if (!expand_ && node->type == XML_ENTITY_REF_NODE) return nullptr;
    return ZELDOMTree::FirstChild(node);
}

xmlNode* ZELDOMTraversalFilter::LastChild(const xmlNode* node) const
{
    if (!expand_ && node->type == XML_ENTITY_REF_NODE) return nullptr;
    return ZELDOMTree::LastChild(node);
}
