// The copy zelxmltrace pull makes: a pull reader's document read event by event and
// written back through a streaming writer as it is read.
//
// At every event the reader is asked for all it knows of it: its names (qualified
// name, prefix, local name, namespace URI), its text, its attributes (each one's
// names, value and whether the DTD defaulted it) and its line and column. The event
// then goes to the writer: StartDocument as WriteStartDocument, an element with its
// attributes (namespace declarations as the xmlns attributes they are, defaulted ones
// written out, as the copy has no DTD to default them), its end, text, comments,
// processing instructions, and EndDocument as WriteEndDocument. The DTD is not copied:
// the reader reports none of it. So an entity the reader keeps as a reference (one
// declared where it did not read) cannot be copied: the copy stops there with a
// message, rather than write a reference to an entity it does not declare.
//
// It stops at the first failing call, which it names through FailedOperation(); the
// toolkit's last error then explains it. It runs the same over the toolkit's objects
// and over traced ones, and holds nothing of the document but the current event;
// `afterEvent`, when given, runs after each event is written (to take the bytes
// written so far elsewhere) and stops the copy by answering false.
#pragma once

#include <cstdint>
#include <functional>

#include "ZELPP.h"

class ZELPullCopy {
public:
    ZELPullCopy() = default;
    ZELPullCopy(const ZELPullCopy&) = delete;
    ZELPullCopy& operator=(const ZELPullCopy&) = delete;

    // Copies from the reader's current event to EndDocument. S_OK, or the first
    // failing call's result, or kStopped when `afterEvent` stopped it.
    static constexpr HRESULT kStopped = ZEL_HR(0x80004004u);  // E_ABORT
    HRESULT Copy(ZELIXMLPPReader& reader, ZELIXMLPPWriter& writer, const std::function<bool()>& afterEvent = {});

    // "Interface::Operation" of the call that failed; null while none has.
    const char* FailedOperation() const { return failed_; }
    // How many events were read.
    uint64_t Events() const { return events_; }

private:
    struct Names {
        ZELUnicodeString name, prefix, localName, namespaceUri;
    };

    HRESULT CopyEvent(ZELIXMLPPReader& reader, ZELIXMLPPWriter& writer, ZELXMLPPEvent event);
    HRESULT CopyAttributes(ZELIXMLPPReader& reader, ZELIXMLPPWriter& writer);
    HRESULT ReadNames(ZELIXMLPPReader& reader, Names& names);
    HRESULT ReadAttributeNames(ZELIXMLPPReader& reader, uint32_t index, Names& names);
    HRESULT Check(HRESULT hr, const char* operation);
    HRESULT RefuseReference(const ZELUnicodeString& name, int32_t line);

    const char* failed_ = nullptr;
    uint64_t events_ = 0;
};
