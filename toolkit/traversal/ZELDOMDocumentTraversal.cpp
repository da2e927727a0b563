// The document's ZELIDOMDocumentTraversal operations: the traversal classes make its cursors.
#include "ZELDOMNodeIteratorImpl.h"
#include "ZELDOMTreeWalkerImpl.h"
#include "dom/ZELDOMDocumentImpl.h"

// Makes node iterators and tree walkers by handing the arguments to the cursor classes' Create,
// which checks the root; the result is built in a local and moved out afterwards, so a failed call
// leaves the caller's variable null.
HRESULT ZELDOMDocumentImpl::CreateNodeIterator(const ZELIDOMNode_var& root, uint32_t whatToShow,
                                               const ZELIDOMNodeFilter_var& filter, ZELBoolean expandEntityReferences,
                                               ZELIDOMNodeIterator_var& iterator)
{
    ZELIDOMNodeIterator_var result;
    HRESULT hr = ZELDOMNodeIteratorImpl::Create(root, whatToShow, filter, expandEntityReferences != 0, result);
    iterator = std::move(result);
    return hr;
}

HRESULT ZELDOMDocumentImpl::CreateTreeWalker(const ZELIDOMNode_var& root, uint32_t whatToShow,
                                             const ZELIDOMNodeFilter_var& filter, ZELBoolean expandEntityReferences,
                                             ZELIDOMTreeWalker_var& walker)
{
    ZELIDOMTreeWalker_var result;
    // As for the iterator, any nonzero expandEntityReferences counts as true.
    HRESULT hr = ZELDOMTreeWalkerImpl::Create(root, whatToShow, filter, expandEntityReferences != 0, result);
    walker = std::move(result);
    return hr;
}
