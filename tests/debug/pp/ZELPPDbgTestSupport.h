// What the pull-parser debug tests share: the toolkit's own pull-parser factory and
// its readers over texts, the debug factory made the way the loader makes it, a debug
// input source over a real one, and scripted fakes of a real reader (for what a real
// reader will not do on request: an unknown event code, no options, no subtree).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../sax/ZELSAXTestSupport.h"
#include "ZELComponent.h"
#include "ZELFactoryDebug.h"
#include "ZELPP.h"
#include "ZELPPHandles.h"
#include "ZELSAXHandles.h"

ZEL_FAKE_INTERFACE(ZELIXMLPPReader)

extern "C" HRESULT ZELDllGetClassObject(const CLSID& clsid, const IID& iid, void** out);

namespace ZELPPDbgTest {

const ZELListValZELUnicodeString kNoOptions;

// The toolkit's own pull-parser factory (never the debug one).
inline ZELIXMLPPFactory2_var RealPPFactory()
{
    ZELIXMLPPFactory2_var factory;
    EXPECT_EQ(ZELLoadPPFactory(factory, ZELTraceChoice::Off), S_OK);
    return factory;
}

// The debug factory of CLSID_DEBUG_PP from the module's class object, handed `real`
// as the loader hands it.
inline ZELIXMLPPFactory2_var DebugPPFactory(const ZELBaseUnknown_var& real)
{
    IClassFactory* classObject = nullptr;
    EXPECT_EQ(ZELDllGetClassObject(CLSID_DEBUG_PP, IID_IClassFactory, reinterpret_cast<void**>(&classObject)), S_OK);
    if (!classObject) return {};
    void* face = nullptr;
    EXPECT_EQ(classObject->CreateInstance(nullptr, IID_ZELIXMLPPFactory2Dbg, &face), S_OK);
    classObject->Release();
    const ZELIXMLPPFactory2Dbg_var debug = ZELIXMLPPFactory2Dbg_var::Adopt(static_cast<ZELIXMLPPFactory2Dbg*>(face));
    if (!debug) return {};
    EXPECT_EQ(debug->SetRealFactory(real), S_OK);
    return ZELIXMLPPFactory2_var(debug);
}

// A debug input source around `real`, as the debug SAX factory hands one out.
inline ZELISAXInputSource_var DebugSource(const ZELISAXInputSource_var& real)
{
    ZELISAXInputSource_var debug;
    EXPECT_EQ(WrapInputSource(real, debug), S_OK);
    return debug;
}

// A real reader of the toolkit over `text`.
inline ZELIXMLPPReader_var RealReader(const char* text)
{
    ZELIXMLPPReader_var reader;
    EXPECT_EQ(RealPPFactory()->CreateReader(RealTextSource(text), reader, kNoOptions, kNoOptions, nullptr), S_OK);
    return reader;
}

// Moves a real reader (untraced) to its n-th event after StartDocument.
inline void Advance(const ZELIXMLPPReader_var& real, int events)
{
    ZELXMLPPEvent event = ZELXMLPPEvents::None;
    for (int i = 0; i < events; ++i) ASSERT_EQ(real->Next(event), S_OK);
}

// The debug reader around `real`.
inline ZELIXMLPPReader_var DebugReader(const ZELIXMLPPReader_var& real)
{
    ZELIXMLPPReader_var debug;
    EXPECT_EQ(WrapPPReader(real, debug), S_OK);
    return debug;
}

inline std::string ReaderHeader(const std::string& operation, const std::string& receiver)
{
    return ExpectedHeader("ZELIXMLPPReader::" + operation, receiver);
}

inline std::string WriterHeader(const std::string& operation, const std::string& receiver)
{
    return ExpectedHeader("ZELIXMLPPWriter::" + operation, receiver);
}

inline std::string FactoryHeader(const std::string& operation, const std::string& receiver)
{
    return ExpectedHeader("ZELIXMLPPFactory::" + operation, receiver);
}

inline std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

inline std::string Bytes(const ZELXMLPPMemoryBuffer& buffer)
{
    const void* data = nullptr;
    size_t size = 0;
    buffer.GetBuffer(data, size);
    return data ? std::string(static_cast<const char*>(data), size) : std::string();
}

}  // namespace ZELPPDbgTest
