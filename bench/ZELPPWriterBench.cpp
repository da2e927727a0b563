// The toolkit's streaming writer against libxml2's own xmlTextWriter, writing the same
// events: the catalogue of the SAX and pull-parser benchmarks (a root with two
// namespace declarations; items with three attributes, one of them prefixed, text with
// an ampersand to escape, a prefixed child, a comment), an XML declaration naming
// UTF-8 first. Both write into a sink that counts the bytes it is given, in libxml2's
// chunks; the events are made beforehand (1,000 distinct items, written over and over)
// so that neither side's time holds anything but the writing. Both write the same
// bytes: the first run of each size compares them.
//
//   ToolkitWriter/N, Libxml2Writer/N   N MB written (about); the summary prints their
//                                      time ratio (target <= 1.2)
//
// With --zel-once=toolkit|libxml2 --zel-size=MB it writes once instead (ZELBenchOnce.h),
// for callgrind and bench/zelxml-goals.sh.
//
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target ZELPPWriterBench && build-release/bin/ZELPPWriterBench
#include <benchmark/benchmark.h>
#include <libxml/xmlwriter.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ZELBenchOnce.h"
#include "ZELBenchRatioReporter.h"
#include "ZELClass.h"
#include "ZELPP.h"
#include "ZELXMLLoader.h"

namespace {

constexpr unsigned kDistinctItems = 1000;
constexpr unsigned kItemsPerMB = 4400;  // an item is about 238 bytes written

// One item's texts, for both writers.
struct Item {
    std::string id, kind, price, title, note;
    ZELUnicodeString idText, kindText, priceText, titleText, noteText;
};

struct Events {
    unsigned items = 0;
    std::vector<Item> distinct;
};

Events Prepare(int megabytes)
{
    Events events;
    events.items = static_cast<unsigned>(megabytes) * kItemsPerMB;
    for (unsigned i = 0; i < kDistinctItems; ++i) {
        Item item;
        item.id = "i" + std::to_string(i);
        item.kind = i % 3 ? "book" : "disc";
        item.price = std::to_string(i % 97) + ".50";
        item.title = "Title number " + std::to_string(i) + " & its subtitle";
        item.note = "Some text about item " + std::to_string(i) + ", priced at \xE2\x82\xAC" + std::to_string(i % 97) + ".";
        item.idText = ZELUnicodeString(item.id);
        item.kindText = ZELUnicodeString(item.kind);
        item.priceText = ZELUnicodeString(item.price);
        item.titleText = ZELUnicodeString(item.title);
        item.noteText = ZELUnicodeString(item.note);
        events.distinct.push_back(std::move(item));
    }
    return events;
}

// What both sinks keep: the bytes' count, and the bytes themselves when asked.
struct Sink {
    uint64_t bytes = 0;
    std::string* keep = nullptr;
    void Take(const char* data, size_t size)
    {
        bytes += size;
        if (keep) keep->append(data, size);
    }
};

// The toolkit side's output source: a client object, offered by tie.
class ZELPPWriterBenchSink : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELPPWriterBenchSink)

public:
    Sink sink;
    HRESULT Write(const char* data, uint32_t size)
    {
        sink.Take(data, size);
        return S_OK;
    }
    HRESULT Flush() { return S_OK; }

protected:
    ~ZELPPWriterBenchSink() override = default;
};

ZEL_DEFINE_CLASS(ZELPPWriterBenchSink, ZELBaseUnknown::MetaObject(), "ZELnull")

const bool registered =
    (ZELFillDictionary(ZELPPWriterBenchSink::ClassMetaObject(), ZELIXMLPPOutputSource::MetaObject(),
                       &ZELCreateTie<TIE_ZELIXMLPPOutputSource, ZELPPWriterBenchSink>, nullptr, 1),
     true);

const ZELUnicodeString kNone, kBench("urn:zel:bench"), kX("urn:zel:x"), kXPrefix("x"), kXmlns("xmlns");
const ZELUnicodeString kCatalog("catalog"), kItem("item"), kTitle("title"), kNote("note"), kId("id"), kKind("kind"),
    kPrice("price"), kLang("lang"), kEn("en"), kItemIndent("\n  "), kChildIndent("\n    "), kComment(" a comment "),
    kEnd("\n");

// The toolkit's writer: the namespaces follow from the names, as the writer binds them.
uint64_t ToolkitWrite(const Events& events, std::string* keep)
{
    static const ZELIXMLPPFactory2_var factory = [] {
        ZELIXMLPPFactory2_var made;
        ZELLoadPPFactory(made, ZELTraceChoice::Off);
        return made;
    }();
    auto* sink = new ZELPPWriterBenchSink;
    sink->sink.keep = keep;
    ZELBaseUnknown_var object = ZELBaseUnknown_var::Adopt(sink);
    const ZELListValZELUnicodeString noOptions;
    ZELIXMLPPWriter_var writer;
    if (FAILED(factory->CreateXMLWriter(ZELIXMLPPOutputSource_var(object), writer, noOptions, noOptions))) return 0;
    bool ok = SUCCEEDED(writer->WriteStartDocument(0, 0));
    ok = ok && SUCCEEDED(writer->WriteStartElement(kNone, kCatalog, kBench));
    ok = ok && SUCCEEDED(writer->WriteAttribute(kXmlns, kXPrefix, kNone, kX));
    for (unsigned i = 0; ok && i < events.items; ++i) {
        const Item& item = events.distinct[i % kDistinctItems];
        ok = SUCCEEDED(writer->WriteCharacters(kItemIndent)) && SUCCEEDED(writer->WriteStartElement(kNone, kItem, kBench)) &&
             SUCCEEDED(writer->WriteAttribute(kNone, kId, kNone, item.idText)) &&
             SUCCEEDED(writer->WriteAttribute(kXPrefix, kKind, kX, item.kindText)) &&
             SUCCEEDED(writer->WriteAttribute(kNone, kPrice, kNone, item.priceText)) &&
             SUCCEEDED(writer->WriteCharacters(kChildIndent)) &&
             SUCCEEDED(writer->WriteStartElement(kNone, kTitle, kBench)) &&
             SUCCEEDED(writer->WriteCharacters(item.titleText)) && SUCCEEDED(writer->WriteEndElement()) &&
             SUCCEEDED(writer->WriteCharacters(kChildIndent)) &&
             SUCCEEDED(writer->WriteStartElement(kXPrefix, kNote, kX)) &&
             SUCCEEDED(writer->WriteAttribute(kNone, kLang, kNone, kEn)) &&
             SUCCEEDED(writer->WriteCharacters(item.noteText)) && SUCCEEDED(writer->WriteEndElement()) &&
             SUCCEEDED(writer->WriteCharacters(kChildIndent)) && SUCCEEDED(writer->WriteComment(kComment)) &&
             SUCCEEDED(writer->WriteCharacters(kItemIndent)) && SUCCEEDED(writer->WriteEndElement());
    }
    ok = ok && SUCCEEDED(writer->WriteCharacters(kEnd)) && SUCCEEDED(writer->WriteEndElement()) &&
         SUCCEEDED(writer->WriteEndDocument());
    writer = nullptr;  // writes out what it holds
    return ok ? sink->sink.bytes : 0;
}

int TakeBytes(void* sink, const char* buffer, int length)
{
    static_cast<Sink*>(sink)->Take(buffer, static_cast<size_t>(length));
    return length;
}

const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }
const xmlChar* X(const std::string& text) { return X(text.c_str()); }

// libxml2's writer, the same events with the names written whole and the namespace
// declarations as attributes.
uint64_t Libxml2Write(const Events& events, std::string* keep)
{
    Sink sink;
    sink.keep = keep;
    xmlOutputBufferPtr out = xmlOutputBufferCreateIO(&TakeBytes, nullptr, &sink, nullptr);
    xmlTextWriterPtr writer = out ? xmlNewTextWriter(out) : nullptr;
    if (!writer) return 0;
    bool ok = xmlTextWriterStartDocument(writer, nullptr, "UTF-8", nullptr) >= 0;
    ok = ok && xmlTextWriterStartElement(writer, X("catalog")) >= 0 &&
         xmlTextWriterWriteAttribute(writer, X("xmlns:x"), X("urn:zel:x")) >= 0 &&
         xmlTextWriterWriteAttribute(writer, X("xmlns"), X("urn:zel:bench")) >= 0;
    for (unsigned i = 0; ok && i < events.items; ++i) {
        const Item& item = events.distinct[i % kDistinctItems];
        ok = xmlTextWriterWriteString(writer, X("\n  ")) >= 0 && xmlTextWriterStartElement(writer, X("item")) >= 0 &&
             xmlTextWriterWriteAttribute(writer, X("id"), X(item.id)) >= 0 &&
             xmlTextWriterWriteAttribute(writer, X("x:kind"), X(item.kind)) >= 0 &&
             xmlTextWriterWriteAttribute(writer, X("price"), X(item.price)) >= 0 &&
             xmlTextWriterWriteString(writer, X("\n    ")) >= 0 && xmlTextWriterStartElement(writer, X("title")) >= 0 &&
             xmlTextWriterWriteString(writer, X(item.title)) >= 0 && xmlTextWriterEndElement(writer) >= 0 &&
             xmlTextWriterWriteString(writer, X("\n    ")) >= 0 && xmlTextWriterStartElement(writer, X("x:note")) >= 0 &&
             xmlTextWriterWriteAttribute(writer, X("lang"), X("en")) >= 0 &&
             xmlTextWriterWriteString(writer, X(item.note)) >= 0 && xmlTextWriterEndElement(writer) >= 0 &&
             xmlTextWriterWriteString(writer, X("\n    ")) >= 0 && xmlTextWriterWriteComment(writer, X(" a comment ")) >= 0 &&
             xmlTextWriterWriteString(writer, X("\n  ")) >= 0 && xmlTextWriterEndElement(writer) >= 0;
    }
    ok = ok && xmlTextWriterWriteString(writer, X("\n")) >= 0 && xmlTextWriterEndElement(writer) >= 0 &&
         xmlTextWriterEndDocument(writer) >= 0;
    xmlFreeTextWriter(writer);
    return ok ? sink.bytes : 0;
}

// The events of each size, made once.
const Events& EventsOf(int megabytes)
{
    static std::map<int, Events> made;
    auto found = made.find(megabytes);
    if (found == made.end()) found = made.emplace(megabytes, Prepare(megabytes)).first;
    return found->second;
}

void Run(benchmark::State& state, uint64_t (*write)(const Events&, std::string*))
{
    const Events& events = EventsOf(static_cast<int>(state.range(0)));
    std::string toolkitBytes, libxml2Bytes;
    if (ToolkitWrite(events, &toolkitBytes) == 0 || Libxml2Write(events, &libxml2Bytes) == 0 ||
        toolkitBytes != libxml2Bytes) {
        state.SkipWithError("the two writers wrote different bytes");
        return;
    }
    uint64_t bytes = 0;
    for (auto _ : state) bytes = write(events, nullptr);
    if (bytes == 0) state.SkipWithError("a write failed");
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

void ToolkitWriter(benchmark::State& state) { Run(state, &ToolkitWrite); }
void Libxml2Writer(benchmark::State& state) { Run(state, &Libxml2Write); }

BENCHMARK(ToolkitWriter)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Libxml2Writer)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);

// The once form: the events are made outside the count; a side writes them once.
template <uint64_t (*Write)(const Events&, std::string*)>
uint64_t Once(const std::string& megabytes)
{
    return Write(EventsOf(std::stoi(megabytes)), nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
    if (const int status = ZELBenchOnceMain(
            argc, argv,
            [](int megabytes) {
                EventsOf(megabytes);
                return std::to_string(megabytes);
            },
            {{"toolkit", &Once<&ToolkitWrite>}, {"libxml2", &Once<&Libxml2Write>}});
        status >= 0)
        return status;
    benchmark::Initialize(&argc, argv);
    ZELBenchRatioReporter reporter({{"ToolkitWriter/50/iterations:3", "Libxml2Writer/50/iterations:3",
                                     "toolkit / libxml2 writer time, 50 MB"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
