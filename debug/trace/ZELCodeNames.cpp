// Names of the code values that appear in traces.
#include "ZELCodeNames.h"

#include <cstddef>

namespace {

constexpr const char* kUnknown = "???";

// The position of an entry is its code, so a name inserted or moved changes the meaning of those
// after it.
constexpr const char* kNodeTypes[] = {
    nullptr,  // 0 is no node type
    "ELEMENT", "ATTRIBUTE", "TEXT", "CDATA_SECTION", "ENTITY_REFERENCE", "ENTITY",
    "PROCESSING_INSTRUCTION", "COMMENT", "DOCUMENT", "DOCUMENT_TYPE", "DOCUMENT_FRAGMENT",
    "NOTATION",
};

constexpr const char* kFilterResults[] = {"ACCEPT", "REJECT", "SKIP"};

constexpr const char* kPPEvents[] = {
    "None", "StartDocument", "StartElement", "EndElement", "Characters", "Comment",
    "ProcessingInstruction", "EndDocument",
};

// N is deduced from the table, so a longer table accepts more codes without a change here.
template <size_t N>
ZELUnicodeString NameOf(const char* const (&names)[N], long long code)
{
    // As long long, an unsigned 4294967295 stays positive and fails the upper bound.
    const char* name = code >= 0 && code < static_cast<long long>(N) ? names[code] : nullptr;
    return ZELUnicodeString(name ? name : kUnknown);
}

}  // namespace

// The view refers to a string literal, so it never dangles.
std::string_view NodeTypeName(int nodeType)
{
    // Zero is excluded because its entry is null, from which no string_view may be built; of the
    // 13 entries, 12 gives NOTATION, and 13 is already out of range.
    const bool known = nodeType > 0 && nodeType < static_cast<int>(sizeof kNodeTypes / sizeof kNodeTypes[0]);
    return known ? kNodeTypes[nodeType] : kUnknown;
}

ZELUnicodeString DescribeNodeType(int nodeType) { return ZELUnicodeString(NodeTypeName(nodeType)); }

ZELUnicodeString DescribeFilterResult(unsigned result) { return NameOf(kFilterResults, result); }

ZELUnicodeString DescribePPEvent(const int& event) { return NameOf(kPPEvents, event); }
