// What a node iterator or tree walker asks of every candidate node: the what-to-show
// mask first, then the client's filter (ZELDOM_FILTER_ACCEPT 0, _REJECT 1, _SKIP 2).
//
// A filter that fails ends the cursor's operation with the filter's result (the
// cursor does not move); a filter that answers a code other than 0, 1 or 2 ends it
// with E_INVALIDARG. Either way the cursor stays where it was. A filter that calls the
// cursor it filters for gets INVALID_STATE_ERR.
//
// While the filter is asked, the candidate's node object is held, so a filter that
// removes the node from the tree cannot have it freed under the cursor.
//
// Both cursors check their root here too (ZELDOMCheckCursorRoot).
#pragma once

#include <libxml/tree.h>

#include <cstdint>
#include <string_view>

#include "ZELDOM.h"

class ZELDOMTraversalFilter {
public:
    ZELDOMTraversalFilter(uint32_t whatToShow, const ZELIDOMNodeFilter_var& filter, bool expandEntityReferences)
        : whatToShow_(whatToShow), filter_(filter), expand_(expandEntityReferences)
    {
    }

    // The answer for `node` into `result`; `holder` keeps its node object while the
    // caller still uses the node.
    HRESULT Accept(xmlNode* node, ZELIDOMNode_var& holder, uint32_t& result);

    // A cursor's operation runs; the filter may not call back into it.
    HRESULT Enter();
    void Leave() { active_ = false; }

    uint32_t WhatToShow() const { return whatToShow_; }
    const ZELIDOMNodeFilter_var& Filter() const { return filter_; }
    bool ExpandEntityReferences() const { return expand_; }

    // Navigation with entity references' children hidden unless they are expanded.
    xmlNode* FirstChild(const xmlNode* node) const;
    xmlNode* LastChild(const xmlNode* node) const;

private:
    uint32_t whatToShow_;
    ZELIDOMNodeFilter_var filter_;
    bool expand_;
    bool active_ = false;
};

// Whether `root` can be the root of a new cursor (`cursor`: "node iterator", "tree
// walker"): NOT_SUPPORTED_ERR for null or a node outside any tree, E_INVALIDARG for
// another implementation's node, each with a message naming the cursor.
HRESULT ZELDOMCheckCursorRoot(const ZELIDOMNode_var& root, std::string_view cursor);

// Marks a cursor's operation as running for as long as it lives.
class ZELDOMTraversalActivity {
public:
    explicit ZELDOMTraversalActivity(ZELDOMTraversalFilter& filter) : filter_(filter), hr_(filter.Enter()) {}
    ~ZELDOMTraversalActivity()
    {
        if (SUCCEEDED(hr_)) filter_.Leave();
    }
    HRESULT Result() const { return hr_; }

private:
    ZELDOMTraversalFilter& filter_;
    HRESULT hr_;
};
