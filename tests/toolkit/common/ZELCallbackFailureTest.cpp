// A client object that throws while libxml2 calls back (an error handler told of a
// problem, a stream asked for bytes) does not unwind through libxml2: the toolkit's
// guard stops it, the operation fails with E_OUTOFMEMORY and "out of memory" for an
// allocation failure, with a failure of its own for anything else, and the process
// goes on. (Running out of memory inside libxml2 is tried by zelxmltrace's tests, under
// a memory limit.)
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "../ZELParseModes.h"
#include "../ZELToolkitTestSupport.h"
#include "../xslt/ZELXSLTTestSupport.h"
#include "ZELClass.h"

namespace {

using namespace ZELParseModes;

void Throw(bool allocation)
{
    if (allocation) throw std::bad_alloc();
    throw std::runtime_error("the client broke");
}

class ThrowingHandler : public ZELISAXErrorHandler {
public:
    explicit ThrowingHandler(bool allocation) : allocation_(allocation) {}
    HRESULT Error(ZELError*) override { return Throw(allocation_), S_OK; }
    HRESULT FatalError(ZELError*) override { return Throw(allocation_), S_OK; }
    HRESULT Warning(ZELError*) override { return Throw(allocation_), S_OK; }

protected:
    ~ThrowingHandler() override = default;

private:
    bool allocation_;
};

// Hands out the start of a document, then throws.
class ThrowingStream : public ZELIXMLInputStream {
    ZEL_DECLARE_CLASS(ThrowingStream)

public:
    explicit ThrowingStream(bool allocation) : allocation_(allocation) {}
    HRESULT Read(char* buffer, uint32_t size, uint32_t& bytesRead) override
    {
        if (given_) Throw(allocation_);
        const std::string start = "<r><e a='1'>";
        bytesRead = static_cast<uint32_t>(std::min<size_t>(size, start.size()));
        start.copy(buffer, bytesRead);
        given_ = true;
        return S_OK;
    }

protected:
    ~ThrowingStream() override = default;

private:
    bool allocation_;
    bool given_ = false;
};
ZEL_DEFINE_CLASS(ThrowingStream, ZELIXMLInputStream::MetaObject(), "ZELnull")

ZELISAXInputSource_var StreamSource(bool allocation)
{
    ZELISAXInputSource_var source;
    const ZELIXMLInputStream_var stream = ZELIXMLInputStream_var::Adopt(new ThrowingStream(allocation));
    EXPECT_EQ(ZELXSLTTest::SaxFactory()->CreateInputSourceFromStream(stream, ZELUnicodeString(), source), S_OK);
    return source;
}

TEST(ZELCallbackFailure, AnErrorHandlerThatRunsOutOfMemoryFailsTheParse)
{
    for (const Mode mode : {Mode::Builder, Mode::SAX}) {
        SCOPED_TRACE(NameOf(mode));
        const Outcome outOfMemory = ParseText(mode, "<r><a></r>", {}, "doc.xml",
                                              ZELISAXErrorHandler_var::Adopt(new ThrowingHandler(true)));
        EXPECT_EQ(outOfMemory.hr, E_OUTOFMEMORY);
        EXPECT_EQ(outOfMemory.message, "out of memory");
        const Outcome broken = ParseText(mode, "<r><a></r>", {}, "doc.xml",
                                         ZELISAXErrorHandler_var::Adopt(new ThrowingHandler(false)));
        EXPECT_TRUE(FAILED(broken.hr));
        EXPECT_EQ(broken.message, "internal error");
    }
}

TEST(ZELCallbackFailure, AStreamThatRunsOutOfMemoryFailsEveryReader)
{
    for (const bool allocation : {true, false}) {
        SCOPED_TRACE(allocation ? "out of memory" : "another exception");
        const HRESULT expected = allocation ? E_OUTOFMEMORY : E_UNEXPECTED;
        const std::string message = allocation ? "out of memory" : "internal error";
        for (const Mode mode : kModes) {
            SCOPED_TRACE(NameOf(mode));
            const Outcome outcome = ParseSource(mode, StreamSource(allocation));
            EXPECT_EQ(outcome.hr, expected);
            EXPECT_NE(outcome.message.find(message), std::string::npos) << outcome.message;
        }
        const ZELXSLTTest::Outcome transformed =
            ZELXSLTTest::Transform(ZELXSLTTest::CompileFixture("identity.xsl"), StreamSource(allocation));
        EXPECT_EQ(transformed.hr, expected);
        EXPECT_EQ(transformed.output, "");
    }
}

}  // namespace
