// Shared helpers of the pull-parser tests.
#include "ZELPPTestSupport.h"

#include "ZELClassRegistry.h"
#include "ZELError.h"
#include "pp/ZELXMLPPFactoryImpl.h"
#include "sax/ZELSAXFactoryImpl.h"

namespace ZELPPTest {

ZELIXMLPPFactory2_var NewFactory()
{
    ZELIXMLPPFactory2_var factory;
    const HRESULT hr =
        ZELCreateInstance(CLSID_ZELXMLPPFactory, nullptr, 0, ZELIXMLPPFactory2::GetIID(), factory.OutPointer());
    EXPECT_EQ(hr, S_OK);
    return factory;
}

ZELIXMLSAX2Factory_var NewSAXFactory()
{
    ZELIXMLSAX2Factory_var factory;
    const HRESULT hr =
        ZELCreateInstance(CLSID_ZELSAX2Factory, nullptr, 0, ZELIXMLSAX2Factory::GetIID(), factory.OutPointer());
    EXPECT_EQ(hr, S_OK);
    return factory;
}

ZELListValZELUnicodeString List(const std::vector<std::string>& items)
{
    ZELListValZELUnicodeString list;
    for (const std::string& item : items) list.Append(ZELUnicodeString(item));
    return list;
}

ZELListValZELUnicodeString Names(const OptionItems& options)
{
    ZELListValZELUnicodeString list;
    for (const auto& option : options) list.Append(ZELUnicodeString(option.first));
    return list;
}

ZELListValZELUnicodeString Values(const OptionItems& options)
{
    ZELListValZELUnicodeString list;
    for (const auto& option : options) list.Append(ZELUnicodeString(option.second));
    return list;
}

std::string Bytes(const ZELXMLPPMemoryBuffer& buffer)
{
    const void* data = nullptr;
    size_t size = 0;
    buffer.GetBuffer(data, size);
    return data ? std::string(static_cast<const char*>(data), size) : std::string();
}

std::string LastError(HRESULT hr)
{
    ZELError* error = ZELError::ZELGetLastError(hr, nullptr);
    if (!error) return std::string();
    std::string text(error->GetMessageText().View());
    error->Release();
    return text;
}

std::string FixturePath(const std::string& name) { return std::string(ZEL_FIXTURES_DIR) + "/" + name; }

}  // namespace ZELPPTest
