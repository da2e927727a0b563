// The course of the SAX data objects' operations and of the callbacks into the
// client's handlers, written once: each operation marks every argument as an input or
// an output with the describer of its line, and nothing else.
//
//     HRESULT ZELSAXDbgAttributesImpl::GetValue(const ZELUnicodeString& qualifiedName, ZELUnicodeString& value)
//     {
//         return TracedForward("ZELISAXAttributes::GetValue", real_, &ZELISAXAttributes::GetValue,
//                              In(qualifiedName, QuoteString), Out(value, QuoteString));
//     }
//
// The held handle is copied first, so the object stays alive whatever the call does to
// its wrapper. The outs are reset, the header printed with the held object's
// description (DescribeReceiver); without a held object the call fails with
// E_FAIL (TracedForward) or succeeds with S_OK (TracedCallback, for a wrapper of a
// client object, so a parse is never stopped by it). Then one input line per In, the
// held object's operation with the caller's own arguments, on success one output line
// per Out, and the error dump. A line's index is the argument's position, from 0. The
// marked arguments choose the overload of the operation.
#pragma once

#include <string_view>
#include <type_traits>

#include "ZELSAX.h"
#include "ZELStructureDescribers.h"
#include "ZELTracedCall.h"
#include "ZELValueDescribers.h"

// Declare an implementation's operation from its interface's list of them: a BOA
// class overrides it, a class offered through ties declares its own virtual.
#define ZEL_DBG_OVERRIDE(Name, Params, Args) HRESULT Name Params override;
#define ZEL_DBG_VIRTUAL(Name, Params, Args) virtual HRESULT Name Params;


// An input argument: passed on as it is, described by `describe` before the call.
template <class T, class Describe>
struct ZELTracedIn {
    using Param = std::conditional_t<std::is_scalar_v<T>, T, const T&>;
    const T& value;
    Describe describe;

    void Reset() const {}
    void Input(const TracedCall& call, unsigned index) const { call.Input(index, describe(value)); }
    void Output(const TracedCall&, unsigned) const {}
    Param Argument() const { return value; }
};

// An out argument: reset first, filled by the held object, described after a success.
template <class T, class Describe>
struct ZELTracedOut {
    using Param = T&;
    T& value;
    Describe describe;

    void Reset() const { ResetOut(value); }
    void Input(const TracedCall&, unsigned) const {}
    void Output(const TracedCall& call, unsigned index) const { call.Output(index, describe(value)); }
    Param Argument() const { return value; }
};

template <class T, class Describe>
ZELTracedIn<T, Describe> In(const T& value, Describe describe)
{
    return {value, describe};
}

template <class T, class Describe>
ZELTracedOut<T, Describe> Out(T& value, Describe describe)
{
    return {value, describe};
}

namespace ZELSAXTracedDetail {

template <class Itf, class... Args>
HRESULT Course(HRESULT (TracedCall::*withoutObject)() const, std::string_view title, const ZELVar<Itf>& held,
               HRESULT (Itf::*op)(typename Args::Param...), const Args&... args)
{
    (args.Reset(), ...);
    TracedCall call(title, held);
    if (!held) return (call.*withoutObject)();
    unsigned index = 0;
    (args.Input(call, index++), ...);
    const HRESULT hr = (held.GetPointer()->*op)(args.Argument()...);
    if (SUCCEEDED(hr)) {
        index = 0;
        (args.Output(call, index++), ...);
    }
    return call.Finish(hr);
}

}  // namespace ZELSAXTracedDetail

// A data object's operation: without a held object, E_FAIL.
template <class Itf, class... Args>
HRESULT TracedForward(std::string_view title, ZELVar<Itf> held,
                      HRESULT (std::type_identity_t<Itf>::*op)(typename Args::Param...), const Args&... args)
{
    return ZELSAXTracedDetail::Course(&TracedCall::NoRealObject, title, held, op, args...);
}

// A callback into a client object: without one, S_OK and nothing but the header.
template <class Itf, class... Args>
HRESULT TracedCallback(std::string_view title, ZELVar<Itf> held,
                       HRESULT (std::type_identity_t<Itf>::*op)(typename Args::Param...), const Args&... args)
{
    return ZELSAXTracedDetail::Course(&TracedCall::NoClientObject, title, held, op, args...);
}
