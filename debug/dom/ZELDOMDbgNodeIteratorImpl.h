// The debug node iterator: forwards ZELIDOMNodeIterator to the real iterator it was
// built around, traces each call with the real iterator's address as receiver, and
// hands every node back as a debug node and the filter as a new filter wrapper. The
// real iterator's filter is the document's wrapper around the client's, so each
// AcceptNode it asks is traced inside the NextNode or PreviousNode that asked it. A
// node is printed before it is wrapped, so one that cannot be wrapped still shows.
// BOA: the class is its own ZELIDOMNodeIterator face.
//
// Ownership: holds one counted reference on the real iterator (which may be null: such
// an iterator answers every operation with E_FAIL). Made by WrapNodeIterator; the
// client's handle owns it. Position, root, mask and filter live in the real iterator.
#pragma once

#include "ZELClass.h"
#include "ZELDOM.h"

class ZELDOMDbgNodeIteratorImpl : public ZELIDOMNodeIterator {
    ZEL_DECLARE_CLASS(ZELDOMDbgNodeIteratorImpl)

public:
    explicit ZELDOMDbgNodeIteratorImpl(const ZELIDOMNodeIterator_var& real) : real_(real.GetPointer()) {}

    HRESULT GetRoot(ZELIDOMNode_var& root) override;
    HRESULT GetWhatToShow(uint32_t& whatToShow) override;
    HRESULT GetFilter(ZELIDOMNodeFilter_var& filter) override;
    HRESULT GetExpandEntityReferences(ZELBoolean& expand) override;
    HRESULT NextNode(ZELIDOMNode_var& node) override;
    HRESULT PreviousNode(ZELIDOMNode_var& node) override;
    HRESULT Detach() override;

protected:
    ~ZELDOMDbgNodeIteratorImpl() override;

private:
    // The real iterator, by query on the held handle; null when none is held.
    ZELIDOMNodeIterator_var Real() const;

    ZELBaseUnknown_var real_;
};

// A new debug iterator around `real`, null or not, into `out`. Prints nothing; S_OK
// when `out` is then set, E_FAIL otherwise.
HRESULT WrapNodeIterator(const ZELIDOMNodeIterator_var& real, ZELIDOMNodeIterator_var& out);
