// The SAX fuzz target's client: every handler of the reader in one object, which records
// each event in the shared client log (as the line ZELSAXEventText.h writes it), fails the event the schedule names, checks the
// order of events as it goes (elements, prefix mappings, entities, CDATA and the DTD
// balance; the document starts once and ends last) and keeps attribute lists and the
// locator when the input says so. And a client input stream that hands out its bytes a
// few at a time and fails on schedule.
//
// Both count themselves in zelFuzzLiveClients while they live.
#pragma once

#include <string>
#include <vector>

#include "ZELClass.h"
#include "ZELFuzzClients.h"
#include "ZELSAX.h"

class ZELFuzzSAXClient : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELFuzzSAXClient)

public:
    static ZELVar<ZELFuzzSAXClient> Create(ZELFuzzClientLog& log, ZELFuzzSchedule schedule, bool keep);
    // Installs every handler face on the reader.
    void InstallOn(const ZELISAXXMLReader_var& reader);
    // Whether the events ended as a parse that reached its end must end them.
    bool Complete(std::string& why) const;
    bool EndedDocument() const { return ended_; }
    void DropKept()  // the kept lists and locator
    {
        kept_.clear();
        locator_ = nullptr;
    }

    ZELISAXContentHandler_OPS(ZEL_ITF_MEMBER)
    ZELISAXDTDHandler_OPS(ZEL_ITF_MEMBER)
    ZELISAXDeclHandler_OPS(ZEL_ITF_MEMBER)
    ZELISAXLexicalHandler_OPS(ZEL_ITF_MEMBER)

protected:
    ZELFuzzSAXClient(ZELFuzzClientLog& log, ZELFuzzSchedule schedule, bool keep);
    ~ZELFuzzSAXClient() override;

private:
    HRESULT Note(std::string event);
    // Checks that `closing` ends the innermost open construct of its kind.
    void Close(const std::string& kind, const std::string& name);

    ZELFuzzClientLog& log_;
    ZELFuzzSchedule schedule_;
    uint32_t count_ = 0;
    bool keep_;
    bool started_ = false;
    bool ended_ = false;
    std::vector<std::string> open_;  // "element {uri}name", "prefix p", "entity e", "cdata", "dtd"
    std::vector<ZELISAXAttributes_var> kept_;
    ZELISAXLocator_var locator_;
};

class ZELFuzzStream : public ZELIXMLInputStream {
public:
    // Hands out `bytes`, at most `chunk` per Read; the Read that would go past
    // `failAfter` bytes fails with the schedule's code instead.
    ZELFuzzStream(ZELFuzzClientLog& log, std::string bytes, uint32_t chunk, size_t failAfter, HRESULT failure);
    HRESULT Read(char* buffer, uint32_t size, uint32_t& bytesRead) override;

protected:
    ~ZELFuzzStream() override;

private:
    ZELFuzzClientLog& log_;
    std::string bytes_;
    size_t offset_ = 0;
    uint32_t chunk_;
    size_t failAfter_;
    HRESULT failure_;
};
