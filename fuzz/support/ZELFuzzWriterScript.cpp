// A streaming writer's calls decoded from fuzz input, run on any writer.
#include "ZELFuzzWriterScript.h"

#include <cstdio>

#include "ZELFuzzSupport.h"

namespace {

// Decodes fuzz bytes once into a list of writer calls and replays that list on a given writer, so
// that two writers can be compared on the same calls. The constructor reads an operation byte and
// then the strings or number that operation takes. RunOn makes the calls in order, carries on
// after failures and writes one transcript line per call. The enumerators index kStrings and
// kNames, so a new operation needs an entry at the same position in both, and a case in RunOn.
enum Code : uint8_t {
    kStartDocument,
    kStartElement,
    kAttribute,
    kProcessingInstruction,
    kComment,
    kDocumentType,
    kCData,
    kCharacters,
    kEntityReference,
    kCharacterEntity,
    kEndDocument,
    kEndElement,
    kRawXml,
    kCodes
};

// How many strings each operation takes (the code point and the booleans aside).
constexpr uint8_t kStrings[kCodes] = {0, 3, 4, 2, 1, 4, 1, 1, 1, 0, 0, 0, 1};

// Ordinary names stand beside whitespace and sequences that can break markup, such as "--", "]]>"
// and "?>". An input byte picks an entry by its position, so adding or moving entries changes what
// saved inputs decode to.
const char* const kTexts[] = {
    "",
    "a",
    "b",
    "p",
    "q",
    "doc",
    "xml",
    "xmlns",
    "XmL",
    "urn:a",
    "urn:b",
    "http://www.w3.org/XML/1998/namespace",
    "http://www.w3.org/2000/xmlns/",
    "a:b",
    "1a",
    "-x",
    "\xC3\xA9t\xC3\xA9",
    "\xF0\x9F\x98\x80",
    "\xE4\xB8\xAD",
    " ",
    "\n",
    "\t \r\n",
    "text",
    "a < b & c > d",
    "\"quoted' \"",
    "--",
    "-",
    "]]>",
    "?>",
    "x]]y",
    "a\x01z",
    "\xFF\xFE",
    "\xED\xA0\x80",
    "\xEF\xBF\xBE",
    "<r/>",
    "<a>unclosed",
    "&amp;",
    "&undeclared;",
    "-//A//DTD B//EN",
    "sys.dtd",
    "it's \"both\"",
    "<!ENTITY e 'v'>",
    "<!ELEMENT a ANY>",
    "lt",
    "amp",
    "e",
};
constexpr size_t kTextCount = sizeof kTexts / sizeof *kTexts;

// Many values sit on both sides of a limit for XML characters, such as 0xD7FF and 0xD800, or
// 0x10FFFF and 0x110000.
const uint32_t kCodePoints[] = {0x9,    0xA,     0xD,      0x20,     0x41,   0x3C,   0x26,   0xE9,
                                0x7FF,  0xD7FF,  0xD800,   0xDFFF,   0xE000, 0xFFFD, 0xFFFE, 0xFFFF,
                                0x10000, 0x10FFFF, 0x110000, 0x0,     0x1,    0x1F,   0x7F,   0xFFFFFFFFu};
constexpr size_t kCodePointCount = sizeof kCodePoints / sizeof *kCodePoints;

const char* const kNames[kCodes] = {
    "WriteStartDocument",   "WriteStartElement",    "WriteAttribute", "WriteProcessingInstruction",
    "WriteComment",         "WriteDocumentType",    "WriteCData",     "WriteCharacters",
    "WriteEntityReference", "WriteCharacterEntity", "WriteEndDocument", "WriteEndElement",
    "WriteRawXml",
};

// Bytes below 0xC0 pick from the table, so 5 gives "doc". The others announce 0 to 63 raw bytes:
// 0xC3 takes the next three as they are, with zero bytes in place of what the input no longer has.
std::string DecodeText(ZELFuzzInput& input)
{
    const uint8_t choice = input.Byte();
    if (choice < 0xC0) return kTexts[choice % kTextCount];
    std::string text;
    for (uint8_t n = choice & 0x3F; n > 0; --n) text.push_back(static_cast<char>(input.Byte()));
    return text;
}

// With the high bit clear the byte picks from the table. Otherwise three bytes follow, highest
// first: 01 F6 00 gives 0x1F600. The result can reach 0xFFFFFF, well past the last Unicode code
// point.
uint32_t DecodeCodePoint(ZELFuzzInput& input)
{
    const uint8_t choice = input.Byte();
    if (!(choice & 0x80)) return kCodePoints[choice % kCodePointCount];
    uint32_t value = 0;
    for (int i = 0; i < 3; ++i) value = value << 8 | input.Byte();
    return value;
}

// These are the five entities that XML defines without a declaration.
bool Predefined(const std::string& name)
{
    return name == "lt" || name == "gt" || name == "amp" || name == "apos" || name == "quot";
}

// A text as the transcript shows it: quoted, control bytes and bytes above 0x7E in hex.
std::string Shown(const std::string& text)
{
    std::string shown = "'";
    for (const char c : text) {
        // Plain char may be signed, and a negative value would print as eight hex digits. The
        // quote and the backslash are escaped as well, so a quote inside the text cannot be taken
        // for its end.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E || c == '\'' || c == '\\') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            shown += hex;
        } else {
            shown += c;
        }
    }
    return shown + "'";
}

}  // namespace

ZELFuzzWriterScript::ZELFuzzWriterScript(std::string_view bytes, size_t maxOperations)
{
    ZELFuzzInput input(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    // Each pass takes at least one byte, so the loop ends. An operation cut short by the end of
    // input is kept: a lone last byte of 1 gives WriteStartElement with three empty strings.
    while (!input.Rest().empty() && operations_.size() < maxOperations) {
        Operation operation{};
        operation.code = static_cast<uint8_t>(input.Byte() % kCodes);
        for (uint8_t i = 0; i < kStrings[operation.code]; ++i) operation.text[i] = DecodeText(input);
        if (operation.code == kCharacterEntity) operation.number = DecodeCodePoint(input);
        if (operation.code == kStartDocument) operation.number = input.Byte();
        operations_.push_back(std::move(operation));
    }
}

ZELFuzzWriterScript::Run ZELFuzzWriterScript::RunOn(ZELIXMLPPWriter& writer) const
{
    Run run;
    for (const Operation& op : operations_) {
        // The four strings are built for each operation; those it does not take were left empty by
        // the decoder.
        const ZELUnicodeString a(op.text[0]), b(op.text[1]), c(op.text[2]), d(op.text[3]);
        HRESULT hr = E_UNEXPECTED;
        switch (op.code) {
        // The two low bits are the booleans, so 2 passes false and true. The transcript shows the
        // whole number, so 2 and 6 read differently though they make the same call.
        case kStartDocument: hr = writer.WriteStartDocument(op.number & 1, (op.number >> 1) & 1); break;
        case kStartElement: hr = writer.WriteStartElement(a, b, c); break;
        case kAttribute: hr = writer.WriteAttribute(a, b, c, d); break;
        case kProcessingInstruction: hr = writer.WriteProcessingInstruction(a, b); break;
        case kComment: hr = writer.WriteComment(a); break;
        case kDocumentType: hr = writer.WriteDocumentType(a, b, c, d); break;
        case kCData: hr = writer.WriteCData(a); break;
        case kCharacters: hr = writer.WriteCharacters(a); break;
        case kEntityReference: hr = writer.WriteEntityReference(a); break;
        case kCharacterEntity: hr = writer.WriteCharacterEntity(op.number); break;
        case kEndDocument: hr = writer.WriteEndDocument(); break;
        case kEndElement: hr = writer.WriteEndElement(); break;
        case kRawXml: hr = writer.WriteRawXml(a); break;
        }
        std::string line = kNames[op.code];
        line += "(";
        for (uint8_t i = 0; i < kStrings[op.code]; ++i) line += (i ? ", " : "") + Shown(op.text[i]);
        if (op.code == kCharacterEntity || op.code == kStartDocument) line += std::to_string(op.number);
        line += ") " + ZELFuzzHex(hr);
        // The error text is fetched before the next writer call can record another error.
        if (FAILED(hr)) line += " " + ZELFuzzLastError(hr);
        run.transcript += line + "\n";
        // A failed call leaves both flags alone, but the script goes on, so the transcript also
        // shows how the writer behaves after an error.
        if (FAILED(hr)) continue;
        if (op.code == kEndDocument) run.ended = true;
        // Set when the writer accepted raw markup, a reference to an entity that is not
        // predefined, or a document type with a fourth text. A reference to "lt" leaves it unset;
        // one to "e" sets it.
        if (op.code == kRawXml || (op.code == kEntityReference && !Predefined(op.text[0])) ||
            (op.code == kDocumentType && !op.text[3].empty()))
            run.unchecked = true;
    }
    return run;
}
