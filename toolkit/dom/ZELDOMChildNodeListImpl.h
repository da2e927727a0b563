// The live list of a node's children (BOA ZELIDOMNodeList). It holds its node and
// reads the tree on every call; it remembers the last position it reached while the
// document's version stands, so walking the list by index is linear, not quadratic.
// Readers on several threads may share a list: the remembered position has a lock.
#pragma once

#include <libxml/tree.h>

#include <mutex>

#include "ZELClass.h"
#include "ZELDOM.h"

class ZELDOMDocumentState;

class ZELDOMChildNodeListImpl : public ZELIDOMNodeList {
    ZEL_DECLARE_CLASS(ZELDOMChildNodeListImpl)

public:
    explicit ZELDOMChildNodeListImpl(const ZELIDOMNode_var& parent);

    HRESULT GetLength(uint32_t& length) override;
    HRESULT Item(uint32_t index, ZELIDOMNode_var& node) override;

protected:
    ~ZELDOMChildNodeListImpl() override;

private:
    xmlNode* At(uint32_t index);

    ZELIDOMNode_var parent_;
    xmlNode* node_;
    const ZELDOMDocumentState* state_;  // the parent's document's; the parent keeps it
    std::mutex cacheMutex_;
    uint64_t version_ = 0;
    bool cached_ = false;
    uint32_t cachedIndex_ = 0;
    xmlNode* cachedNode_ = nullptr;
};
