// What the SAX wrapper tests share: the real toolkit's SAX factory and reader, a
// client content handler whose callbacks run a test's code, client objects (error
// handler, entity resolver, input stream) that remember what they were told, and
// scripted fakes of the SAX data objects. The client objects count themselves with
// the fakes, so the fixture checks that every one is released.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../dom/ZELDOMTestSupport.h"
#include "ZELError.h"
#include "ZELSAX.h"
#include "ZELSAXDbgAttributesImpl.h"
#include "ZELSAXDbgLocatorImpl.h"
#include "ZELStubFace.h"
#include "ZELXMLLoader.h"

ZEL_FAKE_INTERFACE(ZELISAXLocator)
ZEL_FAKE_INTERFACE(ZELISAXInputSource)
ZEL_STUB_INTERFACE(ZELISAXInputSource)
ZEL_STUB_INTERFACE(ZELISAXXMLReader)

using ZELSAXTest = ZELDOMTest;

inline std::string FixturePath(const std::string& name) { return std::string(ZEL_FIXTURES_DIR) + "/" + name; }

// The toolkit's own SAX factory (never the debug one).
inline ZELIXMLSAX2Factory_var RealSAXFactory()
{
    ZELIXMLSAX2Factory_var factory;
    EXPECT_EQ(ZELLoadSAXFactory(factory, ZELTraceChoice::Off), S_OK);
    return factory;
}

// The message of the last error recorded for `hr`, or "<none>".
inline std::string ZELSAXLastErrorText(HRESULT hr)
{
    const ZELVar<ZELError> error = ZELVar<ZELError>::Adopt(ZELError::ZELGetLastError(hr, nullptr));
    return error ? std::string(error->GetMessageText().View()) : "<none>";
}

// A real input source reading a fixture file.
inline ZELISAXInputSource_var RealFileSource(const std::string& fixture)
{
    ZELISAXInputSource_var source;
    EXPECT_EQ(RealSAXFactory()->CreateInputSourceFromFile(ZELUnicodeString(FixturePath(fixture).c_str()), "", source),
              S_OK);
    return source;
}

// A real input source reading `text`.
inline ZELISAXInputSource_var RealTextSource(const char* text)
{
    ZELISAXInputSource_var source;
    EXPECT_EQ(RealSAXFactory()->CreateInputSourceFromMemoryBuffer(text, "", source), S_OK);
    return source;
}

// Counts itself with the fakes.
class ZELCountedClient {
protected:
    ZELCountedClient() { ZELFakeDetail::CountConstruction(); }
    ~ZELCountedClient() { ZELFakeDetail::CountDestruction(); }
};

// A client content handler: StartElement and SetDocumentLocator run the test's code,
// every other event is accepted; StartElement answers `startElementAnswer` (a failure
// with the last error "the client refused").
class ZELClientContentHandler final : public ZELISAXContentHandler, ZELCountedClient {
public:
    static ZELVar<ZELClientContentHandler> New()
    {
        return ZELVar<ZELClientContentHandler>::Adopt(new ZELClientContentHandler);
    }

    std::function<void(const ZELUnicodeString& qualifiedName, const ZELISAXAttributes_var&)> onStartElement;
    std::function<void(const ZELISAXLocator_var&)> onLocator;
    HRESULT startElementAnswer = S_OK;

    HRESULT StartDocument() override { return S_OK; }
    HRESULT EndDocument() override { return S_OK; }
    HRESULT StartElement(const ZELUnicodeString&, const ZELUnicodeString&, const ZELUnicodeString& qualifiedName,
                         const ZELISAXAttributes_var& attributes) override
    {
        if (onStartElement) onStartElement(qualifiedName, attributes);
        if (FAILED(startElementAnswer)) return ZELFail(startElementAnswer, "the client refused");
        return startElementAnswer;
    }
    HRESULT EndElement(const ZELUnicodeString&, const ZELUnicodeString&, const ZELUnicodeString&) override
    {
        return S_OK;
    }
    HRESULT Characters(const ZELUnicodeString&) override { return S_OK; }
    HRESULT IgnorableWhiteSpace(const ZELUnicodeString&) override { return S_OK; }
    HRESULT ProcessingInstruction(const ZELUnicodeString&, const ZELUnicodeString&) override { return S_OK; }
    HRESULT SetDocumentLocator(const ZELISAXLocator_var& locator) override
    {
        if (onLocator) onLocator(locator);
        return S_OK;
    }
    HRESULT StartPrefixMapping(const ZELUnicodeString&, const ZELUnicodeString&) override { return S_OK; }
    HRESULT EndPrefixMapping(const ZELUnicodeString&) override { return S_OK; }
    HRESULT SkippedEntity(const ZELUnicodeString&) override { return S_OK; }

private:
    ZELClientContentHandler() = default;
    ~ZELClientContentHandler() override = default;
};

// Parses `source` with the real toolkit's reader, `handler` receiving the events.
inline HRESULT RealSAXParse(const ZELISAXInputSource_var& source, const ZELVar<ZELClientContentHandler>& handler)
{
    ZELISAXXMLReader_var reader;
    EXPECT_EQ(RealSAXFactory()->CreateXMLReader(reader), S_OK);
    EXPECT_EQ(reader->SetContentHandler(ZELISAXContentHandler_var(handler.GetPointer())), S_OK);
    const HRESULT hr = reader->Parse(source);
    reader->SetContentHandler(ZELISAXContentHandler_var());
    return hr;
}

// A client error handler: remembers each report ("fatal: <message>") and answers
// `answer`.
class ZELClientErrorHandler final : public ZELISAXErrorHandler, ZELCountedClient {
public:
    static ZELVar<ZELClientErrorHandler> New()
    {
        return ZELVar<ZELClientErrorHandler>::Adopt(new ZELClientErrorHandler);
    }

    HRESULT Error(ZELError* e) override { return Note("error", e); }
    HRESULT FatalError(ZELError* e) override { return Note("fatal", e); }
    HRESULT Warning(ZELError* e) override { return Note("warning", e); }

    std::vector<std::string> told;
    std::vector<const ZELError*> exceptions;
    HRESULT answer = S_OK;

private:
    ZELClientErrorHandler() = default;
    ~ZELClientErrorHandler() override = default;
    HRESULT Note(const char* kind, ZELError* e)
    {
        told.push_back(std::string(kind) + ": " + (e ? std::string(e->GetMessageText().View()) : "(none)"));
        exceptions.push_back(e);
        return answer;
    }
};

// A client entity resolver: remembers each system id asked for and answers `answer`
// with `source` (which may be null, a debug input source or any other).
class ZELClientResolver final : public ZELISAXEntityResolver, ZELCountedClient {
public:
    static ZELVar<ZELClientResolver> New() { return ZELVar<ZELClientResolver>::Adopt(new ZELClientResolver); }

    HRESULT ResolveEntity(const ZELUnicodeString& publicId, const ZELUnicodeString& systemId,
                          ZELISAXInputSource_var& out) override
    {
        asked.push_back(std::string(publicId.View()) + "|" + std::string(systemId.View()));
        if (FAILED(answer)) {
            if (!message.empty()) ZELError::ZELSetLastError(answer, ZELUnicodeString(message.c_str()));
            return answer;
        }
        out = source;
        return answer;
    }

    std::vector<std::string> asked;
    ZELISAXInputSource_var source;
    HRESULT answer = S_OK;
    std::string message;

private:
    ZELClientResolver() = default;
    ~ZELClientResolver() override = default;
};

// A client input stream over `text`, giving at most `chunk` bytes a read. It remembers
// each buffer it was handed; it may fail at one read (counted from 0), or report more
// bytes than it was asked for.
class ZELClientStream final : public ZELIXMLInputStream, ZELCountedClient {
public:
    static ZELVar<ZELClientStream> New(std::string text, size_t chunk)
    {
        ZELClientStream* stream = new ZELClientStream;
        stream->text_ = std::move(text);
        stream->chunk_ = chunk;
        return ZELVar<ZELClientStream>::Adopt(stream);
    }

    HRESULT Read(char* buffer, uint32_t size, uint32_t& bytesRead) override
    {
        reads.push_back({buffer, size});
        if (reads.size() - 1 == failAt) return ZELFail(failure, "the stream broke");
        const size_t count = std::min({chunk_, static_cast<size_t>(size), text_.size() - position_});
        std::memcpy(buffer, text_.data() + position_, count);
        position_ += count;
        bytesRead = static_cast<uint32_t>(count) + overReport;
        return S_OK;
    }

    struct Call {
        const char* buffer;
        uint32_t size;
    };
    std::vector<Call> reads;
    size_t failAt = static_cast<size_t>(-1);
    HRESULT failure = E_FAIL;
    uint32_t overReport = 0;

private:
    ZELClientStream() = default;
    ~ZELClientStream() override = default;
    std::string text_;
    size_t chunk_ = 0;
    size_t position_ = 0;
};

// A client handler of any of the four handler interfaces that take only strings and
// lists (content, DTD, declaration, lexical): it remembers the name of each callback
// it received, in order, and answers S_OK, or `failure` (with the last error
// `failureMessage`, none when it is empty) from the callback named `failOn`.
template <class... Ignored>
void ZELClientIgnore(const Ignored&...)
{
}

template <class Itf>
class ZELClientHandler;

class ZELClientLog : ZELCountedClient {
public:
    std::vector<std::string> told;
    std::string failOn;
    HRESULT failure = E_FAIL;
    std::string failureMessage = "the client refused";

protected:
    HRESULT Told(const char* operation)
    {
        told.push_back(operation);
        if (failOn != operation) return S_OK;
        if (failureMessage.empty()) return failure;
        return ZELFail(failure, ZELUnicodeString(failureMessage.c_str()));
    }
};

#define ZEL_CLIENT_OPERATION(Name, Params, Args) \
    HRESULT Name Params override                 \
    {                                            \
        ZELClientIgnore Args;                    \
        return Told(#Name);                      \
    }

#define ZEL_CLIENT_HANDLER(Itf)                                                                \
    template <>                                                                                \
    class ZELClientHandler<Itf> final : public Itf, public ZELClientLog {                      \
    public:                                                                                    \
        static ZELVar<ZELClientHandler> New() { return ZELVar<ZELClientHandler>::Adopt(new ZELClientHandler); } \
        /* Its own interface too, so that a reader can ask a property value for it. */         \
        using ZELBaseUnknown::QueryInterface;                                                  \
        HRESULT QueryInterface(const IID& iid, void** out) override                            \
        {                                                                                      \
            if (!out || iid != Itf::GetIID()) return ZELBaseUnknown::QueryInterface(iid, out); \
            AddRef();                                                                          \
            *out = static_cast<Itf*>(this);                                                    \
            return S_OK;                                                                       \
        }                                                                                      \
        Itf##_OPS(ZEL_CLIENT_OPERATION)                                                        \
                                                                                               \
    private:                                                                                   \
        ZELClientHandler() = default;                                                          \
        ~ZELClientHandler() override = default;                                                \
    };

ZEL_CLIENT_HANDLER(ZELISAXContentHandler)
ZEL_CLIENT_HANDLER(ZELISAXDTDHandler)
ZEL_CLIENT_HANDLER(ZELISAXDeclHandler)
ZEL_CLIENT_HANDLER(ZELISAXLexicalHandler)

// Wraps a new Client with `wrap` (silently, into a wrapper of class wrapperClass
// holding the only reference), gets it back through the wrapper's local interface Dbg
// (silently, the very object), and wraps null into null.
template <class Itf, class Dbg, class Client>
void ExpectWrapAndGetWrapped(HRESULT (*wrap)(const ZELVar<Itf>&, ZELVar<Itf>&), const char* wrapperClass)
{
    SCOPED_TRACE(wrapperClass);
    const auto client = Client::New();
    ZELVar<Itf> wrapped;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(wrap(As<Itf>(client), wrapped), S_OK); }), "");
    EXPECT_EQ(ClassOf(wrapped), wrapperClass);
    EXPECT_EQ(wrapped->GetImpl()->GetRefCountForTesting(), 1u);
    const ZELVar<Dbg> local(wrapped);
    ASSERT_TRUE(local);
    ZELVar<Itf> back;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(local->GetWrapped(back), S_OK); }), "");
    EXPECT_EQ(back, As<Itf>(client));
    EXPECT_EQ(wrap(ZELVar<Itf>(), wrapped), S_OK);
    EXPECT_FALSE(wrapped);
}

// The address of the real object behind a debug locator or attribute list that a
// debug content handler wrapper handed the client.
inline std::string RealLocatorOf(const ZELISAXLocator_var& debug)
{
    return P(static_cast<ZELSAXDbgLocatorImpl*>(debug.GetPointer())->Held());
}
inline std::string RealAttributesOf(const ZELISAXAttributes_var& debug)
{
    return P(static_cast<ZELSAXDbgAttributesImpl*>(debug.GetPointer())->Held());
}

// The client object through a handle of the interface it implements.
template <class Itf, class Client>
ZELVar<Itf> As(const ZELVar<Client>& client)
{
    return ZELVar<Itf>(static_cast<Itf*>(client.GetPointer()));
}


inline std::string ExpectedLongInput(unsigned index, const std::string& text)
{
    return ExpectedFolded(std::to_string(index) + "+ ", text, 4, "");
}

inline std::string ExpectedLongOutput(unsigned index, const std::string& text)
{
    return ExpectedFolded(std::to_string(index) + "* ", text, 4, "");
}

inline std::string ExpectedLongDump(const std::string& message)
{
    return ExpectedDumpFrame(ExpectedFolded("! ", message, 1, "!"));
}
