// The streaming writer takes exactly the names the pull reader reads: XML 1.0 (fifth
// edition) names with the namespace rules on top. At the edges of every range of
// NameStartChar and NameChar, and for names documents really hold, a name the writer
// takes is read back as written, and a name it refuses is one the reader refuses too.
#include <cstdint>
#include <string>
#include <vector>

#include "ZELPPTestSupport.h"
#include "ZELPullEvents.h"

namespace {

using namespace ZELPPTest;
using U = ZELUnicodeString;

std::string Utf8(uint32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The ranges of XML 1.0's NameStartChar and of what NameChar adds; each edge is tried,
// and the code points just outside it.
const std::pair<uint32_t, uint32_t> kStartRanges[] = {
    {'A', 'Z'},       {'_', '_'},       {'a', 'z'},       {0xC0, 0xD6},     {0xD8, 0xF6},     {0xF8, 0x2FF},
    {0x370, 0x37D},   {0x37F, 0x1FFF},  {0x200C, 0x200D}, {0x2070, 0x218F}, {0x2C00, 0x2FEF}, {0x3001, 0xD7FF},
    {0xF900, 0xFDCF}, {0xFDF0, 0xFFFD}, {0x10000, 0xEFFFF}};
const std::pair<uint32_t, uint32_t> kMoreNameRanges[] = {
    {'-', '.'}, {'0', '9'}, {0xB7, 0xB7}, {0x300, 0x36F}, {0x203F, 0x2040}};

std::vector<uint32_t> Edges()
{
    std::vector<uint32_t> points;
    auto add = [&](uint32_t c) {
        if (c > 0 && c <= 0x10FFFF) points.push_back(c);
    };
    for (const auto& [low, high] : kStartRanges) {
        add(low - 1), add(low), add(high), add(high + 1);
    }
    for (const auto& [low, high] : kMoreNameRanges) {
        add(low - 1), add(low), add(high), add(high + 1);
    }
    return points;
}

// Names as the documents of a conformance suite spell them.
const char* const kFoundNames[] = {"egg\xC5\xBF", "X\xE0\xB9\x9C", "\xE6\x9B\xB4node", "\xE1\xBF\xBFnode",
                                   "\xF0\x9D\x80\xB2", "_\xE3\x83\xBF", "_\xE3\x80\x86"};

// Whether the pull reader reads `document` to its end, with namespaces.
bool Reads(const std::string& document)
{
    ZELIXMLPPReader_var reader;
    if (FAILED(TryReader(document, reader))) return false;
    return SUCCEEDED(ZELReadPullEvents(*reader).result);
}

// What one writer call makes of `name`: the document written, or empty when refused.
using Write = HRESULT (*)(ZELIXMLPPWriter& writer, const U& name);
std::string Written(Write write, const std::string& name)
{
    ZELIXMLPPFactory2_var factory = NewFactory();
    ZELXMLPPMemoryBuffer buffer;
    ZELIXMLPPOutputSource_var source;
    EXPECT_EQ(factory->CreateOutputSourceFromMemoryBuffer(buffer, source), S_OK);
    ZELIXMLPPWriter_var writer;
    EXPECT_EQ(factory->CreateXMLWriter(source, writer, ZELListValZELUnicodeString(), ZELListValZELUnicodeString()),
              S_OK);
    if (FAILED(write(*writer, U(name)))) return "";
    EXPECT_EQ(writer->WriteEndDocument(), S_OK);
    writer = nullptr;
    return Bytes(buffer);
}

struct Place {
    const char* what;
    Write write;
    // The document the reader is given for a name, to see whether it reads it.
    std::string (*document)(const std::string& name);
};

const Place kPlaces[] = {
    {"element name", [](ZELIXMLPPWriter& w, const U& n) { return w.WriteStartElement("", n, ""); },
     [](const std::string& n) { return "<" + n + "/>"; }},
    {"prefix", [](ZELIXMLPPWriter& w, const U& n) { return w.WriteStartElement(n, "e", "urn:x"); },
     [](const std::string& n) { return "<" + n + ":e xmlns:" + n + "='urn:x'/>"; }},
    {"attribute name",
     [](ZELIXMLPPWriter& w, const U& n) {
         HRESULT hr = w.WriteStartElement("", "e", "");
         return SUCCEEDED(hr) ? w.WriteAttribute("", n, "", "v") : hr;
     },
     [](const std::string& n) { return "<e " + n + "='v'/>"; }},
    {"processing instruction target",
     [](ZELIXMLPPWriter& w, const U& n) {
         HRESULT hr = w.WriteProcessingInstruction(n, "d");
         return SUCCEEDED(hr) ? w.WriteStartElement("", "e", "") : hr;
     },
     [](const std::string& n) { return "<?" + n + " d?><e/>"; }},
    {"document type name",
     [](ZELIXMLPPWriter& w, const U& n) {
         HRESULT hr = w.WriteDocumentType(n, "", "", "");
         return SUCCEEDED(hr) ? w.WriteStartElement("", "e", "") : hr;
     },
     [](const std::string& n) { return "<!DOCTYPE " + n + "><e/>"; }},
};

TEST(ZELPPWriterNames, TheWriterTakesWhatTheReaderReadsAndRefusesTheRest)
{
    std::vector<std::string> names;
    for (uint32_t c : Edges()) {
        names.push_back(Utf8(c));        // as the first character
        names.push_back("a" + Utf8(c));  // after one
    }
    for (const char* name : kFoundNames) names.push_back(name);
    for (const Place& place : kPlaces) {
        for (const std::string& name : names) {
            const bool reads = Reads(place.document(name));
            const std::string written = Written(place.write, name);
            EXPECT_EQ(!written.empty(), reads) << place.what << " \"" << name << "\"";
            if (!written.empty()) {
                EXPECT_TRUE(Reads(written)) << written;
            }
        }
    }
}

TEST(ZELPPWriterNames, NamesOfTheLaterEditionsAreTaken)
{
    for (const char* name : kFoundNames) {
        EXPECT_NE(Written(kPlaces[0].write, name), "") << name << ": " << LastError(E_INVALIDARG);
        EXPECT_NE(Written(kPlaces[3].write, name), "") << name << ": " << LastError(E_INVALIDARG);
    }
    EXPECT_EQ(Written(kPlaces[0].write, "a\xCD\xBE"), "");  // U+037E, a Greek question mark
    EXPECT_EQ(LastError(E_INVALIDARG), "WriteStartElement: \"a\xCD\xBE\" is not a valid local name");
}

}  // namespace
