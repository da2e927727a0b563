// The shapes that most debug operations share, each written once over the traced-call
// course: the operation names its title, the real object it holds, its out and the
// operation of the real interface, and nothing else.
//
//     HRESULT ZELDOMDbgEntityImpl::GetPublicId(ZELUnicodeString& publicId)
//     {
//         return TracedStringGetter("ZELIDOMEntity::GetPublicId", RealNode(), publicId, &ZELIDOMEntity::GetPublicId);
//     }
//
// The held object is a real node (a debug node's) or a real cursor (a node iterator's
// or tree walker's); the header describes a node by its structure and anything else by
// its address. It is an argument, so it is taken before the helper resets the out. The
// real call goes through the held object seen as Itf (by query); one that does not
// answer Itf is no real object. The getters trace no input and one out, argument 0;
// the lookups one string input, argument 0, and one out, argument 1.
#pragma once

#include <string_view>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "ZELDOM.h"
#include "ZELDOMDbgNamedNodeMapImpl.h"
#include "ZELDOMDbgNodeFilterWrapper.h"
#include "ZELDOMDbgNodeListImpl.h"
#include "ZELDOMNodeWrapping.h"
#include "ZELStructureDescribers.h"
#include "ZELTracedCall.h"
#include "ZELValueDescribers.h"


// `held` seen as Itf: the very handle when it is one (no count changes hands), else a
// new handle by query.
template <class Itf, class Held>
decltype(auto) HeldAs(const ZELVar<Held>& held)
{
    if constexpr (std::is_same_v<Itf, Held>)
        return (held);
    else
        return ZELVar<Itf>(held);
}

// 0* `describe` of the value; the client's own variable goes to the real call.
template <class Itf, class Held, class Value, class Describe>
HRESULT TracedValueGetter(std::string_view title, const ZELVar<Held>& held, Value& value, HRESULT (Itf::*get)(Value&),
                          Describe describe)
{
    ResetOuts(value);
    TracedCall call(title, held);
    const auto& real = HeldAs<Itf>(held);
    if (!real) return call.NoRealObject();
    const HRESULT hr = (real.GetPointer()->*get)(value);
    if (SUCCEEDED(hr)) call.Output(0, describe(value));
    return call.Finish(hr);
}

// 0* the string quoted (without a quoted copy of it).
template <class Itf, class Held>
HRESULT TracedStringGetter(std::string_view title, const ZELVar<Held>& held, ZELUnicodeString& value,
                           HRESULT (Itf::*get)(ZELUnicodeString&))
{
    ResetOuts(value);
    TracedCall call(title, held);
    const auto& real = HeldAs<Itf>(held);
    if (!real) return call.NoRealObject();
    const HRESULT hr = (real.GetPointer()->*get)(value);
    if (SUCCEEDED(hr)) call.OutputQuoted(0, value);
    return call.Finish(hr);
}

// 0+ the string quoted; no out.
template <class Itf, class Held>
HRESULT TracedStringSetter(std::string_view title, const ZELVar<Held>& held, const ZELUnicodeString& value,
                           HRESULT (Itf::*set)(const ZELUnicodeString&))
{
    TracedCall call(title, held);
    const auto& real = HeldAs<Itf>(held);
    if (!real) return call.NoRealObject();
    call.Input(0, QuoteString(value));
    return call.Finish((real.GetPointer()->*set)(value));
}

// One node argument, unwrapped first (a node that is no debug node ends the call), then
// 0+ the real node; no out. The real argument reaches the real call through the
// argument's own interface, by query.
template <class Itf, class Held, ZELNodeInterface Arg>
HRESULT TracedNodeArgument(std::string_view title, const ZELVar<Held>& held, const ZELVar<Arg>& argument,
                           HRESULT (Itf::*op)(const ZELVar<Arg>&))
{
    TracedCall call(title, held);
    const auto& real = HeldAs<Itf>(held);
    if (!real) return call.NoRealObject();
    ZELIDOMNode_var realArgument;
    const HRESULT unwrapped = UnwrapNode(argument, realArgument);
    if (FAILED(unwrapped)) return call.Finish(unwrapped);
    call.InputNode(0, realArgument);
    return call.Finish((real.GetPointer()->*op)(ZELVar<Arg>(realArgument)));
}

// 0* "true" or "false".
template <class Itf, class Held>
HRESULT TracedBooleanGetter(std::string_view title, const ZELVar<Held>& held, ZELBoolean& value,
                            HRESULT (Itf::*get)(ZELBoolean&))
{
    return TracedValueGetter(title, held, value, get, &DescribeBool<ZELBoolean>);
}

// 0* the number in decimal.
template <class Itf, class Held>
HRESULT TracedUnsignedGetter(std::string_view title, const ZELVar<Held>& held, uint32_t& value,
                             HRESULT (Itf::*get)(uint32_t&))
{
    return TracedValueGetter(title, held, value, get, &DescribeUnsigned);
}

// 0* the real node and its debug node into the client's handle, in the order of
// `handBack` (OutputAndWrapNode unless told otherwise).
template <class Itf, class Held, ZELNodeInterface Out>
HRESULT TracedNodeGetter(std::string_view title, const ZELVar<Held>& held, ZELVar<Out>& out,
                         HRESULT (Itf::*get)(ZELVar<Out>&),
                         ZELNodeHandBack<Out, Out> handBack = &OutputAndWrapNode<Out, Out>)
{
    ResetOuts(out);
    TracedCall call(title, held);
    const auto& real = HeldAs<Itf>(held);
    if (!real) return call.NoRealObject();
    ZELVar<Out> result;
    HRESULT hr = (real.GetPointer()->*get)(result);
    if (SUCCEEDED(hr)) hr = handBack(call, 0, result, out);
    return call.Finish(hr);
}

// 0* the real object; a new debug Wrapper around it (none for none) into the client's
// handle (Wrapper::OutputAndWrap: the debug list, map or DOM implementation).
template <class Wrapper, class Itf, class Held, class Out>
HRESULT TracedWrapperGetter(std::string_view title, const ZELVar<Held>& held, ZELVar<Out>& out,
                            HRESULT (Itf::*get)(ZELVar<Out>&))
{
    ResetOuts(out);
    TracedCall call(title, held);
    const auto& real = HeldAs<Itf>(held);
    if (!real) return call.NoRealObject();
    ZELVar<Out> result;
    HRESULT hr = (real.GetPointer()->*get)(result);
    if (SUCCEEDED(hr)) hr = Wrapper::OutputAndWrap(call, 0, result, out, hr);
    return call.Finish(hr);
}

// 0* the real list; a debug list around it, none for none.
template <class Itf, class Held>
HRESULT TracedNodeListGetter(std::string_view title, const ZELVar<Held>& held, ZELIDOMNodeList_var& out,
                             HRESULT (Itf::*get)(ZELIDOMNodeList_var&))
{
    return TracedWrapperGetter<ZELDOMDbgNodeListImpl>(title, held, out, get);
}

// 0* the real map; a debug map around it, none for none.
template <class Itf, class Held>
HRESULT TracedNamedNodeMapGetter(std::string_view title, const ZELVar<Held>& held, ZELIDOMNamedNodeMap_var& out,
                                 HRESULT (Itf::*get)(ZELIDOMNamedNodeMap_var&))
{
    return TracedWrapperGetter<ZELDOMDbgNamedNodeMapImpl>(title, held, out, get);
}

// A new filter wrapper around the real cursor's filter into the client's handle; if
// that succeeded, 0* the client's handle (the new wrapper, or null for no filter).
template <class Itf, class Held>
HRESULT TracedFilterGetter(std::string_view title, const ZELVar<Held>& held, ZELIDOMNodeFilter_var& out,
                           HRESULT (Itf::*get)(ZELIDOMNodeFilter_var&))
{
    ResetOuts(out);
    TracedCall call(title, held);
    const auto& real = HeldAs<Itf>(held);
    if (!real) return call.NoRealObject();
    ZELIDOMNodeFilter_var result;
    HRESULT hr = (real.GetPointer()->*get)(result);
    if (SUCCEEDED(hr)) hr = WrapNodeFilter(result, out);
    if (SUCCEEDED(hr)) call.Output(0, DescribeHandle(out));
    return call.Finish(hr);
}

// 0+ the string quoted; 1* the real node, then its debug node into the client's handle.
template <class Itf, class Held, ZELNodeInterface Out>
HRESULT TracedNodeLookup(std::string_view title, const ZELVar<Held>& held, const ZELUnicodeString& text,
                         ZELVar<Out>& out, HRESULT (Itf::*lookup)(const ZELUnicodeString&, ZELVar<Out>&))
{
    ResetOuts(out);
    TracedCall call(title, held);
    const auto& real = HeldAs<Itf>(held);
    if (!real) return call.NoRealObject();
    call.Input(0, QuoteString(text));
    ZELVar<Out> result;
    HRESULT hr = (real.GetPointer()->*lookup)(text, result);
    if (SUCCEEDED(hr)) hr = OutputAndWrapNode(call, 1, result, out);
    return call.Finish(hr);
}

// 0+ and 1+ the two strings quoted (a namespace URI and a name); 2* the real node, then
// its debug node into the client's handle.
template <class Itf, class Held, ZELNodeInterface Out>
HRESULT TracedNodeLookup(std::string_view title, const ZELVar<Held>& held, const ZELUnicodeString& first,
                         const ZELUnicodeString& second, ZELVar<Out>& out,
                         HRESULT (Itf::*lookup)(const ZELUnicodeString&, const ZELUnicodeString&, ZELVar<Out>&))
{
    ResetOuts(out);
    TracedCall call(title, held);
    const auto& real = HeldAs<Itf>(held);
    if (!real) return call.NoRealObject();
    call.Input(0, QuoteString(first));
    call.Input(1, QuoteString(second));
    ZELVar<Out> result;
    HRESULT hr = (real.GetPointer()->*lookup)(first, second, result);
    if (SUCCEEDED(hr)) hr = OutputAndWrapNode(call, 2, result, out);
    return call.Finish(hr);
}

// 0+ and 1+ the two strings quoted; 2* the real list; a debug list around it, none for
// none.
template <class Itf, class Held>
HRESULT TracedNodeListLookup(std::string_view title, const ZELVar<Held>& held, const ZELUnicodeString& first,
                             const ZELUnicodeString& second, ZELIDOMNodeList_var& out,
                             HRESULT (Itf::*lookup)(const ZELUnicodeString&, const ZELUnicodeString&,
                                                    ZELIDOMNodeList_var&))
{
    ResetOuts(out);
    TracedCall call(title, held);
    const auto& real = HeldAs<Itf>(held);
    if (!real) return call.NoRealObject();
    call.Input(0, QuoteString(first));
    call.Input(1, QuoteString(second));
    ZELIDOMNodeList_var result;
    HRESULT hr = (real.GetPointer()->*lookup)(first, second, result);
    if (SUCCEEDED(hr)) hr = ZELDOMDbgNodeListImpl::OutputAndWrap(call, 2, result, out, hr);
    return call.Finish(hr);
}

// 0+ the string quoted; 1* the real list; a debug list around it, none for none.
template <class Itf, class Held>
HRESULT TracedNodeListLookup(std::string_view title, const ZELVar<Held>& held, const ZELUnicodeString& text,
                             ZELIDOMNodeList_var& out,
                             HRESULT (Itf::*lookup)(const ZELUnicodeString&, ZELIDOMNodeList_var&))
{
    ResetOuts(out);
    TracedCall call(title, held);
    const auto& real = HeldAs<Itf>(held);
    if (!real) return call.NoRealObject();
    call.Input(0, QuoteString(text));
    ZELIDOMNodeList_var result;
    HRESULT hr = (real.GetPointer()->*lookup)(text, result);
    if (SUCCEEDED(hr)) hr = ZELDOMDbgNodeListImpl::OutputAndWrap(call, 1, result, out, hr);
    return call.Finish(hr);
}
