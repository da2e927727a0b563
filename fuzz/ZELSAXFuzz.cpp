// Arbitrary bytes through the SAX reader, traced and real, with client objects that fail
// when the input says so, and through both document builders with such an error handler
// and resolver.
//
// Control bytes: two for the trace detail; the reader's features and how the document
// is delivered (a memory source, or a client stream handing out a few bytes per Read);
// the error handler's, the resolver's and the content handler's failure schedules; when
// the stream fails; then the document.
//
// Checked: a client that answers a failure stops the parse at once (no client is called
// after it; a stream that fails is read no more, ZELFuzzClients.h) and its code is what
// Parse returns, with the client's own message when it recorded one (else, from the
// reader, one naming the call that failed); without a client failure the result is one
// of the toolkit's own codes; a parse that succeeds delivered a whole, balanced sequence
// of events; EndDocument comes only when the parse reached the end; attribute lists and
// the locator a client keeps stay readable after the parse; tracing changes no result,
// no message and no call a client receives; and every client object is released once
// the readers, the builders and their documents are.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ZELError.h"
#include "ZELFuzzClients.h"
#include "ZELFuzzFactories.h"
#include "ZELFuzzSAXClient.h"
#include "ZELFuzzSupport.h"
#include "ZELSAXEventText.h"

namespace {

constexpr HRESULT kErrorHandlerCodes = ZEL_HR(0x80041230u);
constexpr HRESULT kResolverCodes = ZEL_HR(0x80041240u);
constexpr HRESULT kContentCodes = ZEL_HR(0x80041250u);
constexpr HRESULT kStreamCode = ZEL_HR(0x80041260u);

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

// What a resolver answers when it answers: an external subset, entity text, markup.
const char* const kAnswers[] = {"<!ENTITY inner 'resolved'><!ATTLIST r d CDATA 'x'>", "text &amp; more",
                                "<b a='1'>in <c/></b>", "\xEF\xBB\xBF<!-- bom -->"};

struct Plan {
    bool namespaces, prefixes, validation, keep, stream;
    uint32_t chunk;
    ZELFuzzSchedule errors, resolver, content;
    bool answers;
    const char* answer;
    size_t streamFailsAfter;
};

Plan PlanFrom(ZELFuzzInput& input)
{
    Plan plan{};
    const uint8_t features = input.Byte();
    plan.namespaces = !(features & 0x01);
    plan.prefixes = (features & 0x02) != 0;
    plan.validation = (features & 0x04) != 0;
    plan.keep = (features & 0x08) != 0;
    plan.stream = (features & 0x10) != 0;
    static const uint32_t chunks[] = {1, 2, 3, 7, 64, 4096, 65536, 1};
    plan.chunk = chunks[features >> 5];
    const uint8_t errors = input.Byte();
    const uint8_t resolver = input.Byte();
    const uint8_t content = input.Byte();
    const uint8_t stream = input.Byte();
    plan.errors = ZELFuzzScheduleFrom(errors, kErrorHandlerCodes);
    plan.resolver = ZELFuzzScheduleFrom(resolver, kResolverCodes);
    plan.answers = (resolver & 0x40) != 0;
    plan.answer = kAnswers[(resolver >> 6) & 0x03];
    plan.content.failAt = content & 0x3Fu;
    plan.content.code = ZEL_HR(static_cast<uint32_t>(kContentCodes) + (content >> 6));
    plan.content.withMessage = (content & 0x40) != 0;
    plan.streamFailsAfter = (stream & 0x80) ? static_cast<size_t>(stream & 0x7F) * 8 : SIZE_MAX;
    return plan;
}

std::string Calls(const ZELFuzzClientLog& log)
{
    std::string text;
    for (const std::string& call : log.calls) text += call + "\n";
    return text + "first failure " + ZELFuzzHex(log.firstFailure) + " at " + log.firstFailureCall;
}

// What every parse through a client must show, whatever reads the document.
void CheckOutcome(const char* who, HRESULT hr, const ZELFuzzClientLog& log, bool messageExpected)
{
    const std::string context = std::string(who) + ": " + ZELFuzzHex(hr) + " " + ZELFuzzLastError(hr) + "\n" + Calls(log);
    ZELFuzzCheck(log.callsAfterFailure == 0, "a failing client call stops the parse at once", context);
    if (FAILED(log.firstFailure)) {
        // After a stream failure the error handler, told of it, may fail in its turn.
        const bool laterFailure = log.StreamFailedFirst() && hr == log.failures.back();
        ZELFuzzCheck(hr == log.firstFailure || laterFailure, "the client's failure code comes back", context);
        if (laterFailure) return;
        if (messageExpected)
            ZELFuzzCheck(ZELFuzzLastError(hr) == "the client gave up", "the client's own message is kept", context);
    } else {
        ZELFuzzCheck(IsToolkitResult(hr), "without a client failure the result is the toolkit's own", context);
    }
}

// What one parse gave: its result, the last error, and every client call in order.
struct Heard {
    HRESULT hr = S_OK;
    std::string error;
    std::string calls;
};

Heard Outcome(HRESULT hr, const ZELFuzzClientLog& log)
{
    return {hr, FAILED(hr) ? ZELFuzzLastError(hr) : std::string(), Calls(log)};
}

// Tracing changes nothing a client is told, nor the result.
void CheckSame(const char* what, const Heard& traced, const Heard& real)
{
    ZELFuzzCheck(traced.hr == real.hr && traced.error == real.error && traced.calls == real.calls, what,
                 ZELFuzzHex(traced.hr) + " " + traced.error + "\n" + traced.calls + "\nagainst\n" + ZELFuzzHex(real.hr) +
                     " " + real.error + "\n" + real.calls);
}

Heard ReadThroughTheReader(const Plan& plan, std::string_view document, bool traced)
{
    ZELFuzzClientLog log;
    const ZELFuzzFactories& side = ZELFuzzFactoriesOf(traced);
    ZELISAXXMLReader_var reader;
    ZELFuzzCheck(SUCCEEDED(side.sax->CreateXMLReader(reader)) && reader, "the factory makes a reader", side.side);
    reader->SetFeature("http://xml.org/sax/features/namespaces", plan.namespaces);
    reader->SetFeature("http://xml.org/sax/features/namespace-prefixes", plan.prefixes);
    reader->SetFeature("http://xml.org/sax/features/validation", plan.validation);
    ZELVar<ZELFuzzSAXClient> client = ZELFuzzSAXClient::Create(log, plan.content, plan.keep);
    client->InstallOn(reader);
    reader->SetErrorHandler(ZELISAXErrorHandler_var::Adopt(new ZELFuzzErrorHandler(log, plan.errors)));
    reader->SetEntityResolver(ZELISAXEntityResolver_var::Adopt(
        new ZELFuzzResolver(log, plan.resolver, plan.answer, plan.answers, &side)));

    ZELISAXInputSource_var source;
    if (plan.stream) {
        ZELIXMLInputStream_var stream = ZELIXMLInputStream_var::Adopt(
            new ZELFuzzStream(log, std::string(document), plan.chunk, plan.streamFailsAfter, kStreamCode));
        ZELFuzzCheck(SUCCEEDED(side.sax->CreateInputSourceFromStream(stream, "", source)), "a stream source is made",
                     side.side);
    } else {
        source = side.MemorySource(document);
    }
    const HRESULT hr = reader->Parse(source);
    const bool ownMessage = FAILED(log.firstFailure) && log.firstFailureCall != "read" &&
                            (log.firstFailure == plan.errors.code ? plan.errors.withMessage
                             : log.firstFailure == plan.resolver.code ? plan.resolver.withMessage
                                                                      : plan.content.withMessage);
    CheckOutcome(traced ? "traced reader" : "reader", hr, log, ownMessage);
    // A client that recorded no message of its own: the reader names the call that failed.
    if (FAILED(log.firstFailure) && !log.StreamFailedFirst() && !ownMessage && hr == log.firstFailure)
        ZELFuzzCheck(ZELFuzzLastError(hr).rfind("the parse was stopped by ", 0) == 0,
                     "the reader says who stopped the parse", ZELFuzzHex(hr) + " " + ZELFuzzLastError(hr));
    std::string why;
    if (hr == S_OK) ZELFuzzCheck(client->Complete(why), "a parse that succeeds delivers the whole document", why);
    if (client->EndedDocument() && log.firstFailureCall != ZELSAXEventLine("EndDocument"))
        ZELFuzzCheck(hr == S_OK || hr == ZEL_HR(0x80A51001u), "EndDocument only when the parse reached the end",
                     ZELFuzzHex(hr));
    client->DropKept();
    return Outcome(hr, log);
}

// Parses with one of the builders, from the scratch file or from a memory source of the
// matching SAX factory, with a failing error handler and resolver.
Heard ReadThroughABuilder(const Plan& plan, std::string_view document, bool traced, bool fromFile)
{
    const ZELFuzzFactories& side = ZELFuzzFactoriesOf(traced);
    ZELFuzzClientLog log;
    ZELISAXErrorHandler_var handler = ZELISAXErrorHandler_var::Adopt(new ZELFuzzErrorHandler(log, plan.errors));
    ZELISAXEntityResolver_var resolver = ZELISAXEntityResolver_var::Adopt(
        new ZELFuzzResolver(log, plan.resolver, plan.answer, plan.answers, &side));
    ZELFuzzOptions options = ZELFuzzParseOptions(0);
    options.items[0].second = plan.namespaces ? "true" : "false";
    ZELIDOMDocument_var doc;
    const HRESULT hr =
        fromFile ? side.builder->Parse(ZELUnicodeString(ZELFuzzScratchFile(document).c_str()), doc, options.Names(),
                                  options.Values(), resolver, handler)
                 : side.builder->Parse(side.MemorySource(document), doc, options.Names(), options.Values(),
                                  resolver, handler);
    const bool ownMessage =
        FAILED(log.firstFailure) &&
        (log.firstFailure == plan.errors.code ? plan.errors.withMessage : plan.resolver.withMessage);
    CheckOutcome(traced ? "traced builder" : "builder", hr, log, ownMessage);
    ZELFuzzCheck(SUCCEEDED(hr) == static_cast<bool>(doc), "a parse gives a document exactly when it succeeds");
    return Outcome(hr, log);
}

void Run(ZELFuzzInput& input)
{
    const int64_t clientsBefore = zelFuzzLiveClients;
    const Plan plan = PlanFrom(input);
    const std::string_view document = input.Rest();
    const Heard real = ReadThroughTheReader(plan, document, false);
    CheckSame("tracing changes nothing the reader's client hears", ReadThroughTheReader(plan, document, true), real);
    ZELFuzzCheck(zelFuzzLiveClients == clientsBefore, "the readers give every client object back");
    for (const bool fromFile : {true, false}) {
        CheckSame("tracing changes nothing the builder's client hears", ReadThroughABuilder(plan, document, true, fromFile),
                  ReadThroughABuilder(plan, document, false, fromFile));
    }
}

}  // namespace

ZEL_FUZZ_WHOLE_STACK_TARGET(Run)
