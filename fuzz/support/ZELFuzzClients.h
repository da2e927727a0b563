// Client objects for the fuzz targets: an error handler and an entity resolver that
// record what they are told and fail when the input says so, and a count of the client
// objects alive, so a target can check that the toolkit gave every one of them back.
//
// A schedule says which call fails: call number `failAt` (counted from 1; 0 never)
// answers `code`, recorded as the last error with a message of the client's own when
// `withMessage`. Every client records into one ZELFuzzClientLog, which also notes the
// failures it handed out and every call made after the first. A stream that fails is
// the one exception: the document stops being readable there, which the error handler
// is told of as a fatal error (and the events of what was read before still come);
// only a further Read counts as a call after it.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "ZELSAX.h"

struct ZELFuzzSchedule {
    uint32_t failAt = 0;
    HRESULT code = S_OK;
    bool withMessage = false;
};

class ZELFuzzClientLog {
public:
    std::vector<std::string> calls;
    HRESULT firstFailure = S_OK;
    std::string firstFailureCall;  // "read" for the stream
    std::vector<HRESULT> failures;
    size_t callsAfterFailure = 0;

    // A failure handed out by a client call.
    void Failed(HRESULT code, const std::string& call);
    bool StreamFailedFirst() const { return FAILED(firstFailure) && firstFailureCall == "read"; }

    // Records one call; answers the schedule's code when this is its call.
    HRESULT Note(std::string call, const ZELFuzzSchedule& schedule, uint32_t& count);
};

// Every client object of the fuzz targets counts itself here while it lives.
extern std::atomic<int64_t> zelFuzzLiveClients;

class ZELFuzzErrorHandler : public ZELISAXErrorHandler {
public:
    ZELFuzzErrorHandler(ZELFuzzClientLog& log, ZELFuzzSchedule schedule);
    HRESULT Error(ZELError* exception) override;
    HRESULT FatalError(ZELError* exception) override;
    HRESULT Warning(ZELError* exception) override;

protected:
    ~ZELFuzzErrorHandler() override;

private:
    HRESULT Note(const char* kind, ZELError* exception);
    ZELFuzzClientLog& log_;
    ZELFuzzSchedule schedule_;
    uint32_t count_ = 0;
};

// Answers no source, or (when `answer` is set) a memory source of the toolkit's own
// holding `answer`, as the input says.
class ZELFuzzResolver : public ZELISAXEntityResolver {
public:
    ZELFuzzResolver(ZELFuzzClientLog& log, ZELFuzzSchedule schedule, std::string answer = std::string(),
                    bool answers = false);
    HRESULT ResolveEntity(const ZELUnicodeString& publicId, const ZELUnicodeString& systemId,
                          ZELISAXInputSource_var& source) override;

protected:
    ~ZELFuzzResolver() override;

private:
    ZELFuzzClientLog& log_;
    ZELFuzzSchedule schedule_;
    uint32_t count_ = 0;
    std::string answer_;
    bool answers_;
};

// A schedule from one control byte: which call (0-7, 0 never) fails with one of four
// client codes, with or without a message.
ZELFuzzSchedule ZELFuzzScheduleFrom(uint8_t bits, HRESULT firstCode);
