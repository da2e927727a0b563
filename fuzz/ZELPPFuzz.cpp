// The pull parser as a client uses it, traced and real: arbitrary bytes read event by
// event and written back, and a streaming writer driven by a script of calls.
//
// Control bytes: two for the trace detail, then a mode byte whose low bit chooses.
//
// Reading (low bit clear): the mode byte's other bits are the reader's options, then a
// byte of writer options, one for the delivery (a memory source, or a client stream
// handing out a few bytes per Read), one for the output (a memory buffer, or a client
// output source that fills up), one for the resolver's failure schedule; the rest is
// the document. Each
// side reads it with the reader of its own pull-parser factory (the loader's, traced
// or real) over an input source of its own SAX factory, every event's names,
// attributes, text, line and column asked for (ZELPullEvents.h), and writes the
// events back through a writer of the same factory. Traced and real must give the
// same events, the same verdict and message, the same calls to the resolver and the
// stream, and the same written bytes. A document read whole (namespaces on, every
// entity expanded, no indentation) must write back, and the written bytes must read
// again as the same events.
//
// Writing (low bit set): a byte of writer options, one for the output; the rest is a
// script of writer calls (ZELFuzzWriterScript.h) run on each side's writer. Every
// call must give the same result and message traced and real, the output the same
// bytes; a document the writer accepted to its end must be well-formed and
// namespace-well-formed (read back with the real reader), unless the script had the
// writer write what it does not check.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ZELFuzzClients.h"
#include "ZELFuzzFactories.h"
#include "ZELFuzzOutput.h"
#include "ZELFuzzSAXClient.h"
#include "ZELFuzzSupport.h"
#include "ZELFuzzWriterScript.h"
#include "ZELPullEvents.h"

namespace {

constexpr HRESULT kResolverCodes = ZEL_HR(0x80041440u);
constexpr HRESULT kStreamCode = ZEL_HR(0x80041450u);
constexpr HRESULT kOutputCode = ZEL_HR(0x80041460u);
// Enough for any document the fuzzer makes, few enough to stay quick on an entity
// expanded many times over.
constexpr size_t kMaxEvents = 100000;

struct WriterPlan {
    ZELFuzzOptions options;
    bool indent, declaration;
    std::string encoding;
    bool clientOutput;
    size_t outputFailsAfter;
};

WriterPlan WriterPlanFrom(uint8_t options, uint8_t output)
{
    static const char* const encodings[] = {"UTF-8", "ISO-8859-1", "UTF-16", "US-ASCII"};
    WriterPlan plan;
    plan.indent = (options & 0x01) != 0;
    plan.encoding = encodings[(options >> 2) & 0x03];
    plan.declaration = !(options & 0x10);
    if ((options & 0x60) == 0x60) plan.encoding = "no-such-encoding";  // refused by CreateXMLWriter
    plan.options.items = {{"ZELIndent", plan.indent ? "true" : "false"},
                          {"ZELIndentText", (options & 0x02) ? "\t" : "  "},
                          {"ZELEncoding", plan.encoding},
                          {"ZELXMLDeclaration", plan.declaration ? "true" : "false"}};
    plan.clientOutput = (output & 0x01) != 0;
    plan.outputFailsAfter = static_cast<size_t>(output >> 1) * 16;
    return plan;
}

// A writer of the side's factory on `output`; the creation's result and message.
ZELIXMLPPWriter_var CreateWriter(const ZELFuzzFactories& side, const WriterPlan& plan, const ZELFuzzOutput& output,
                                 std::string& outcome)
{
    ZELIXMLPPWriter_var writer;
    const HRESULT hr =
        side.pp->CreateXMLWriter(output.Source(), writer, plan.options.Names(), plan.options.Values());
    ZELFuzzCheck(SUCCEEDED(hr) == static_cast<bool>(writer), "a writer comes exactly when its creation succeeds",
                 side.side);
    outcome = ZELFuzzVerdict("CreateXMLWriter", hr);
    return writer;
}

// Reads `bytes` with the real factories' reader: the record of the whole pass.
ZELPullRecord ReadBack(const std::string& bytes, const char* encoding, const ZELFuzzOptions& options)
{
    const ZELFuzzFactories& real = ZELFuzzRealFactories();
    ZELIXMLPPReader_var reader;
    ZELPullRecord record;
    record.result = real.pp->CreateReader(real.MemorySource(bytes, encoding), reader, options.Names(),
                                          options.Values(), nullptr);
    if (FAILED(record.result)) record.message = ZELFuzzLastError(record.result);
    else record = ZELReadPullEvents(*reader, kMaxEvents);
    return record;
}

bool EndsWhole(const ZELPullRecord& record)
{
    return SUCCEEDED(record.result) && !record.events.empty() &&
           record.events.back().code == ZELXMLPPEvents::EndDocument;
}

// --- reading ---------------------------------------------------------------------

struct ReadPlan {
    ZELFuzzOptions options;
    bool namespaces;
    WriterPlan writer;
    bool stream;
    uint32_t chunk;
    size_t streamFailsAfter;
    ZELFuzzSchedule resolver;
};

ReadPlan ReadPlanFrom(uint8_t mode, ZELFuzzInput& input)
{
    ReadPlan plan;
    plan.namespaces = !(mode & 0x02);
    plan.options.items = {{"ZELNamespaces", plan.namespaces ? "true" : "false"},
                          {"ZELExpandEntities", (mode & 0x04) ? "false" : "true"},
                          {"ZELValidate", (mode & 0x08) ? "true" : "false"},
                          {"ZELKeepWhitespace", (mode & 0x10) ? "false" : "true"}};
    const uint8_t writerOptions = input.Byte();
    const uint8_t delivery = input.Byte();
    plan.writer = WriterPlanFrom(writerOptions, input.Byte());
    plan.stream = (delivery & 0x01) != 0;
    static const uint32_t chunks[] = {1, 3, 64, 4096};
    plan.chunk = chunks[(delivery >> 1) & 0x03];
    plan.streamFailsAfter = (delivery & 0x08) ? static_cast<size_t>(delivery >> 4) * 8 : SIZE_MAX;
    plan.resolver = ZELFuzzScheduleFrom(input.Byte(), kResolverCodes);
    return plan;
}

struct Pass {
    ZELPullRecord record;
    std::string heard;   // the resolver's and the stream's calls
    std::string writes;  // the writer's creation and result, the output's calls
    HRESULT written = S_OK;
    std::string bytes;
};

Pass ReadAndWriteBack(const ZELFuzzFactories& side, const ReadPlan& plan, std::string_view document)
{
    Pass pass;
    ZELFuzzClientLog log;
    {
        ZELISAXInputSource_var source;
        if (plan.stream) {
            ZELIXMLInputStream_var stream = ZELIXMLInputStream_var::Adopt(
                new ZELFuzzStream(log, std::string(document), plan.chunk, plan.streamFailsAfter, kStreamCode));
            ZELFuzzCheck(SUCCEEDED(side.sax->CreateInputSourceFromStream(stream, "", source)) && source,
                         "the factory makes a stream source", side.side);
        } else {
            source = side.MemorySource(document);
        }
        ZELISAXEntityResolver_var resolver = ZELISAXEntityResolver_var::Adopt(new ZELFuzzResolver(log, plan.resolver));
        ZELIXMLPPReader_var reader;
        pass.record.result =
            side.pp->CreateReader(source, reader, plan.options.Names(), plan.options.Values(), resolver);
        ZELFuzzCheck(SUCCEEDED(pass.record.result) == static_cast<bool>(reader),
                     "a reader comes exactly when its creation succeeds", side.side);
        if (reader) pass.record = ZELReadPullEvents(*reader, kMaxEvents);
        else pass.record.message = ZELFuzzLastError(pass.record.result);
    }
    for (const std::string& call : log.calls) pass.heard += call + "\n";

    ZELFuzzOutput output(side, plan.writer.clientOutput, plan.writer.outputFailsAfter, kOutputCode);
    {
        ZELIXMLPPWriter_var writer = CreateWriter(side, plan.writer, output, pass.writes);
        if (writer) {
            pass.written = ZELWritePullEvents(pass.record, *writer);
            pass.writes += ZELFuzzVerdict("written", pass.written);
        }
    }
    pass.writes += output.Calls();
    pass.bytes = output.Bytes();
    return pass;
}

bool HasUnexpandedEntity(const ZELPullRecord& record)
{
    for (const ZELPullEvent& event : record.events)
        if (event.code == ZELXMLPPEvents::Characters && !event.name.empty()) return true;
    return false;
}

void FuzzReading(uint8_t mode, ZELFuzzInput& input)
{
    const ReadPlan plan = ReadPlanFrom(mode, input);
    const std::string_view document = input.Rest();
    const Pass traced = ReadAndWriteBack(ZELFuzzTracedFactories(), plan, document);
    const Pass real = ReadAndWriteBack(ZELFuzzRealFactories(), plan, document);
    const std::string context = plan.options.Describe() + plan.writer.options.Describe();
    const std::string difference = ZELComparePullEvents(real.record, traced.record);
    ZELFuzzCheck(difference.empty(), "tracing changes no event of the read", context + "\n" + difference);
    ZELFuzzCheck(traced.heard == real.heard, "the resolver and the stream are called the same, traced or not",
                 traced.heard + "\nagainst\n" + real.heard);
    ZELFuzzCheck(traced.writes == real.writes && traced.bytes == real.bytes, "tracing changes no written byte",
                 traced.writes + traced.bytes + "\nagainst\n" + real.writes + real.bytes);

    // The round trip: what was read whole writes back and reads again the same. An
    // entity reference the reader could not expand (one the DTD read does not declare,
    // where it has parts left unread) has no declaration in the copy.
    if (!EndsWhole(real.record) || !plan.namespaces || plan.writer.indent || plan.writer.clientOutput ||
        plan.writer.encoding == "no-such-encoding" || HasUnexpandedEntity(real.record))
        return;
    ZELFuzzCheck(SUCCEEDED(real.written), "a document read whole writes back", context + "\n" + real.writes);
    ZELFuzzOptions again = plan.options;
    again.items[2].second = "false";  // the copy has no DTD to validate against
    const ZELPullRecord copy = ReadBack(real.bytes, plan.writer.declaration ? "" : plan.writer.encoding.c_str(), again);
    const std::string changed = ZELComparePullEvents(real.record, copy, {false, false, true});
    ZELFuzzCheck(changed.empty(), "written back, a document reads again as the same events",
                 context + "\n" + changed + "\nthe copy: " + ZELFuzzHex(copy.result) + " " + copy.message + "\n" +
                     real.bytes);
}

// --- writing ---------------------------------------------------------------------

struct Script {
    std::string transcript, bytes, calls;
    ZELFuzzWriterScript::Run run;
    bool created = false;
};

Script RunScript(const ZELFuzzFactories& side, const WriterPlan& plan, const ZELFuzzWriterScript& script)
{
    Script result;
    ZELFuzzOutput output(side, plan.clientOutput, plan.outputFailsAfter, kOutputCode);
    {
        ZELIXMLPPWriter_var writer = CreateWriter(side, plan, output, result.transcript);
        if (writer) {
            result.created = true;
            result.run = script.RunOn(*writer);
            result.transcript += result.run.transcript;
        }
    }
    result.bytes = output.Bytes();
    result.calls = output.Calls();
    return result;
}

// The lines of the calls that succeeded.
std::string Accepted(const std::string& transcript)
{
    std::string accepted;
    for (size_t start = 0, end; start < transcript.size(); start = end + 1) {
        end = transcript.find('\n', start);
        if (end == std::string::npos) end = transcript.size();
        const std::string line = transcript.substr(start, end - start);
        if (line.find(") 0x00000000") != std::string::npos || line.rfind("CreateXMLWriter", 0) == 0)
            accepted += line + "\n";
    }
    return accepted;
}

void FuzzWriting(ZELFuzzInput& input)
{
    const uint8_t options = input.Byte();
    const WriterPlan plan = WriterPlanFrom(options, input.Byte());
    const ZELFuzzWriterScript script(input.Rest());
    const Script traced = RunScript(ZELFuzzTracedFactories(), plan, script);
    const Script real = RunScript(ZELFuzzRealFactories(), plan, script);
    ZELFuzzCheck(traced.transcript == real.transcript, "every writer call gives the same, traced or not",
                 traced.transcript + "\nagainst\n" + real.transcript);
    ZELFuzzCheck(traced.bytes == real.bytes && traced.calls == real.calls, "tracing changes no written byte",
                 traced.bytes + "\nagainst\n" + real.bytes);
    if (!real.created || !real.run.ended || real.run.unchecked || plan.clientOutput) return;
    const ZELFuzzOptions namespaces{{{"ZELNamespaces", "true"}}};
    const ZELPullRecord record = ReadBack(real.bytes, plan.declaration ? "" : plan.encoding.c_str(), namespaces);
    ZELFuzzCheck(EndsWhole(record), "what the writer accepts is a well-formed document",
                 plan.options.Describe() + "\n" + ZELFuzzHex(record.result) + " " + record.message + "\n" +
                     Accepted(real.transcript) + "\n" + real.bytes);
}

void Run(ZELFuzzInput& input)
{
    const uint8_t mode = input.Byte();
    if (mode & 0x01) FuzzWriting(input);
    else FuzzReading(mode, input);
}

}  // namespace

ZEL_FUZZ_WHOLE_STACK_TARGET(Run)
