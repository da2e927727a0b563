// The wrap and unwrap functions of the module, declared in one place for the course
// that calls them (ZELArgumentRoles.h); each is defined with its class. None prints:
// the calling operation traces the objects itself.
//
// A Wrap function puts a new debug object around `object` into `out`, which then
// holds the only reference to it; an Unwrap function gives back the object a debug
// object holds. Nodes have theirs in ZELDOMNodeWrapping.h.
#pragma once

#include <type_traits>

#include "ZELBaseUnknown.h"
#include "ZELDOM.h"
#include "ZELPP.h"
#include "ZELSAX.h"
#include "ZELVar.h"
#include "ZELXPath.h"
#include "ZELXSLT.h"

// What a wrap function does with a null object.
enum class ZELWhenNull {
    GiveNull,  // `out` null, S_OK
    Refuse,    // `out` null, E_FAIL
    WrapIt,    // a debug object around nothing, which fails every call
};

// A new Wrapper around `object` into `out`, through out's interface: the wrapper
// itself for a class derived from it (BOA), a query for a face of its ties. The
// result is S_OK, the query's failure, E_OUTOFMEMORY when no wrapper could be made,
// or what `whenNull` says; with WrapIt, E_FAIL when `out` is still null.
template <class Wrapper, class Itf, class OutItf>
HRESULT ZELWrapInto(const ZELVar<Itf>& object, ZELVar<OutItf>& out, ZELWhenNull whenNull)
{
    // `object` may be `out` itself, which the reset empties: then it is held here first.
    ZELVar<Itf> kept;
    if (static_cast<const void*>(&object) == static_cast<const void*>(&out)) kept = object;
    const ZELVar<Itf>& held = kept ? kept : object;
    out = nullptr;
    if (!held && whenNull != ZELWhenNull::WrapIt) return whenNull == ZELWhenNull::Refuse ? E_FAIL : S_OK;
    ZELVar<Wrapper> made = ZELMake<Wrapper>(held);
    if (!made) return whenNull == ZELWhenNull::WrapIt ? E_FAIL : E_OUTOFMEMORY;
    if constexpr (std::is_base_of_v<OutItf, Wrapper>) {
        out = ZELVar<OutItf>::Adopt(made.Detach());
        return S_OK;
    } else {
        const HRESULT query = out.__CastTo(made.GetPointer());
        if (out) return S_OK;
        return FAILED(query) ? query : E_NOINTERFACE;
    }
}

// DOM: collections and the DOM implementation (none for none), cursors (a cursor
// around nothing too), the client's node filter (none for none).
HRESULT WrapNodeList(const ZELIDOMNodeList_var& real, ZELIDOMNodeList_var& out);
HRESULT WrapNamedNodeMap(const ZELIDOMNamedNodeMap_var& real, ZELIDOMNamedNodeMap_var& out);
HRESULT WrapDOMImplementation(const ZELIDOMImplementation_var& real, ZELIDOMImplementation_var& out);
HRESULT WrapNodeIterator(const ZELIDOMNodeIterator_var& real, ZELIDOMNodeIterator_var& out);
HRESULT WrapTreeWalker(const ZELIDOMTreeWalker_var& real, ZELIDOMTreeWalker_var& out);
HRESULT WrapNodeFilter(const ZELIDOMNodeFilter_var& filter, ZELIDOMNodeFilter_var& out);
// XPath: none for none.
HRESULT WrapXPathExpression(const ZELIXMLXPathExpression_var& real, ZELIXMLXPathExpression_var& out);

// SAX data objects: attribute lists and locators refuse null (E_FAIL); input sources
// and the client's streams give none for none. UnwrapInputSource gives the real input
// source behind a debug one (null for null); an object that is no debug input source
// gives the failure of its ZELISAXInputSourceDbg query, with a last error saying so.
HRESULT WrapAttributes(const ZELISAXAttributes_var& real, ZELISAXAttributes_var& out);
HRESULT WrapLocator(const ZELISAXLocator_var& real, ZELISAXLocator_var& out);
HRESULT WrapInputSource(const ZELISAXInputSource_var& real, ZELISAXInputSource_var& out);
HRESULT UnwrapInputSource(const ZELISAXInputSource_var& source, ZELISAXInputSource_var& out);
HRESULT WrapInputStream(const ZELIXMLInputStream_var& stream, ZELIXMLInputStream_var& out);
// The client's handlers: none for none.
HRESULT WrapEntityResolver(const ZELISAXEntityResolver_var& resolver, ZELISAXEntityResolver_var& out);
HRESULT WrapErrorHandler(const ZELISAXErrorHandler_var& handler, ZELISAXErrorHandler_var& out);
HRESULT WrapContentHandler(const ZELISAXContentHandler_var& handler, ZELISAXContentHandler_var& out);
HRESULT WrapDTDHandler(const ZELISAXDTDHandler_var& handler, ZELISAXDTDHandler_var& out);
HRESULT WrapDeclHandler(const ZELISAXDeclHandler_var& handler, ZELISAXDeclHandler_var& out);
HRESULT WrapLexicalHandler(const ZELISAXLexicalHandler_var& handler, ZELISAXLexicalHandler_var& out);
// The SAX reader: null refused (E_FAIL).
HRESULT WrapXMLReader(const ZELISAXXMLReader_var& real, ZELISAXXMLReader_var& out);

// The XSL transformer: none for none. The pull-parser reader and writer: null refused
// (E_FAIL).
HRESULT WrapXSLTransformer(const ZELIXMLXSLTransformer_var& real, ZELIXMLXSLTransformer_var& out);
HRESULT WrapPPReader(const ZELIXMLPPReader_var& real, ZELIXMLPPReader_var& out);
HRESULT WrapPPWriter(const ZELIXMLPPWriter_var& real, ZELIXMLPPWriter_var& out);
