// The node objects of one document: storage in blocks, publication, detached trees.
#include "ZELDOMNodeRegistry.h"

#include <algorithm>
#include <unordered_set>

#include "ZELDOMLifetime.h"
#include "ZELDOMNodeCore.h"
#include "ZELDOMTree.h"

// A run of slots. Blocks grow from a few slots to a few hundred kilobytes, so a small
// document pays little and a large one few allocations. They come from operator new,
// like every other object of the toolkit.
struct ZELDOMNodeRegistry::Block {
    Block* next;
    size_t capacity;
    size_t used;

    unsigned char* Slot(size_t i) { return reinterpret_cast<unsigned char*>(this + 1) + i * kSlotSize; }
};

static_assert(ZELDOMNodeRegistry::kSlotSize % ZELDOMNodeRegistry::kSlotAlignment == 0);

namespace {

constexpr size_t kFirstBlockSlots = 16;
constexpr size_t kLargestBlockSlots = 4096;

}  // namespace

ZELDOMNodeRegistry::~ZELDOMNodeRegistry() { DestroyObjects(); }

void* ZELDOMNodeRegistry::Reserve()
{
    static_assert(sizeof(Block) % kSlotAlignment == 0, "slots follow the block's header, aligned");
    if (!blocks_ || blocks_->used == blocks_->capacity) {
        const size_t capacity = blocks_ ? std::min(blocks_->capacity * 2, kLargestBlockSlots) : kFirstBlockSlots;
        void* memory = ::operator new(sizeof(Block) + capacity * kSlotSize, std::nothrow);
        if (!memory) return nullptr;
        blocks_ = new (memory) Block{blocks_, capacity, 0};
    }
    return blocks_->Slot(blocks_->used);
}

void ZELDOMNodeRegistry::Commit() { ++blocks_->used; }

void ZELDOMNodeRegistry::Adopt(ZELDOMNodeCore* object)
{
    std::lock_guard<std::mutex> lock(mutex_);
    adopted_.push_back(object);
}

void ZELDOMNodeRegistry::KeepDetached(xmlNode* top)
{
    std::lock_guard<std::mutex> lock(mutex_);
    detached_.push_back(top);
}

void ZELDOMNodeRegistry::FreeDetachedTrees(ZELDOMDocumentState* state)
{
    // Every top first: a tree freed could hold another remembered node.
    std::vector<xmlNode*> tops;
    std::unordered_set<xmlNode*> seen;
    for (xmlNode* node : detached_) {
        if (ZELDOMTree::IsInDocument(node)) continue;  // inserted since
        xmlNode* top = ZELDOMTree::Top(node);
        if (seen.insert(top).second) tops.push_back(top);
    }
    detached_.clear();
    for (xmlNode* top : tops) ZELDOMFreeTree(top, state);
}

void ZELDOMNodeRegistry::DestroyObjects()
{
    while (Block* block = blocks_) {
        for (size_t i = 0; i < block->used; ++i) ZELDOMNodeCore::DestroyInPlace(block->Slot(i));
        blocks_ = block->next;
        block->~Block();
        ::operator delete(block);
    }
    for (ZELDOMNodeCore* object : adopted_) ZELDOMNodeCore::Delete(object);
    adopted_.clear();
    notations_.clear();
}
