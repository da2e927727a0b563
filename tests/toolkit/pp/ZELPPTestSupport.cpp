// Shared helpers of the pull-parser tests.
#include "ZELPPTestSupport.h"

#include "ZELClassRegistry.h"
#include "ZELError.h"
#include "pp/ZELXMLPPFactoryImpl.h"
#include "sax/ZELSAXFactoryImpl.h"

namespace ZELPPTest {

namespace {

// Builds the object that the class registry holds for `clsid`, asking for the interface by
// `Itf::GetIID()`. A failed creation marks the test as failed but does not stop it: EXPECT_EQ
// carries on, and the holder is returned as it is.
template <class Itf>
ZELVar<Itf> FromRegistry(const CLSID& clsid)
{
    ZELVar<Itf> object;
    EXPECT_EQ(ZELCreateInstance(clsid, nullptr, 0, Itf::GetIID(), object.OutPointer()), S_OK);
    return object;
}

}  // namespace

ZELIXMLPPFactory2_var NewFactory() { return FromRegistry<ZELIXMLPPFactory2>(CLSID_ZELXMLPPFactory); }

ZELIXMLSAX2Factory_var NewSAXFactory() { return FromRegistry<ZELIXMLSAX2Factory>(CLSID_ZELSAX2Factory); }

ZELListValZELUnicodeString List(const std::vector<std::string>& items)
{
    ZELListValZELUnicodeString list;
    for (const std::string& item : items) list.Append(ZELUnicodeString(item));
    return list;
}

// Names and Values walk the same items in the same order, so entry i of one list belongs to entry
// i of the other. A repeated option stays repeated in both.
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

// Copies by the reported size, so NUL bytes survive. A null data pointer gives "", since
// std::string must not be built from null.
std::string Bytes(const ZELXMLPPMemoryBuffer& buffer)
{
    const void* data = nullptr;
    size_t size = 0;
    buffer.GetBuffer(data, size);
    return data ? std::string(static_cast<const char*>(data), size) : std::string();
}

std::string FixturePath(const std::string& name) { return std::string(ZEL_FIXTURES_DIR) + "/" + name; }

}  // namespace ZELPPTest

namespace ZELPPTest {

// Hands back CreateReader's result without checking it, so a test can expect a refusal; Reader is
// the variant that expects S_OK.
HRESULT TryReader(const std::string& xml, ZELIXMLPPReader_var& reader, const OptionItems& options,
                  const ZELISAXEntityResolver_var& resolver, const std::string& systemId)
{
    ZELISAXInputSource_var source;
    EXPECT_EQ(NewSAXFactory()->CreateInputSourceFromMemoryBuffer(ZELUnicodeString(xml), ZELUnicodeString(), source),
              S_OK);
    // An empty `systemId` leaves the source as it was created. It has to be set before
    // CreateReader receives the source.
    if (!systemId.empty()) source->SetSystemId(ZELUnicodeString(systemId));
    return NewFactory()->CreateReader(source, reader, Names(options), Values(options), resolver);
}

ZELIXMLPPReader_var Reader(const std::string& xml, const OptionItems& options,
                           const ZELISAXEntityResolver_var& resolver, const std::string& systemId)
{
    ZELIXMLPPReader_var reader;
    const HRESULT hr = TryReader(xml, reader, options, resolver, systemId);
    EXPECT_EQ(hr, S_OK) << LastError(hr);
    return reader;
}

ZELIXMLPPReader_var FileReader(const std::string& path, const OptionItems& options,
                               const ZELISAXEntityResolver_var& resolver)
{
    ZELISAXInputSource_var source;
    EXPECT_EQ(NewSAXFactory()->CreateInputSourceFromFile(ZELUnicodeString(path), ZELUnicodeString(), source), S_OK);
    ZELIXMLPPReader_var reader;
    const HRESULT hr = NewFactory()->CreateReader(source, reader, Names(options), Values(options), resolver);
    // The message is evaluated only when the check fails, so LastError is not called on success.
    EXPECT_EQ(hr, S_OK) << LastError(hr);
    return reader;
}

}  // namespace ZELPPTest
