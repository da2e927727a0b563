// What a row of a debug class says where the types of its arguments do not.
//
// Every operation of an interface that a debug class routes (ZELDbgObject.h) is a row
// of that class: its course follows from the operation's parameter types
// (ZELArgumentRoles.h). A row marks only what differs, after the class:
//
//     ZEL_DBG_ROW(ZELFooDbgImpl, SetValue, ZELBare<1>)          // the value printed bare
//     ZEL_DBG_CLASS_MARKS(ZELFooDbgImpl, ZELWrapFirst)          // every row of the class
//     ZEL_DBG_TITLE(ZELFooDbgImpl, Append, "ZELIFooList::Append")
//     ZEL_DBG_TITLE_INTERFACE(ZELFooDbgImpl, "ZELIFooFactory")
//
// A mark names an argument by its position from 0, as the trace lines do. A row's
// marks hold for every overload of its name; a mark that does not fit an argument's
// type (ZELBare on a handle) leaves it as its type says. A row's own marks come after
// its class's. ZEL_DBG_ROW and ZEL_DBG_TITLE refuse a name that is no operation of the
// interfaces the class offers, and ZEL_DBG_ROW a mark naming an argument that no
// overload of that name has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "ZELOperation.h"

// ---- argument marks

// The argument a mark names, kNamedArgument; a mark of the row names none.
inline constexpr std::size_t kNoArgument = static_cast<std::size_t>(-1);
template <std::size_t I>
struct ZELArgumentMark {
    static constexpr std::size_t kNamedArgument = I;
};

// A text input printed as it is, without quotes.
template <std::size_t I>
struct ZELBare : ZELArgumentMark<I> {};
// A node input described as the client passed it (a debug node then describes itself
// through its own traced calls), though the real node behind it is what the call gets.
template <std::size_t I>
struct ZELAsPassed : ZELArgumentMark<I> {};
// The marks that carry something: ZELValuedMark<Kind, I> for argument I (kNoArgument
// for the row), whose kValue is what they carry.
namespace ZELMarkKinds {
struct Described;
struct ResetTo;
struct Plays;
struct CallThrough;
struct QueryAfterLine;
}  // namespace ZELMarkKinds
template <class Kind, std::size_t I>
struct ZELValuedMark : ZELArgumentMark<I> {
    using MarkKind = Kind;
    static constexpr std::size_t kArgument = I;
};
// The line of argument I is Describe's text: Describe(value), or Describe(all the
// arguments) when it takes them all. Describe returns a string or a string_view.
template <std::size_t I, auto Describe>
struct ZELDescribed : ZELValuedMark<ZELMarkKinds::Described, I> {
    static constexpr auto kValue = Describe;
};
// An out reset to Value rather than to what its type resets to.
template <std::size_t I, auto Value>
struct ZELResetTo : ZELValuedMark<ZELMarkKinds::ResetTo, I> {
    static constexpr auto kValue = Value;
};
// An out that is not reset: the call writes into the client's variable, and a failing
// one leaves what the client had.
template <std::size_t I>
struct ZELKept : ZELArgumentMark<I> {};
// An argument with no line.
template <std::size_t I>
struct ZELUnprinted : ZELArgumentMark<I> {};
// An out that gets its line and its debug object only when the call gave an object.
template <std::size_t I>
struct ZELPrintedWhenSet : ZELArgumentMark<I> {};
// A handle that plays Role (ZELArgumentRoles.h) rather than the one its interface
// gives it: a debug reader's subtree reader, made around even a null one.
template <std::size_t I, class Role>
struct ZELPlays : ZELValuedMark<ZELMarkKinds::Plays, I> {
    using Played = Role;
};

// ---- row marks

// Node results are put into the client's handle before their line, which is printed
// only when that worked.
struct ZELWrapFirst {};
// The held object is asked for the operation's interface after the input lines (or
// after input line I); one that does not answer fails the call with E_FAIL (and its
// dump).
struct ZELQueryAfterInputs {};
template <std::size_t I>
struct ZELQueryAfterLine : ZELValuedMark<ZELMarkKinds::QueryAfterLine, kNoArgument> {
    static constexpr std::size_t kValue = I;
    static constexpr std::size_t kNamedArgument = I;
};
// Each argument is unwrapped right before its own line rather than all before the
// first (a reader's PreloadSchema: its first line, the query, then the source).
struct ZELUnwrapEach {};
// The result goes back without an error dump; without a held object it is E_FAIL.
struct ZELWithoutDump {};
// The real call is Call(real, arguments...) instead of the operation itself: the
// arguments as the course hands them on, after unwrapping and wrapping.
template <auto Call>
struct ZELCallThrough : ZELValuedMark<ZELMarkKinds::CallThrough, kNoArgument> {
    static constexpr auto kValue = Call;
};

template <class... Marks>
struct ZELMarks {};

// ---- what is said of one row

// The marks of a class's row, by the key of its name (ZEL_DBG_ROW), with the name
// they were given for; and the marks of all the class's rows.
template <class Marks>
struct ZELNamedMarks {
    std::string_view operation;
};
template <class Class, std::uint64_t NameKey>
inline constexpr auto kZELRowMarks = ZELNamedMarks<ZELMarks<>>{};
template <class Class>
inline constexpr auto kZELClassMarks = ZELMarks<>{};

// A title where it is not "Interface::Operation": a row's whole title, or the
// interface's part of all the class's titles.
struct ZELRowTitle {
    std::string_view operation;
    std::string_view title;
};
template <class Class, std::uint64_t NameKey>
inline constexpr ZELRowTitle kZELRowTitle{};
template <class Class>
inline constexpr std::string_view kZELTitleInterface{};

namespace ZELMarksDetail {

template <class A, class B>
struct Joined;
template <class... A, class... B>
struct Joined<ZELMarks<A...>, ZELMarks<B...>> {
    using Type = ZELMarks<A..., B...>;
};

template <class Named>
struct MarksOf;
template <class Marks>
struct MarksOf<ZELNamedMarks<Marks>> {
    using Type = Marks;
};

// The last of Marks that Match accepts, or void: a row's own marks come after its
// class's, so a row's mark wins over its class's.
template <template <class> class Match, class... Marks>
struct Last {
    using Type = void;
};
template <template <class> class Match, class Head, class... Rest>
struct Last<Match, Head, Rest...> {
    using Later = typename Last<Match, Rest...>::Type;
    using Type = std::conditional_t<std::is_void_v<Later> && Match<Head>::value, Head, Later>;
};

// Matches the valued mark of Kind for argument I.
template <class Kind, std::size_t I>
struct ValuedAt {
    template <class Mark>
    struct Match : std::false_type {};
    template <class Mark>
        requires requires { typename Mark::MarkKind; }
    struct Match<Mark> : std::bool_constant<std::is_same_v<typename Mark::MarkKind, Kind> && Mark::kArgument == I> {};
};
template <class Kind, std::size_t I, class... Marks>
using Valued = typename Last<ValuedAt<Kind, I>::template Match, Marks...>::Type;

}  // namespace ZELMarksDetail

// What one row's marks say.
template <class Marks>
struct ZELRow;
template <class... Marks>
struct ZELRow<ZELMarks<Marks...>> {
    template <class Mark>
    static constexpr bool kHas = (std::is_same_v<Mark, Marks> || ...);

    template <std::size_t I>
    static constexpr bool kBare = kHas<ZELBare<I>>;
    template <std::size_t I>
    static constexpr bool kAsPassed = kHas<ZELAsPassed<I>>;
    template <std::size_t I>
    static constexpr bool kKept = kHas<ZELKept<I>>;
    template <std::size_t I>
    static constexpr bool kUnprinted = kHas<ZELUnprinted<I>>;
    template <std::size_t I>
    static constexpr bool kPrintedWhenSet = kHas<ZELPrintedWhenSet<I>>;
    static constexpr bool kWrapFirst = kHas<ZELWrapFirst>;
    static constexpr bool kQueryAfterInputs = kHas<ZELQueryAfterInputs>;
    static constexpr bool kUnwrapEach = kHas<ZELUnwrapEach>;
    static constexpr bool kWithoutDump = kHas<ZELWithoutDump>;

    // The ZELDescribed, ZELResetTo or ZELPlays mark of argument I, the ZELCallThrough
    // mark; or void.
    template <std::size_t I>
    using Described = ZELMarksDetail::Valued<ZELMarkKinds::Described, I, Marks...>;
    template <std::size_t I>
    using Reset = ZELMarksDetail::Valued<ZELMarkKinds::ResetTo, I, Marks...>;
    template <std::size_t I>
    using Plays = ZELMarksDetail::Valued<ZELMarkKinds::Plays, I, Marks...>;
    using CallThrough = ZELMarksDetail::Valued<ZELMarkKinds::CallThrough, kNoArgument, Marks...>;
    // The input line after which the held object is asked for the operation's
    // interface: kNoArgument for before the first, kAfterAll for after the last.
    static constexpr std::size_t kAfterAll = kNoArgument - 1;
    static constexpr std::size_t kQueryAfter = [] {
        using Mark = ZELMarksDetail::Valued<ZELMarkKinds::QueryAfterLine, kNoArgument, Marks...>;
        if constexpr (!std::is_void_v<Mark>) return Mark::kValue;
        else if constexpr (kQueryAfterInputs) return kAfterAll;
        else return kNoArgument;
    }();
};

// The marks of Class's row of Operation: its class's, then its own (when they were
// given for its very name: two names of one key are told apart).
template <class Class, class Operation>
struct ZELRowMarksOf {
    static constexpr auto kNamed = kZELRowMarks<Class, ZELNameKey(Operation::kName)>;
    using Own = std::conditional_t<kNamed.operation == Operation::kName,
                                   typename ZELMarksDetail::MarksOf<std::remove_const_t<decltype(kNamed)>>::Type,
                                   ZELMarks<>>;
    using Type = typename ZELMarksDetail::Joined<std::remove_const_t<decltype(kZELClassMarks<Class>)>, Own>::Type;
};
template <class Class, class Operation>
using ZELRowOf = ZELRow<typename ZELRowMarksOf<Class, Operation>::Type>;

// The title of Class's row of Operation: its own (ZEL_DBG_TITLE), else the title
// interface (ZEL_DBG_TITLE_INTERFACE, else the operation's interface), "::" and the
// operation's name. Both views end with a NUL. Hidden: each library keeps its own
// titles, out of its dynamic symbol table.
template <class Class, class Operation>
struct [[gnu::visibility("hidden")]] ZELTitleOf {
    static constexpr ZELRowTitle kOwn = kZELRowTitle<Class, ZELNameKey(Operation::kName)>;
    static constexpr std::string_view kInterface =
        kZELTitleInterface<Class>.empty() ? Operation::Interface::kInterfaceName : kZELTitleInterface<Class>;
    static constexpr auto kJoined =
        ZELJoinScoped<kInterface.size() + 2 + Operation::kName.size()>(kInterface, Operation::kName);
    static constexpr std::string_view kText = kOwn.operation == Operation::kName ? kOwn.title : kJoined.View();
};

// ---- the check of a row's marks

// The name of a marked operation, as a template argument.
template <std::size_t N>
struct ZELMarkedOperation {
    char name[N];
    constexpr ZELMarkedOperation(const char (&text)[N])
    {
        for (std::size_t i = 0; i < N; ++i) name[i] = text[i];
    }
};

// Mark of Class's row of Operation, whose overloads take at most Arity arguments: a
// mark that names an argument none of them has does not compile, and the compiler
// names this instance, so the class, the operation and the mark.
template <class Class, ZELMarkedOperation Operation, std::size_t Arity, class Mark>
struct ZELCheckedMark {
    static constexpr std::size_t kArgument = [] {
        if constexpr (requires { Mark::kNamedArgument; }) return Mark::kNamedArgument;
        else return kNoArgument;
    }();
    static constexpr bool kFits = kArgument == kNoArgument || kArgument < Arity;
    static_assert(kFits, "a mark names an argument that no overload of its operation has");
};
template <class Class, ZELMarkedOperation Operation, std::size_t Arity, class... Marks>
inline constexpr bool kZELMarksFit = (ZELCheckedMark<Class, Operation, Arity, Marks>::kFits && ...);

// Declarations of the marks and titles of rows, after their class; each names an
// operation the class offers, or does not compile.
#define ZEL_DBG_OFFERED_OPERATION(Class, Operation) \
    static_assert(Class::ZELOffered::HasOperation(#Operation), #Operation " is no operation of " #Class);
#define ZEL_DBG_ROW(Class, Operation, ...)                                                                      \
    ZEL_DBG_OFFERED_OPERATION(Class, Operation)                                                               \
    static_assert(kZELMarksFit<Class, #Operation, Class::ZELOffered::Arity(#Operation), __VA_ARGS__>,          \
                  "ZEL_DBG_ROW(" #Class ", " #Operation ", " #__VA_ARGS__                                       \
                  "): a mark names an argument that no overload of " #Class "::" #Operation " has");          \
    template <>                                                                                               \
    inline constexpr auto kZELRowMarks<Class, ZELNameKey(#Operation)> = ZELNamedMarks<ZELMarks<__VA_ARGS__>>{#Operation};
#define ZEL_DBG_CLASS_MARKS(Class, ...) \
    template <>                         \
    inline constexpr auto kZELClassMarks<Class> = ZELMarks<__VA_ARGS__>{};
#define ZEL_DBG_TITLE(Class, Operation, Title)    \
    ZEL_DBG_OFFERED_OPERATION(Class, Operation) \
    template <>                                 \
    inline constexpr ZELRowTitle kZELRowTitle<Class, ZELNameKey(#Operation)>{#Operation, Title};
#define ZEL_DBG_TITLE_INTERFACE(Class, Interface) \
    template <>                                   \
    inline constexpr std::string_view kZELTitleInterface<Class>{Interface};
