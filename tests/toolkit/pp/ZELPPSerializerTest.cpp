// The streaming writer's serializer against libxml2's xmlTextWriter: the same calls must
// give the same bytes (escaping in text and attribute values, with and without a
// declaration naming the encoding; empty elements; comments, processing instructions,
// CDATA sections, document types, raw text), and the sink gets them in runs.
#include <gtest/gtest.h>
#include <libxml/xmlwriter.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pp/ZELXMLPPSerializer.h"

namespace {

// One call, made of both writers.
struct Call {
    std::function<bool(ZELXMLPPSerializer&)> ours;
    std::function<bool(xmlTextWriterPtr)> theirs;
};

const xmlChar* X(std::string_view text) { return reinterpret_cast<const xmlChar*>(text.data()); }

Call Declaration() { return {[](auto& s) { return s.StartDocument("UTF-8", nullptr); },
                             [](auto w) { return xmlTextWriterStartDocument(w, nullptr, "UTF-8", nullptr) >= 0; }}; }
Call Standalone() { return {[](auto& s) { return s.StartDocument("UTF-8", "yes"); },
                            [](auto w) { return xmlTextWriterStartDocument(w, nullptr, "UTF-8", "yes") >= 0; }}; }
Call Start(const char* name) { return {[=](auto& s) { return s.StartElement(name); },
                                       [=](auto w) { return xmlTextWriterStartElement(w, X(name)) >= 0; }}; }
Call Attribute(const char* name, const char* value)
{
    return {[=](auto& s) { return s.Attribute(name, value); },
            [=](auto w) { return xmlTextWriterWriteAttribute(w, X(name), X(value)) >= 0; }};
}
Call Text(const char* text) { return {[=](auto& s) { return s.Text(text); },
                                      [=](auto w) { return xmlTextWriterWriteString(w, X(text)) >= 0; }}; }
Call Comment(const char* text) { return {[=](auto& s) { return s.Comment(text); },
                                         [=](auto w) { return xmlTextWriterWriteComment(w, X(text)) >= 0; }}; }
Call PI(const char* target, const char* data)
{
    return {[=](auto& s) {
                const std::string_view text = data ? data : "";
                return s.ProcessingInstruction(target, data ? &text : nullptr);
            },
            [=](auto w) { return xmlTextWriterWritePI(w, X(target), data ? X(data) : nullptr) >= 0; }};
}
Call CData(const char* text) { return {[=](auto& s) { return s.CData(text); },
                                       [=](auto w) { return xmlTextWriterWriteCDATA(w, X(text)) >= 0; }}; }
Call Doctype(const char* name, const char* publicId, const char* systemId, const char* subset)
{
    return {[=](auto& s) {
                const std::string_view p = publicId ? publicId : "", y = systemId ? systemId : "", u = subset ? subset : "";
                return s.DocumentType(name, publicId ? &p : nullptr, systemId ? &y : nullptr, subset ? &u : nullptr);
            },
            [=](auto w) {
                return xmlTextWriterWriteDTD(w, X(name), publicId ? X(publicId) : nullptr, systemId ? X(systemId) : nullptr,
                                             subset ? X(subset) : nullptr) >= 0;
            }};
}
Call Raw(const char* text) { return {[=](auto& s) { return s.Raw(text); },
                                     [=](auto w) { return xmlTextWriterWriteRaw(w, X(text)) >= 0; }}; }
Call End() { return {[](auto& s) { return s.EndElement(); }, [](auto w) { return xmlTextWriterEndElement(w) >= 0; }}; }
Call EndDoc() { return {[](auto& s) { return s.EndDocument(); }, [](auto w) { return xmlTextWriterEndDocument(w) >= 0; }}; }

struct StringSink : ZELXMLPPSerializer::Sink {
    std::string bytes;
    std::vector<size_t> runs;
    bool Put(const char* data, size_t size) override
    {
        bytes.append(data, size);
        runs.push_back(size);
        return true;
    }
};

int Append(void* bytes, const char* data, int size)
{
    static_cast<std::string*>(bytes)->append(data, static_cast<size_t>(size));
    return size;
}

std::string Theirs(const std::vector<Call>& calls)
{
    std::string bytes;
    xmlTextWriterPtr writer = xmlNewTextWriter(xmlOutputBufferCreateIO(&Append, nullptr, &bytes, nullptr));
    for (const Call& call : calls) EXPECT_TRUE(call.theirs(writer));
    xmlFreeTextWriter(writer);
    return bytes;
}

std::string Ours(const std::vector<Call>& calls)
{
    StringSink sink;
    {
        ZELXMLPPSerializer serializer(sink);
        for (const Call& call : calls) EXPECT_TRUE(call.ours(serializer));
        EXPECT_TRUE(serializer.Flush());
    }
    return sink.bytes;
}

TEST(ZELPPSerializer, WritesWhatLibxml2sTextWriterWrites)
{
    const char* const special = "a\xE2\x82\xAC<b>&\"c'\t\n\r\x7F\xF0\x9F\x98\x80z";
    const std::vector<std::vector<Call>> scripts = {
        {Declaration(), Start("a"), Attribute("v", special), Text(special), End(), EndDoc()},
        {Start("a"), Attribute("v", special), Attribute("w", ""), Text(special), End(), EndDoc()},
        {Standalone(), Start("p:a"), Attribute("xmlns:p", "urn:p"), End(), EndDoc()},
        {Declaration(), Start("a"), Start("b"), End(), Text(""), Start("c"), Text(""), End(), End(), EndDoc()},
        {Doctype("d", "-//P//EN", "s.dtd", "<!ENTITY e 'x'>"), Comment("top"), PI("pi", "data"), Start("r"),
         PI("p", nullptr), PI("q", ""), Comment(""), CData("c<&]]"), CData(""), Raw("&e;"), Raw(""), End(), EndDoc()},
        {Doctype("d", nullptr, "s", nullptr), Doctype("d", nullptr, nullptr, nullptr), Doctype("d", nullptr, nullptr, ""),
         Start("r"), Start("s"), Attribute("a", "1"), Comment("x"), End(), Start("t"), Attribute("a", "1"), End(),
         EndDoc()},
        {Declaration(), Start("r"), Start("s"), Start("t"), EndDoc()},
    };
    for (size_t i = 0; i < scripts.size(); ++i) EXPECT_EQ(Ours(scripts[i]), Theirs(scripts[i])) << "script " << i;
}

TEST(ZELPPSerializer, HandsTheBytesOnInRunsAndAllOfThemAtTheEnd)
{
    StringSink sink;
    ZELXMLPPSerializer serializer(sink);
    ASSERT_TRUE(serializer.StartElement("r"));
    const std::string text(1000, 'x');
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(serializer.Text(text));
    EXPECT_EQ(sink.runs, (std::vector<size_t>{4003, 4000})) << "nothing before 4,000 bytes are held";
    ASSERT_TRUE(serializer.EndDocument());
    EXPECT_EQ(sink.bytes, "<r>" + std::string(9000, 'x') + "</r>\n");
    EXPECT_EQ(sink.runs.size(), 3u);
}

TEST(ZELPPSerializer, RefusesWhatLibxml2sWriterRefuses)
{
    StringSink sink;
    ZELXMLPPSerializer serializer(sink);
    EXPECT_FALSE(serializer.EndElement()) << "nothing is open";
    StringSink other;
    ZELXMLPPSerializer second(other);
    EXPECT_TRUE(second.StartElement("a"));
    EXPECT_TRUE(second.Text("x"));
    EXPECT_FALSE(second.Attribute("v", "1")) << "after content";
}

}  // namespace
