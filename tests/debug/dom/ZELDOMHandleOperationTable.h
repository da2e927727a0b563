// A table of traced operations of a debug object built around one real object that is
// no node (the DOM implementation, a node iterator, a tree walker; the rows and their
// run: ZELOperationRows.h). The receiver of every header is the real object's address.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ZELDOMTestSupport.h"
#include "ZELOperationRows.h"

ZEL_FAKE_INTERFACE(ZELIDOMImplementation)
ZEL_FAKE_INTERFACE(ZELIDOMNodeIterator)
ZEL_FAKE_INTERFACE(ZELIDOMTreeWalker)

// The real object under test, the real objects its operations hand back or take, and
// the client's out variables.
template <class Real>
struct ZELHandleContext {
    ZELFakeVar<Real> real = ZELFake<Real>::New();
    ZELFakeVar<ZELIDOMElement> element = NewFakeNode<ZELIDOMElement>(1);
    ZELFakeVar<ZELIDOMDocumentType> documentType = NewFakeNode<ZELIDOMDocumentType>(10);
    ZELFakeVar<ZELIDOMDocument> document = NewFakeNode<ZELIDOMDocument>(9);
    ZELFakeVar<ZELIDOMNodeFilter> filter = ZELFake<ZELIDOMNodeFilter>::New();
    ZELIDOMNode_var debugElement = Wrapped(element);
    ZELIDOMDocumentType_var debugDocumentType = Wrapped<ZELIDOMDocumentType>(documentType);

    ZELBoolean flag = 0;
    uint32_t mask = 0;
    ZELIDOMNode_var nodeOut;
    ZELIDOMDocumentType_var documentTypeOut;
    ZELIDOMDocument_var documentOut;
    ZELIDOMNodeFilter_var filterOut;

    // Out variables holding values that every call must replace.
    void MakeOutsStale()
    {
        flag = 1;
        mask = 7;
        nodeOut = AsNode(element);
        documentTypeOut = FaceOf(documentType);
        documentOut = FaceOf(document);
        filterOut = FaceOf(filter);
    }

    std::string Receiver() const { return P(FaceOf(real)); }
    // The inputs of the last call of `operation` on the real object.
    std::vector<std::string> InputsReaching(const std::string& operation) const
    {
        const std::vector<ZELFakeCall> calls = real->Script().CallsOf(operation);
        return calls.empty() ? std::vector<std::string>{"(not called)"} : calls.back().inputs;
    }
};

template <class Itf>
using ZELHandleCase = ZELOperationRow<ZELHandleContext<Itf>, Itf>;

// The debug object of the class under test around a real object (or none).
template <class Itf>
using ZELDebugMaker = std::function<ZELVar<Itf>(const ZELVar<Itf>& real)>;

// Runs every row (ZELOperationRows.h) on debug objects that `make` builds.
template <class Itf>
void ExpectHandleOperations(const ZELDebugMaker<Itf>& make, const std::vector<ZELHandleCase<Itf>>& cases)
{
    ZELExpectOperationRows(
        cases, ZELDOM_E_INVALID_STATE, [] { return ZELHandleContext<Itf>(); },
        [&make](ZELHandleContext<Itf>& c) { return make(FaceOf(c.real)); }, [&make] { return make(ZELVar<Itf>()); });
}
