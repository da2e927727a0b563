// The report's figures as text: times in fitting units, counts with separators.
#include "ZELReportFormat.h"

#include <cstdio>

namespace {

// `digits` with a comma before each group of three from the right.
std::string Grouped(const std::string& digits)
{
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
        text.push_back(digits[i]);
    }
    return text;
}

// `thousandths` (of a unit) as "W.FFF", the whole part grouped.
std::string Thousandths(ZELTimeSum thousandths)
{
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03u", static_cast<unsigned>(thousandths % 1000));
    return Grouped(ZELDecimalText(thousandths / 1000)) + fraction;
}

}  // namespace

std::string ZELTimeText(ZELTimeSum nanoseconds)
{
    // Microseconds are whole nanoseconds; a larger unit is rounded to the nearest
    // thousandth of it, and the unit is the smallest that shows less than 1000.
    if (nanoseconds < 1000000) return Thousandths(nanoseconds) + " \xC2\xB5s";
    const ZELTimeSum microseconds = (nanoseconds + 500) / 1000;
    if (microseconds < 1000000) return Thousandths(microseconds) + " ms";
    return Thousandths((nanoseconds + 500000) / 1000000) + " s";
}

std::string ZELCountText(uint64_t count) { return Grouped(std::to_string(count)); }

std::string ZELCountOf(uint64_t count, const char* one, const char* many)
{
    return ZELCountText(count) + " " + (count == 1 ? one : many);
}

std::string ZELShareText(ZELTimeSum part, ZELTimeSum whole)
{
    if (whole == 0) return "0.00";
    // Both scaled down alike where the product below could not be held.
    while (whole >> 100) {
        part >>= 8;
        whole >>= 8;
    }
    // Hundredths of a percent, rounded: exact whatever the sizes.
    const ZELTimeSum hundredths = (part * 20000 / whole + 1) / 2;
    char text[48];
    std::snprintf(text, sizeof text, "%s.%02u", ZELDecimalText(hundredths / 100).c_str(),
                  static_cast<unsigned>(hundredths % 100));
    return text;
}

std::string ZELResultText(uint32_t result)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", result);
    return text;
}

std::string ZELOneLine(const std::string& text)
{
    std::string line;
    for (const char c : text) {
        switch (c) {
        case '\n': line += "\\n"; break;
        case '\r': line += "\\r"; break;
        case '\t': line += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
                line += escape;
            } else {
                line.push_back(c);
            }
        }
    }
    return line;
}

std::string ZELPadded(const std::string& text, size_t width, bool right)
{
    size_t columns = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
    if (columns >= width) return text;
    const std::string blanks(width - columns, ' ');
    return right ? text + blanks : blanks + text;
}
