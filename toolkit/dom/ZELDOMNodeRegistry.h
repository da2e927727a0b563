// The node objects of one document, owned by the document: one object per structure,
// made on first use and kept until the document dies, so a node keeps its address for
// the document's whole life and no two nodes of it ever share one.
//
// Ownership: the registry owns every node object of its document (the document object
// itself and a document type made on its own excepted). Node objects hold no counted
// reference on anything; a handle on any of them counts on the document object
// (ZELDOMNodeBase), so the last handle on the document or on any of its nodes frees
// the document, its registry, every node object and every libxml2 structure with them.
// Nothing can keep itself alive through a cycle.
//
// Threads: readers of one document may wrap nodes on several threads at once. An
// object is published in its structure's slot (libxml2's _private, or the notation
// table) only once fully built, under the registry's lock; a reader that finds the slot
// set uses the object without a lock.
//
// Detached trees: a subtree that left the document, or was made and never inserted,
// may hold node objects; it then stays until the document dies (a client may reach it
// again through any of them), and is freed with it (FreeDetachedTrees).
#pragma once

#include <libxml/tree.h>

#include <atomic>
#include <cassert>
#include <cstddef>
#include <mutex>
#include <unordered_map>
#include <vector>

class ZELDOMDocumentState;
class ZELDOMNodeCore;

class ZELDOMNodeRegistry {
public:
    ZELDOMNodeRegistry() = default;
    ~ZELDOMNodeRegistry();
    ZELDOMNodeRegistry(const ZELDOMNodeRegistry&) = delete;
    ZELDOMNodeRegistry& operator=(const ZELDOMNodeRegistry&) = delete;

    // The object published in a structure's slot, or null; no lock.
    static ZELDOMNodeCore* Published(void*& slot)
    {
        return static_cast<ZELDOMNodeCore*>(std::atomic_ref<void*>(slot).load(std::memory_order_acquire));
    }
    static void Publish(void*& slot, ZELDOMNodeCore* object)
    {
        std::atomic_ref<void*>(slot).store(object, std::memory_order_release);
    }

    // The object of the structure whose slot is `slot`: the one published there, or one
    // that `make(storage)` builds in storage the registry gives (null: none built).
    // `make` runs under the lock; `detached` marks a structure made outside the tree.
    template <class Make>
    ZELDOMNodeCore* ObjectFor(void*& slot, xmlNode* detached, Make&& make)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (void* known = std::atomic_ref<void*>(slot).load(std::memory_order_relaxed))
            return static_cast<ZELDOMNodeCore*>(known);
        ZELDOMNodeCore* object = Build(make);
        if (!object) return nullptr;
        if (detached) detached_.push_back(detached);
        Publish(slot, object);
        return object;
    }

    // The same for a notation, which libxml2 gives no slot.
    template <class Make>
    ZELDOMNodeCore* NotationObject(const xmlNotation* notation, Make&& make)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = notations_.find(notation);
        if (it != notations_.end()) return it->second;
        ZELDOMNodeCore* object = Build(make);
        if (!object) return nullptr;
        notations_.emplace(notation, object);
        return object;
    }

    // A node object made on its own (a document type made before its document) that
    // the document now owns.
    void Adopt(ZELDOMNodeCore* object);

    // `top`, the top of a detached tree, holds node objects: it stays until the document
    // dies. Called while the document is being changed (one thread).
    void KeepDetached(xmlNode* top);

    // When the document dies: frees the detached trees that held node objects, then
    // destroys every node object. The document's own tree is the caller's to free.
    void FreeDetachedTrees(ZELDOMDocumentState* state);
    void DestroyObjects();

    // The storage of one node object: every node class fits (ZELDOMNodeFactory.cpp
    // checks), and its node part starts the object (ZELDOMNodeBase.h).
    static constexpr size_t kSlotSize = 56;
    static constexpr size_t kSlotAlignment = alignof(void*);

private:
    struct Block;
    // The next free slot (null when out of memory), taken only by Commit.
    void* Reserve();
    void Commit();

    // Builds an object in the next slot; null, and the slot stays free, when `make`
    // builds none. Under the lock.
    template <class Make>
    ZELDOMNodeCore* Build(Make& make)
    {
        void* storage = Reserve();
        if (!storage) return nullptr;
        ZELDOMNodeCore* object = make(storage);
        assert(!object || static_cast<void*>(object) == storage);
        if (object) Commit();
        return object;
    }

    std::mutex mutex_;
    Block* blocks_ = nullptr;  // newest first
    std::unordered_map<const xmlNotation*, ZELDOMNodeCore*> notations_;
    std::vector<xmlNode*> detached_;
    std::vector<ZELDOMNodeCore*> adopted_;
};
