// The client zelxmltrace sax installs on the reader: one object offered, through its
// ties, as content handler, DTD handler, declaration handler, lexical handler, error
// handler and entity resolver, so a parse reaches every handler a client can install.
// At each StartElement it reads every attribute through the attribute list (length,
// then URI, local name, qualified name, type and value by index) and the locator's
// line and column; the entity resolver supplies no source, so the reader's own rules
// for external resources apply.
//
// Each event it receives becomes one line of its log (when the log is kept), as
// ZELSAXEventText.h writes SAX events: the event's name, then each of its strings in
// double quotes, separated by one blank, escaped. StartElement adds the locator's
// position as @LINE:COLUMN and each attribute as [URI LOCAL QNAME TYPE VALUE]:
//
//     StartElement "urn:a" "doc" "p:doc" @2:24 ["" "id" "id" "CDATA" "d1"]
//     Characters "a\n"
//     FatalError "file.xml:3:1: Premature end of data in tag doc line 2"
//
// Every callback answers S_OK unless one of its own reads fails; that code then
// stops the parse (the reader returns it) and the log ends with the event.
//
// Ownership: made by Create (the caller's handle owns it); the reader holds it
// through the ties it was given, and it holds the locator it received.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ZELClass.h"
#include "ZELSAX.h"

class ZELSAXEventLog : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELSAXEventLog)

public:
    // Where whole lines go once 64 KiB of them are held, so that a long parse is not
    // held in memory.
    using Drain = std::function<void(std::string_view lines)>;

    // `keep`: whether the lines are kept (Text(), and `drain` as they come); without
    // it the events are still read as fully, only not written down.
    static ZELVar<ZELSAXEventLog> Create(bool keep, Drain drain = {});

    // Installs every face on `reader`; the first failing setter's result, or S_OK.
    HRESULT InstallOn(const ZELISAXXMLReader_var& reader);

    // The lines not drained yet, each ended by a line feed.
    const std::string& Text() const { return text_; }
    // Drains what is held.
    void Finish();
    uint64_t Events() const { return events_; }

    // Every operation of the six interfaces, declared from their lists (ZELSAX.h). The
    // entity resolver records the request and supplies no source; the error handler
    // records the problem's message and leaves what follows to the reader.
    ZELISAXContentHandler_OPS(ZEL_ITF_MEMBER)
    ZELISAXDTDHandler_OPS(ZEL_ITF_MEMBER)
    ZELISAXDeclHandler_OPS(ZEL_ITF_MEMBER)
    ZELISAXLexicalHandler_OPS(ZEL_ITF_MEMBER)
    ZELISAXEntityResolver_OPS(ZEL_ITF_MEMBER)
    ZELISAXErrorHandler_OPS(ZEL_ITF_MEMBER)

protected:
    ZELSAXEventLog(bool keep, Drain drain) : keep_(keep), drain_(std::move(drain)) {}
    ~ZELSAXEventLog() override = default;

private:
    template <class... Texts>
    HRESULT Record(const char* event, const Texts&... texts);
    HRESULT RecordProblem(const char* event, ZELError* exception);
    HRESULT AppendAttributes(const ZELISAXAttributes_var& attributes);
    HRESULT AppendPosition();
    // Ends the line, and drains the lines once enough are held.
    void EndLine();

    bool keep_;
    Drain drain_;
    uint64_t events_ = 0;
    std::string text_;
    ZELISAXLocator_var locator_;
};
