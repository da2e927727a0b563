// A fake of the toolkit's serialising builder, registered under CLSID_MSXML4_DOM for
// the lifetime of a ZELScopedFakeSerializer, so that node descriptions under flag 0x04
// can be tested without the real toolkit. Whatever was registered before comes back
// afterwards.
//
// Each creation makes a new builder (counted); Write answers `text` (or the text
// chosen for that node) with `writeResult`, and records the option lists it was given;
// SetVersion records the version.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ZELBuilder.h"
#include "ZELClassRegistry.h"
#include "ZELTypes.h"

struct ZELFakeSerializerOptions {
    HRESULT createResult = S_OK;
    bool yieldsBuilder = true;  // false: the creation succeeds with no object
    // The answer to the query for ZELIXMLMSVersion: S_OK gives a version face; any
    // other code gives none.
    HRESULT versionQuery = S_OK;
    HRESULT writeResult = S_OK;
    std::string text = "<serialised/>";
};

class ZELScopedFakeSerializer {
public:
    explicit ZELScopedFakeSerializer(const ZELFakeSerializerOptions& options = {});
    ~ZELScopedFakeSerializer();
    ZELScopedFakeSerializer(const ZELScopedFakeSerializer&) = delete;
    ZELScopedFakeSerializer& operator=(const ZELScopedFakeSerializer&) = delete;

    // The text Write gives for one node (by the address it is handed).
    void TextFor(const void* node, const std::string& text) { texts_[node] = text; }

    int Creations() const { return creations_; }
    const std::vector<int32_t>& Versions() const { return versions_; }
    // "names=values" of each Write, the lists joined by "|".
    const std::vector<std::string>& Writes() const { return writes_; }

private:
    friend class ZELFakeSerializerAccess;

    ZELFakeSerializerOptions options_;
    ZELClassCreator previous_ = nullptr;
    std::map<const void*, std::string> texts_;
    int creations_ = 0;
    std::vector<int32_t> versions_;
    std::vector<std::string> writes_;
};
