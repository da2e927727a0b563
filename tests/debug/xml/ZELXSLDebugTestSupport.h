// What the debug XSLT tests share: the toolkit's own XSL factory and a debug factory
// over it, debug input sources over fixtures, the real transformer behind a debug one,
// a memory output source of the toolkit's pull-parser factory, lists as the trace
// shows them, and the dump of a message.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../sax/ZELSAXTestSupport.h"
#include "ZELComponent.h"
#include "ZELFactoryDebug.h"
#include "ZELPP.h"
#include "ZELSAXHandles.h"
#include "ZELXMLDbgXSLFactoryImpl.h"
#include "ZELXMLDbgXSLTransformerImpl.h"
#include "ZELXSLT.h"

extern "C" HRESULT ZELDllGetClassObject(const CLSID& clsid, const IID& iid, void** out);

namespace ZELXSLDebugTest {

// A new debug XSL factory from the module's class object; handed `real` unless it is
// null (then it has no real factory).
inline ZELIXMLXSLFactory_var DebugFactoryOver(const ZELBaseUnknown_var& real)
{
    IClassFactory* classObject = nullptr;
    EXPECT_EQ(ZELDllGetClassObject(CLSID_XSLT_DEBUG, IID_IClassFactory, reinterpret_cast<void**>(&classObject)), S_OK);
    ZELIXMLXSLFactoryDbg_var configure;
    EXPECT_EQ(classObject->CreateInstance(nullptr, IID_ZELIXMLXSLFactoryDbg, configure.OutPointer()), S_OK);
    classObject->Release();
    if (real) {
        EXPECT_EQ(configure->SetRealFactory(real), S_OK);
    }
    return ZELIXMLXSLFactory_var(configure);
}

// The real factory a debug factory holds (the face SetRealFactory asked for, a tie of
// its own).
inline ZELIXMLXSLFactory_var RealFactoryBehind(const ZELIXMLXSLFactory_var& debug)
{
    if (ClassOf(debug) != "ZELXMLDbgXSLFactoryImpl") {
        ADD_FAILURE() << "no debug factory: " << ClassOf(debug);
        return {};
    }
    return static_cast<const ZELXMLDbgXSLFactoryImpl*>(debug->GetImpl())->Held();
}

// The toolkit's own XSL factory.
inline ZELIXMLXSLFactory_var RealXSLFactory()
{
    ZELIXMLXSLFactory_var factory;
    EXPECT_EQ(ZELLoadXSLFactory(factory, ZELTraceChoice::Off), S_OK);
    return factory;
}

// A real input source over a fixture and the debug input source around it, as a debug
// SAX factory hands them out.
struct DebugSource {
    ZELISAXInputSource_var real;
    ZELISAXInputSource_var debug;

    explicit DebugSource(const std::string& fixture) : real(RealFileSource(fixture))
    {
        EXPECT_EQ(WrapInputSource(real, debug), S_OK);
    }
};

// The real transformer a debug transformer holds.
inline ZELIXMLXSLTransformer_var RealBehind(const ZELIXMLXSLTransformer_var& debug)
{
    if (ClassOf(debug) != "ZELXMLDbgXSLTransformerImpl") {
        ADD_FAILURE() << "no debug transformer: " << ClassOf(debug);
        return {};
    }
    return static_cast<const ZELXMLDbgXSLTransformerImpl*>(debug.GetPointer())->Held();
}

// A memory output source of the toolkit's pull-parser factory writing into `buffer`,
// which must outlive it.
inline ZELIXMLPPOutputSource_var MemoryOutput(ZELXMLPPMemoryBuffer& buffer)
{
    ZELIXMLPPFactory2_var factory;
    EXPECT_EQ(ZELLoadPPFactory(factory, ZELTraceChoice::Off), S_OK);
    ZELIXMLPPOutputSource_var output;
    EXPECT_EQ(factory->CreateOutputSourceFromMemoryBuffer(buffer, output), S_OK);
    return output;
}

inline std::string BufferText(const ZELXMLPPMemoryBuffer& buffer)
{
    const void* bytes = nullptr;
    size_t size = 0;
    buffer.GetBuffer(bytes, size);
    return bytes ? std::string(static_cast<const char*>(bytes), size) : std::string();
}

inline ZELListValZELUnicodeString ListOf(std::vector<const char*> items)
{
    ZELListValZELUnicodeString list;
    for (const char* item : items) list.Append(item);
    return list;
}

// A list as DescribeStringList shows it.
inline std::string ListText(const ZELListValZELUnicodeString& list)
{
    std::string text = "[";
    for (int i = 1; i <= list.Size(); ++i) text += std::string(i > 1 ? ", " : "") + "\"" + Text(list[i]) + "\"";
    return text + "]";
}

// The error dump of a message of one or more lines, each folded as the dump folds it.
inline std::string ExpectedDumpOf(const std::string& message)
{
    std::string body;
    for (size_t at = 0; at < message.size();) {
        const size_t end = std::min(message.find('\n', at), message.size());
        const std::string line = message.substr(at, end - at);
        if (!line.empty()) body += body.empty() ? ExpectedFolded("! ", line, 1, "!") : "! " + ExpectedFolded("", line, 1, "!");
        at = end + 1;
    }
    return ExpectedDumpFrame(body);
}

}  // namespace ZELXSLDebugTest
