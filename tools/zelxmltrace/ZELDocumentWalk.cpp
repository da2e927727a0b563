// The walk zelxmltrace makes over a document or a subtree.
#include "ZELDocumentWalk.h"

#include <vector>

#include "ZELDOMConstants.h"

HRESULT ZELDocumentWalk::Check(HRESULT hr, const char* operation)
{
    if (FAILED(hr) && !failed_) failed_ = operation;
    return hr;
}

HRESULT ZELDocumentWalk::VisitMap(const ZELIDOMNamedNodeMap_var& map)
{
    if (!map) return S_OK;
    int32_t length = 0;
    HRESULT hr = Check(map->GetLength(length), "ZELIDOMNamedNodeMap::GetLength");
    for (int32_t i = 0; SUCCEEDED(hr) && i < length; ++i) {
        ZELIDOMNode_var item;
        hr = Check(map->Item(i, item), "ZELIDOMNamedNodeMap::Item");
        if (SUCCEEDED(hr) && item) hr = Visit(item);
    }
    return FAILED(hr) ? hr : S_OK;
}

HRESULT ZELDocumentWalk::VisitDeclarations(const ZELIDOMNode_var& node)
{
    const ZELIDOMDocumentType_var doctype(node);
    if (!doctype) return S_OK;
    ZELIDOMNamedNodeMap_var entities;
    HRESULT hr = Check(doctype->GetEntities(entities), "ZELIDOMDocumentType::GetEntities");
    if (SUCCEEDED(hr)) hr = VisitMap(entities);
    if (FAILED(hr)) return hr;
    ZELIDOMNamedNodeMap_var notations;
    hr = Check(doctype->GetNotations(notations), "ZELIDOMDocumentType::GetNotations");
    if (SUCCEEDED(hr)) hr = VisitMap(notations);
    return FAILED(hr) ? hr : S_OK;
}

// The node itself: type, name, value, and what hangs off it besides its children.
// Attributes and declarations are leaves here, so this recursion is two deep at most.
HRESULT ZELDocumentWalk::Visit(const ZELIDOMNode_var& node)
{
    ++nodes_;
    int32_t type = 0;
    ZELUnicodeString name;
    ZELUnicodeString value;
    HRESULT hr = Check(node->GetNodeType(type), "ZELIDOMNode::GetNodeType");
    if (SUCCEEDED(hr)) hr = Check(node->GetNodeName(name), "ZELIDOMNode::GetNodeName");
    if (SUCCEEDED(hr)) hr = Check(node->GetNodeValue(value), "ZELIDOMNode::GetNodeValue");
    if (FAILED(hr)) return hr;
    if (type == ZELDOM_ELEMENT_NODE) {
        ZELIDOMNamedNodeMap_var attributes;
        hr = Check(node->GetAttributes(attributes), "ZELIDOMNode::GetAttributes");
        if (SUCCEEDED(hr)) hr = VisitMap(attributes);
    } else if (type == ZELDOM_DOCUMENT_TYPE_NODE) {
        hr = VisitDeclarations(node);
    }
    return FAILED(hr) ? hr : S_OK;
}

HRESULT ZELDocumentWalk::WalkSubtree(const ZELIDOMNode_var& root)
{
    if (!root) return S_OK;
    HRESULT hr = Visit(root);
    if (FAILED(hr)) return hr;

    // path holds the ancestors of `current`, root first; current is null once the
    // children of path.back() are done.
    std::vector<ZELIDOMNode_var> path{root};
    ZELIDOMNode_var current;
    hr = Check(root->GetFirstChild(current), "ZELIDOMNode::GetFirstChild");
    while (SUCCEEDED(hr)) {
        if (!current) {
            const ZELIDOMNode_var finished = std::move(path.back());
            path.pop_back();
            if (path.empty()) break;  // back at the root: its siblings are not ours
            hr = Check(finished->GetNextSibling(current), "ZELIDOMNode::GetNextSibling");
            continue;
        }
        hr = Visit(current);
        if (FAILED(hr)) break;
        ZELIDOMNode_var child;
        hr = Check(current->GetFirstChild(child), "ZELIDOMNode::GetFirstChild");
        if (FAILED(hr)) break;
        if (child) {
            path.push_back(std::move(current));
            current = std::move(child);
            continue;
        }
        ZELIDOMNode_var sibling;
        hr = Check(current->GetNextSibling(sibling), "ZELIDOMNode::GetNextSibling");
        current = std::move(sibling);
    }
    return FAILED(hr) ? hr : S_OK;
}
