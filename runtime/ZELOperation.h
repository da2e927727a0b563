// The identity of one interface operation, as a type: its member pointer and its name.
//
// A routed face (ZELInterface.h) hands every call to one template of its
// implementation together with the operation's ZELOperation, so that template can
// tell the operations apart at compile time without a word written per operation.
// Its Id is a class of the routed member's own, with
//     static constexpr auto Pointer()             the member pointer (&ZELIFoo::GetName)
//     static constexpr std::string_view Text()    the name ("GetName")
// Overloads share a name and differ by their member pointer. (The two are functions of
// a class rather than template arguments of their own: GCC 12 cannot write the debug
// information of a member pointer given with another non-type template argument.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>

#include "ZELExceptionBarrier.h"

template <class Member>
struct ZELMemberOperation;
template <class Class, class Result, class... Params>
struct ZELMemberOperation<Result (Class::*)(Params...)> {
    using Interface = Class;
    using Parameters = std::tuple<Params...>;
};

// The number of parameters of a function type (an operation's `HRESULT (parameters)`).
template <class Function>
inline constexpr std::size_t ZELParameterCount = 0;
template <class Result, class... Params>
inline constexpr std::size_t ZELParameterCount<Result(Params...)> = sizeof...(Params);

template <class Id>
struct ZELOperation {
    static constexpr auto kMember = Id::Pointer();
    static constexpr std::string_view kName = Id::Text();
    using Member = ZELMemberOperation<decltype(Id::Pointer())>;
    using Interface = typename Member::Interface;
    // The declared type of parameter I, as the interface's list writes it.
    template <std::size_t I>
    using Param = std::tuple_element_t<I, typename Member::Parameters>;
    static constexpr std::size_t kArity = std::tuple_size_v<typename Member::Parameters>;
};

// Declares ZELOperationId, the identity of operation Name of Itf (declared with
// Params), where it is written: ZELOperation<ZELOperationId> is that operation.
#define ZEL_OPERATION_ID(Itf, Name, Params)                                                         \
    struct ZELOperationId {                                                                         \
        static constexpr auto Pointer() { return static_cast<HRESULT(Itf::*) Params>(&Itf::Name); } \
        static constexpr std::string_view Text() { return #Name; }                                 \
    };

// The body of a member that routes its call: names operation Name of Itf (declared with
// Params) by a ZELOperationId of the member's own and hands Args to
// Router->Route<Class, ZELOperation<ZELOperationId>>, behind a barrier that no exception
// crosses (ZELExceptionBarrier.h). Written once for the routed faces (ZELInterface.h) and
// the debug classes' own and plain rows (ZELDbgObject.h).
#define ZEL_ROUTE_OPERATION(Router, Class, Itf, Name, Params, Args) \
    ZEL_OPERATION_ID(Itf, Name, Params)                             \
    ZEL_BARRIER_RETURN((Router->template Route<Class, ZELOperation<ZELOperationId>> Args), Itf::kInterfaceName, #Name)

// A number standing for a name, to key what is said of an operation by its name
// (FNV-1a, 64 bits).
constexpr std::uint64_t ZELNameKey(std::string_view name)
{
    std::uint64_t key = 14695981039346656037ull;
    for (const char c : name) {
        key ^= static_cast<unsigned char>(c);
        key *= 1099511628211ull;
    }
    return key;
}

// A text of N characters and a NUL, made at compile time.
template <std::size_t N>
struct ZELFixedText {
    char text[N + 1]{};
    constexpr std::string_view View() const { return std::string_view(text, N); }
    constexpr const char* CString() const { return text; }
};

// `first`, "::" and `second`, as one text of N characters: "ZELIFoo::GetName".
template <std::size_t N>
constexpr ZELFixedText<N> ZELJoinScoped(std::string_view first, std::string_view second)
{
    ZELFixedText<N> joined;
    std::size_t at = 0;
    for (const char c : first) joined.text[at++] = c;
    joined.text[at++] = ':';
    joined.text[at++] = ':';
    for (const char c : second) joined.text[at++] = c;
    return joined;
}
