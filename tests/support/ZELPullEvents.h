// Pull-parser events as data: read a whole pass of a reader into a record, describe it
// as text, compare two records, and write a record back through a streaming writer.
//
// Used by the toolkit's round trip (read, write back, read again: the same events) and
// by the debug side, which compares a traced pass with an untraced one. Only the
// interfaces are used, so any reader and writer will do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZELPP.h"

struct ZELPullAttribute {
    std::string name, prefix, localName, namespaceUri, value;
    bool isDefault = false;
};

struct ZELPullEvent {
    ZELXMLPPEvent code = ZELXMLPPEvents::None;
    std::string name, prefix, localName, namespaceUri, text;
    std::vector<ZELPullAttribute> attributes;
    int32_t line = 0;
    int32_t column = 0;
};

struct ZELPullRecord {
    std::vector<ZELPullEvent> events;  // StartDocument first
    HRESULT result = S_OK;             // of the call that ended the pass
    std::string message;               // its last error, when it failed
};

// Reads Current, then Next until EndDocument, a failure or `maxEvents`, asking every
// accessor of each event (and each attribute's).
ZELPullRecord ZELReadPullEvents(ZELIXMLPPReader& reader, size_t maxEvents = 1000000);

struct ZELPullComparison {
    bool positions = true;         // line and column
    bool defaults = true;          // IsAttributeDefault
    bool coalesceText = false;     // adjacent Characters without a name count as one
};

// Empty when the records are equal as `how` says; else the first difference.
std::string ZELComparePullEvents(const ZELPullRecord& expected, const ZELPullRecord& actual,
                                 const ZELPullComparison& how = {});

// One line per event ("StartElement p:a {urn:a}a [k='v']", "Characters 'x'", ...), then
// the result when it failed.
std::string ZELDescribePullEvents(const ZELPullRecord& record, bool positions = false);
std::string ZELDescribePullEvent(const ZELPullEvent& event, bool positions = false);

// Writes the record's events: elements with their attributes (namespace declarations as
// xmlns attributes, defaulted attributes as written ones), text (an entity reference
// as one), comments, processing instructions, and WriteEndDocument at EndDocument.
// The first failing write ends it; its result is returned.
HRESULT ZELWritePullEvents(const ZELPullRecord& record, ZELIXMLPPWriter& writer);
