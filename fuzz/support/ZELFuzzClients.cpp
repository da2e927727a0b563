// Client error handler and entity resolver of the fuzz targets, failing on schedule.
#include "ZELFuzzClients.h"

#include "ZELError.h"
#include "ZELFuzzSupport.h"

// Raised by the constructors of both client classes and lowered by their destructors, so a client
// that is never destroyed leaves it above its earlier value.
std::atomic<int64_t> zelFuzzLiveClients{0};

void ZELFuzzClientLog::Failed(HRESULT code, const std::string& call)
{
    // Keeps every code handed out, while the check below lets only the first failure set
    // firstFailure and firstFailureCall.
    failures.push_back(code);
    if (SUCCEEDED(firstFailure)) {
        firstFailure = code;
        firstFailureCall = call;
    }
}

HRESULT ZELFuzzClientLog::Note(std::string call, const ZELFuzzSchedule& schedule, uint32_t& count)
{
    // Tested before this call can fail, so the call that hands out the first failure is not
    // counted as coming after it.
    if (FAILED(firstFailure) && !StreamFailedFirst()) ++callsAfterFailure;
    calls.push_back(call);
    // The count belongs to the client and goes up before the comparison, so calls number from 1. A
    // schedule whose code is a success never fails a call.
    if (++count != schedule.failAt || SUCCEEDED(schedule.code)) return S_OK;
    Failed(schedule.code, call);
    if (schedule.withMessage) return ZELFail(schedule.code, "the client gave up");
    return schedule.code;
}

ZELFuzzSchedule ZELFuzzScheduleFrom(uint8_t bits, HRESULT firstCode)
{
    // For example, bits 0x2B gives failAt 3, code firstCode + 1 and withMessage true: the third
    // call fails, with a message.
    ZELFuzzSchedule schedule;
    schedule.failAt = bits & 0x07u;
    schedule.code = ZEL_HR(static_cast<uint32_t>(firstCode) + ((bits >> 3) & 0x03u));
    schedule.withMessage = (bits & 0x20u) != 0;
    return schedule;
}

ZELFuzzErrorHandler::ZELFuzzErrorHandler(ZELFuzzClientLog& log, ZELFuzzSchedule schedule)
    : log_(log), schedule_(schedule)
{
    ++zelFuzzLiveClients;
}

ZELFuzzErrorHandler::~ZELFuzzErrorHandler() { --zelFuzzLiveClients; }

HRESULT ZELFuzzErrorHandler::Note(const char* kind, ZELError* exception)
{
    std::string call = kind;
    if (exception) call += " " + ZELFuzzText(exception->GetMessageText()) + " " + ZELFuzzHex(exception->GetResult());
    return log_.Note(std::move(call), schedule_, count_);
}

HRESULT ZELFuzzErrorHandler::Error(ZELError* exception) { return Note("error", exception); }
HRESULT ZELFuzzErrorHandler::FatalError(ZELError* exception) { return Note("fatal", exception); }
HRESULT ZELFuzzErrorHandler::Warning(ZELError* exception) { return Note("warning", exception); }

ZELFuzzResolver::ZELFuzzResolver(ZELFuzzClientLog& log, ZELFuzzSchedule schedule, std::string answer, bool answers)
    : log_(log), schedule_(schedule), answer_(std::move(answer)), answers_(answers)
{
    ++zelFuzzLiveClients;
}

ZELFuzzResolver::~ZELFuzzResolver() { --zelFuzzLiveClients; }

HRESULT ZELFuzzResolver::ResolveEntity(const ZELUnicodeString& publicId, const ZELUnicodeString& systemId,
                                       ZELISAXInputSource_var& source)
{
    // Cleared first, so a failing call and a resolver without an answer both leave the source
    // null.
    source = nullptr;
    HRESULT hr = log_.Note("resolve " + ZELFuzzText(publicId) + " " + ZELFuzzText(systemId), schedule_, count_);
    if (FAILED(hr)) return hr;
    if (answers_) source = ZELFuzzMemorySource(answer_);
    return S_OK;
}
