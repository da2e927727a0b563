// Arbitrary bytes through the traced SAX reader and through the real one, with every
// handler a client can install, and the two must agree on everything the client sees.
//
// Control bytes: two for the trace detail; the reader's features and how the document
// is delivered (a memory source, or a client stream handing out a few bytes per Read);
// the failure schedules of the error handler, the entity resolver and the other
// handlers (ZELFuzzClients.h); when the stream fails; then the document.
//
// Each side takes its reader and its input source from its own SAX factory (the
// loader's, traced or real) and installs zelxmltrace sax's client, the event log
// (content, DTD, declaration, lexical and error handler and entity resolver at once;
// every attribute read through the list and the locator's position at each element),
// which answers the failures the input schedules. Checked on each side: a failing
// client call stops the parse at once and its code is what Parse returns, with the
// client's own message when it recorded one, else the reader's account of the stop;
// without a client failure the result is one of the toolkit's own; every client
// object is given back. And between the sides: the same result, the same last error,
// the same event log and the same calls to the client (the stream's reads included).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ZELError.h"
#include "ZELFuzzClients.h"
#include "ZELFuzzFactories.h"
#include "ZELFuzzSAXClient.h"
#include "ZELFuzzSupport.h"
#include "ZELSAXEventLog.h"

namespace {

constexpr HRESULT kErrorHandlerCodes = ZEL_HR(0x80041330u);
constexpr HRESULT kResolverCodes = ZEL_HR(0x80041340u);
constexpr HRESULT kHandlerCodes = ZEL_HR(0x80041350u);
constexpr HRESULT kStreamCode = ZEL_HR(0x80041360u);

struct Plan {
    bool namespaces, prefixes, validation, stream;
    uint32_t chunk;
    ZELFuzzSchedule errors, resolver, handlers;
    size_t streamFailsAfter;
};

Plan PlanFrom(ZELFuzzInput& input)
{
    Plan plan{};
    const uint8_t features = input.Byte();
    plan.namespaces = !(features & 0x01);
    plan.prefixes = (features & 0x02) != 0;
    plan.validation = (features & 0x04) != 0;
    plan.stream = (features & 0x08) != 0;
    static const uint32_t chunks[] = {1, 2, 3, 7, 64, 4096, 65536, 5};
    plan.chunk = chunks[(features >> 4) & 0x07];
    plan.errors = ZELFuzzScheduleFrom(input.Byte(), kErrorHandlerCodes);
    plan.resolver = ZELFuzzScheduleFrom(input.Byte(), kResolverCodes);
    // The other handlers fail less often: the error handler and resolver are the point.
    const uint8_t handlers = input.Byte();
    plan.handlers = ZELFuzzScheduleFrom(handlers & 0x40 ? handlers : 0, kHandlerCodes);
    const uint8_t stream = input.Byte();
    plan.streamFailsAfter = (stream & 0x80) ? static_cast<size_t>(stream & 0x7F) * 8 : SIZE_MAX;
    return plan;
}

bool IsProblem(std::string_view event) { return event == "Error" || event == "FatalError" || event == "Warning"; }

// What one side's client objects share, kept alive by the event log's answer as long
// as the reader holds the log.
struct Client {
    ZELFuzzClientLog log;
    uint32_t problems = 0, requests = 0, events = 0;

    const ZELFuzzSchedule& ScheduleOf(const Plan& plan, std::string_view event) const
    {
        return IsProblem(event) ? plan.errors : event == "ResolveEntity" ? plan.resolver : plan.handlers;
    }
};

struct Outcome {
    HRESULT hr = S_OK;
    std::string message, events, calls;
};

bool IsToolkitResult(HRESULT hr)
{
    switch (static_cast<uint32_t>(hr)) {
    case 0x00000000u:  // S_OK
    case 0x80A50001u:  // ZEL_E_XML_PARSE
    case 0x80A50002u:  // ZEL_E_XML_IO
    case 0x80A50003u:  // ZEL_E_XML_BAD_OPTION
    case 0x80A51001u:  // ZEL_E_XML_INVALID
    case 0x8007000Eu:  // E_OUTOFMEMORY
        return true;
    default: return false;
    }
}

// What a parse through failing clients must show, on either side.
void CheckStop(const char* side, const Plan& plan, const Client& client, const Outcome& outcome)
{
    const ZELFuzzClientLog& log = client.log;
    const std::string context = std::string(side) + ": " + ZELFuzzHex(outcome.hr) + " " + outcome.message + "\n" +
                                outcome.calls + "first failure " + ZELFuzzHex(log.firstFailure) + " at " +
                                log.firstFailureCall;
    ZELFuzzCheck(log.callsAfterFailure == 0, "a failing client call stops the parse at once", context);
    if (SUCCEEDED(log.firstFailure)) {
        ZELFuzzCheck(IsToolkitResult(outcome.hr), "without a client failure the result is the toolkit's own", context);
        return;
    }
    // After a stream failure the error handler, told of it, may fail in its turn.
    if (log.StreamFailedFirst() && outcome.hr == log.failures.back() && log.failures.size() > 1) return;
    ZELFuzzCheck(outcome.hr == log.firstFailure, "the client's failure code comes back", context);
    if (log.StreamFailedFirst()) return;
    const ZELFuzzSchedule& schedule = client.ScheduleOf(plan, log.firstFailureCall);
    if (schedule.withMessage)
        ZELFuzzCheck(outcome.message == "the client gave up", "the client's own message is kept", context);
    else
        ZELFuzzCheck(outcome.message.rfind("the parse was stopped by ", 0) == 0, "the reader says who stopped the parse",
                     context);
}

Outcome Parse(const ZELFuzzFactories& side, const Plan& plan, std::string_view document)
{
    const auto client = std::make_shared<Client>();
    Outcome outcome;
    {
        ZELISAXXMLReader_var reader;
        ZELFuzzCheck(SUCCEEDED(side.sax->CreateXMLReader(reader)) && reader, "the factory makes a reader", side.side);
        reader->SetFeature("http://xml.org/sax/features/namespaces", plan.namespaces);
        reader->SetFeature("http://xml.org/sax/features/namespace-prefixes", plan.prefixes);
        reader->SetFeature("http://xml.org/sax/features/validation", plan.validation);
        const ZELVar<ZELSAXEventLog> events =
            ZELSAXEventLog::Create(true, [client, plan](const char* event) {
                uint32_t& count = IsProblem(event)                       ? client->problems
                                  : std::string_view(event) == "ResolveEntity" ? client->requests
                                                                               : client->events;
                return client->log.Note(event, client->ScheduleOf(plan, event), count);
            });
        ZELFuzzCheck(SUCCEEDED(events->InstallOn(reader)), "the reader takes every handler", side.side);

        ZELISAXInputSource_var source;
        if (plan.stream) {
            ZELIXMLInputStream_var stream = ZELIXMLInputStream_var::Adopt(new ZELFuzzStream(
                client->log, std::string(document), plan.chunk, plan.streamFailsAfter, kStreamCode));
            ZELFuzzCheck(SUCCEEDED(side.sax->CreateInputSourceFromStream(stream, "", source)) && source,
                         "the factory makes a stream source", side.side);
        } else {
            source = side.MemorySource(document);
        }
        outcome.hr = reader->Parse(source);
        outcome.message = ZELFuzzLastError(outcome.hr);
        outcome.events = events->Text();
    }
    for (const std::string& call : client->log.calls) outcome.calls += call + "\n";
    CheckStop(side.side, plan, *client, outcome);
    ZELFuzzCheck(client.use_count() == 1, "the reader gives the event log back", side.side);
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZELFuzzInitializeWholeStack();
    ZELFuzzTracedFactories();
    ZELFuzzRealFactories();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int64_t clientsBefore = zelFuzzLiveClients;
    ZELFuzzInput input(data, size);
    ZELFuzzApplyTraceSettings(input);
    const Plan plan = PlanFrom(input);
    const std::string_view document = input.Rest();
    const Outcome traced = Parse(ZELFuzzTracedFactories(), plan, document);
    const Outcome real = Parse(ZELFuzzRealFactories(), plan, document);
    ZELFuzzCheck(zelFuzzLiveClients == clientsBefore, "the readers give every stream back");
    ZELFuzzCheck(traced.hr == real.hr && traced.message == real.message, "tracing changes no verdict",
                 ZELFuzzHex(traced.hr) + " " + traced.message + "\nagainst " + ZELFuzzHex(real.hr) + " " +
                     real.message);
    ZELFuzzCheck(traced.events == real.events, "the client receives the same events, traced or not",
                 traced.events + "\nagainst\n" + real.events);
    ZELFuzzCheck(traced.calls == real.calls, "the client is called the same, traced or not",
                 traced.calls + "\nagainst\n" + real.calls);
    return 0;
}
