// The debug tree walker: forwards ZELIDOMTreeWalker to the real walker it was built
// around, traces each call with the real walker's address as receiver, unwraps the
// debug node handed to SetCurrentNode, and hands every node back as a debug node and
// the filter as a new filter wrapper. The real walker's filter is the document's
// wrapper around the client's, so each AcceptNode it asks is traced inside the move
// that asked it. A node comes back wrapped before it is printed, so one that cannot
// be wrapped shows no output line, only the error dump. BOA: the class is its own
// ZELIDOMTreeWalker face.
//
// Ownership: holds one counted reference on the real walker (which may be null: such a
// walker answers every operation with E_FAIL). Made by WrapTreeWalker; the client's
// handle owns it. Position, root, mask and filter live in the real walker.
#pragma once

#include "ZELClass.h"
#include "ZELDOM.h"

class ZELDOMDbgTreeWalkerImpl : public ZELIDOMTreeWalker {
    ZEL_DECLARE_CLASS(ZELDOMDbgTreeWalkerImpl)

public:
    explicit ZELDOMDbgTreeWalkerImpl(const ZELIDOMTreeWalker_var& real) : real_(real.GetPointer()) {}

    HRESULT GetRoot(ZELIDOMNode_var& root) override;
    HRESULT GetWhatToShow(uint32_t& whatToShow) override;
    HRESULT GetFilter(ZELIDOMNodeFilter_var& filter) override;
    HRESULT GetExpandEntityReferences(ZELBoolean& expand) override;
    HRESULT GetCurrentNode(ZELIDOMNode_var& current) override;
    HRESULT SetCurrentNode(const ZELIDOMNode_var& current) override;
    HRESULT ParentNode(ZELIDOMNode_var& node) override;
    HRESULT FirstChild(ZELIDOMNode_var& node) override;
    HRESULT LastChild(ZELIDOMNode_var& node) override;
    HRESULT PreviousSibling(ZELIDOMNode_var& node) override;
    HRESULT NextSibling(ZELIDOMNode_var& node) override;
    HRESULT PreviousNode(ZELIDOMNode_var& node) override;
    HRESULT NextNode(ZELIDOMNode_var& node) override;

protected:
    ~ZELDOMDbgTreeWalkerImpl() override;

private:
    // The real walker, by query on the held handle; null when none is held.
    ZELIDOMTreeWalker_var Real() const;

    ZELBaseUnknown_var real_;
};

// A new debug walker around `real`, null or not, into `out`. Prints nothing; S_OK when
// `out` is then set, E_FAIL otherwise.
HRESULT WrapTreeWalker(const ZELIDOMTreeWalker_var& real, ZELIDOMTreeWalker_var& out);
