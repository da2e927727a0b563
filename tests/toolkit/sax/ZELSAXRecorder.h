// Test doubles for the SAX reader: a client object that implements every handler
// interface and records each call as one line of text, and a client input stream that
// hands out its bytes a few at a time and can fail on request.
//
// Lines look like "start {urn:a}doc p:doc [p:x={urn:a}x='1' CDATA]", "chars 'a\n'",
// "startEntity e", "fatal '3:7: message'"; recorded text has the fixture directory
// removed, so expectations do not depend on where the tree is checked out.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ZELClass.h"
#include "ZELSAX.h"

class ZELSAXRecorder : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELSAXRecorder)

public:
    using Resolver = std::function<HRESULT(const std::string& publicId, const std::string& systemId,
                                           ZELISAXInputSource_var& source)>;

    // A new recorder and its faces.
    static ZELVar<ZELSAXRecorder> Create();
    template <class Itf>
    ZELVar<Itf> Face()
    {
        ZELVar<Itf> face;
        face.CastTo(this, Itf::GetIID());
        return face;
    }
    // Installs every face on the reader (content, DTD, declaration, lexical, errors,
    // and the resolver when one is set).
    void InstallOn(const ZELISAXXMLReader_var& reader);

    std::vector<std::string> events;
    std::string strip = ZEL_FIXTURES_DIR "/sax/";
    std::string failOn;         // the first event starting with this text fails...
    HRESULT failWith = E_FAIL;  // ...with this code...
    std::string failMessage;    // ...recorded as the last error when not empty
    size_t failAt = SIZE_MAX;   // the event of this index (from 0) fails as well
    Resolver resolver;          // answers ResolveEntity; without one, no source
    bool keepAttributes = false;
    bool positions = false;  // start events end with " @line:column" from the locator
    std::vector<ZELISAXAttributes_var> kept;
    ZELISAXLocator_var locator;

    ZELISAXContentHandler_OPS(ZEL_ITF_MEMBER)
    ZELISAXDTDHandler_OPS(ZEL_ITF_MEMBER)
    ZELISAXDeclHandler_OPS(ZEL_ITF_MEMBER)
    ZELISAXLexicalHandler_OPS(ZEL_ITF_MEMBER)
    ZELISAXEntityResolver_OPS(ZEL_ITF_MEMBER)
    ZELISAXErrorHandler_OPS(ZEL_ITF_MEMBER)

protected:
    ZELSAXRecorder() = default;
    ~ZELSAXRecorder() override = default;

private:
    HRESULT Record(std::string line);
    std::string Quote(const ZELUnicodeString& text) const;
    std::string Plain(const ZELUnicodeString& text) const;
};

// A client stream over fixed bytes: at most `chunk` bytes per Read; after `failAfter`
// bytes, Read fails with `failure`; with `overstate`, each Read claims that many bytes
// more than it wrote.
class ZELSAXTestStream : public ZELIXMLInputStream {
    ZEL_DECLARE_CLASS(ZELSAXTestStream)

public:
    static ZELVar<ZELSAXTestStream> Create(std::string bytes, uint32_t chunk, size_t failAfter = SIZE_MAX,
                                           HRESULT failure = E_FAIL, uint32_t overstate = 0);
    HRESULT Read(char* buffer, uint32_t size, uint32_t& bytesRead) override;

    uint64_t reads = 0;

protected:
    ZELSAXTestStream() = default;
    ~ZELSAXTestStream() override = default;

private:
    std::string bytes_;
    size_t offset_ = 0;
    uint32_t chunk_ = 1;
    size_t failAfter_ = SIZE_MAX;
    HRESULT failure_ = E_FAIL;
    uint32_t overstate_ = 0;
};

// Test conveniences.
std::string ZELSAXFixturePath(const std::string& name);  // absolute path of tests/fixtures/sax/<name>
std::string ZELSAXReadFixture(const std::string& name);  // its bytes
std::string ZELSAXLastError(HRESULT hr);                 // the last error's text for hr, or "<none>"
