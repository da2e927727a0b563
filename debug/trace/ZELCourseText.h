// The resolved course of a row, as text: what each step of the traced course
// (ZELTracedCourse.h) does for one operation of one debug class, once its argument
// roles, its marks and its class's course are put together. It is the map of a row
// where the code is templates:
//
//     ZELIFoo::SetValue, a row of ZELFooDbgImpl: forwarding, the held handle copied
//       argument 0 (const ZELUnicodeString&): a text in, quoted
//       argument 1 (const ZELUnicodeString&): a text in, as it is [ZELBare]
//       ...
//
// ZELCourseText<Class, Operation>() gives it; a debug build prints the course of each
// row whose title ZELXML_TRACE_COURSE names ("*" for every row) before its first call
// (ZELPrintCourseOnce), and a release build compiles that out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "ZELArgumentRoles.h"
#include "ZELRowMarks.h"

namespace ZELCourseTextDetail {

// The name of T as the compiler spells it.
template <class T>
constexpr std::string_view TypeName()
{
    const std::string_view function = __PRETTY_FUNCTION__;
    const std::size_t start = function.find("T = ") + 4;
    return function.substr(start, function.find_first_of(";]", start) - start);
}

template <class Course>
constexpr std::string_view CourseName()
{
    if constexpr (Course::kFlow == ZELFlow::Callback)
        return Course::kFailsWithoutObject ? "a callback that answers" : "a callback";
    else if constexpr (Course::kReceiver == ZELReceiver::InPlace)
        return "forwarding, through the held handle itself";
    else if constexpr (Course::kReceiver == ZELReceiver::Queried)
        return "forwarding, through a new handle asked of the held one";
    else
        return "forwarding, the held handle copied";
}

template <class Row, std::size_t I>
void AppendMarks(std::string& text)
{
    if constexpr (Row::template kUnprinted<I>) text += " [no line]";
    if constexpr (!std::is_void_v<typename Row::template Described<I>>) text += " [its line another describer's]";
    if constexpr (!std::is_void_v<typename Row::template Reset<I>>) text += " [reset to its row's value]";
    if constexpr (Row::template kKept<I>) text += " [not reset]";
    if constexpr (Row::template kBare<I>) text += " [ZELBare]";
    if constexpr (Row::template kAsPassed<I>) text += " [ZELAsPassed]";
    if constexpr (Row::template kPrintedWhenSet<I>) text += " [ZELPrintedWhenSet]";
    if constexpr (!std::is_void_v<typename Row::template Plays<I>>) text += " [ZELPlays]";
    if constexpr (Row::kQueryAfter == I) text += "; then the held object is asked for the interface";
}

template <class Class, class Operation, std::size_t... I>
void AppendArguments(std::string& text, std::index_sequence<I...>)
{
    using Row = ZELRowOf<Class, Operation>;
    using Course = typename Class::ZELCourse;
    [[maybe_unused]] const auto one = [&]<std::size_t J>(std::integral_constant<std::size_t, J>) {
        using Param = typename Operation::template Param<J>;
        text += "  argument " + std::to_string(J) + " (";
        text += TypeName<Param>();
        text += "): ";
        text += ZELSlotOf<Param, Course::kFlow, Row, J>::kSays;
        AppendMarks<Row, J>(text);
        text += '\n';
    };
    (one(std::integral_constant<std::size_t, I>{}), ...);
}

}  // namespace ZELCourseTextDetail

// The course of Class's row of Operation, one line a step that does something.
template <class Class, class Operation>
std::string ZELCourseText(std::string_view title)
{
    using namespace ZELCourseTextDetail;
    using Itf = typename Operation::Interface;
    using Row = ZELRowOf<Class, Operation>;
    using Course = typename Class::ZELCourse;
    std::string text(title);
    text += ", a row of ";
    text += TypeName<Class>();
    if constexpr (kZELGivesHeld<Itf> || kZELTakesHeld<Itf>) {
        text += kZELGivesHeld<Itf> ? ": not traced, gives the held handle\n" : ": not traced, takes the held handle\n";
        return text;
    } else {
        text += ": ";
        text += CourseName<Course>();
        text += '\n';
        if constexpr (Row::kQueryAfter == kNoArgument) {
            text += "  the held object asked for ";
            text += Itf::kInterfaceName;
            text += " before the first line\n";
        } else {
            text += "  a held object needed before the first line; ";
            text += Itf::kInterfaceName;
            text += Row::kQueryAfter == Row::kAfterAll ? " asked for after the last line\n"
                                                       : " asked for after the line marked below\n";
        }
        if constexpr (Row::kWithoutDump)
            text += "  without it: E_FAIL, no dump\n";
        else if constexpr (!Course::kFailsWithoutObject)
            text += "  without it: S_OK, no dump\n";
        else
            text += "  without it: E_FAIL, dumped\n";
        if constexpr (Row::kUnwrapEach) text += "  each argument unwrapped right before its own line\n";
        AppendArguments<Class, Operation>(text, std::make_index_sequence<Operation::kArity>{});
        if constexpr (Row::kWrapFirst) text += "  nodes out wrapped before their lines\n";
        text += std::is_void_v<typename Row::CallThrough> ? "  the real call: the operation itself\n"
                                                          : "  the real call: a function of the class\n";
        text += Row::kWithoutDump ? "  the result as it is, no dump\n" : "  the result through the error dump\n";
        return text;
    }
}

// Whether the course of the row titled `title` is to be printed (ZELXML_TRACE_COURSE),
// and the printing of it: one unit on standard output.
bool ZELCourseWanted(std::string_view title);
void ZELPrintCourse(const std::string& text);

// Prints the course of Class's row of Operation before its first call, when it is
// wanted; once per row and process.
template <class Class, class Operation>
void ZELPrintCourseOnce(std::string_view title)
{
    [[maybe_unused]] static const bool printed = [title] {
        if (!ZELCourseWanted(title)) return false;
        ZELPrintCourse(ZELCourseText<Class, Operation>(title));
        return true;
    }();
}

// The course text of Class's row of Itf's operation Name (declared with Params), for a
// test or a debugger: ZEL_COURSE_TEXT(ZELFooDbgImpl, ZELIFoo, SetValue, (const ZELUnicodeString&, int32_t)).
#define ZEL_COURSE_TEXT(Class, Itf, Name, Params)                                                   \
    ([] {                                                                                           \
        ZEL_OPERATION_ID(Itf, Name, Params)                                                         \
        using ZELNamedOperation = ZELOperation<ZELOperationId>;                                     \
        return ZELCourseText<Class, ZELNamedOperation>(ZELTitleOf<Class, ZELNamedOperation>::kText); \
    }())
