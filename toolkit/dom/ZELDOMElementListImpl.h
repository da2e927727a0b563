// The live list of the elements below a node, in document order, that match a tag
// name or a namespace URI and local name ("*" matches all) (BOA ZELIDOMNodeList).
// Like the child list, it reads the tree on every call and remembers its last
// position and the length while the document's version stands, under a lock, so
// readers on several threads may share a list.
#pragma once

#include <libxml/tree.h>

#include <mutex>
#include <string>

#include "ZELClass.h"
#include "ZELDOM.h"

class ZELDOMDocumentState;

class ZELDOMElementListImpl : public ZELIDOMNodeList {
    ZEL_DECLARE_CLASS(ZELDOMElementListImpl)

public:
    // New lists, with the creation reference.
    static ZELDOMElementListImpl* ByName(const ZELIDOMNode_var& root, const ZELUnicodeString& name);
    static ZELDOMElementListImpl* ByNS(const ZELIDOMNode_var& root, const ZELUnicodeString& namespaceURI,
                                       const ZELUnicodeString& localName);

    HRESULT GetLength(uint32_t& length) override;
    HRESULT Item(uint32_t index, ZELIDOMNode_var& node) override;

protected:
    ~ZELDOMElementListImpl() override;

private:
    explicit ZELDOMElementListImpl(const ZELIDOMNode_var& root);
    bool Matches(const xmlNode* node) const;
    xmlNode* Next(xmlNode* from) const;
    uint64_t CurrentVersion() const;

    ZELIDOMNode_var root_;
    xmlNode* rootNode_ = nullptr;
    const ZELDOMDocumentState* state_ = nullptr;  // the root's document's; the root keeps it
    bool byNamespace_ = false;
    std::string name_;       // tag name, or local name
    std::string namespace_;  // namespace URI (byNamespace_)
    std::mutex cacheMutex_;
    uint64_t version_ = 0;
    bool cached_ = false;
    uint32_t cachedIndex_ = 0;
    xmlNode* cachedNode_ = nullptr;
    bool lengthKnown_ = false;
    uint32_t length_ = 0;
};
