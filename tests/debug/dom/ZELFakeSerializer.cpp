// A fake of the serialising builder for the node describer tests.
#include "ZELFakeSerializer.h"

#include "ZELComponent.h"
#include "ZELStubFace.h"

// While a ZELScopedFakeSerializer lives, creating the registered class yields a builder whose
// results come from that object's options. CreateFakeBuilder is a plain function with no context
// argument, so it and the builders find the object through the static `current`, and this class, a
// friend, reads its options and records into its private members. Each call here except the
// declaration of `current` dereferences it, so builders and their version objects must be used
// only while the scoped object exists.
class ZELFakeSerializerAccess {
public:
    static ZELScopedFakeSerializer* current;
    static ZELFakeSerializerOptions& Options() { return current->options_; }
    static void Created() { ++current->creations_; }
    static void Versioned(int32_t version) { current->versions_.push_back(version); }
    static std::string Written(const void* node, const std::string& optionText)
    {
        current->writes_.push_back(optionText);
        auto text = current->texts_.find(node);
        return text == current->texts_.end() ? current->options_.text : text->second;
    }
};

ZELScopedFakeSerializer* ZELFakeSerializerAccess::current = nullptr;

namespace {

std::string Joined(const ZELListValZELUnicodeString& list)
{
    std::string text;
    // The toolkit's lists count from 1. Items "a" and "b" give "a|b"; an empty list gives an empty
    // string.
    for (int i = 1; i <= list.Size(); ++i) text += (i > 1 ? "|" : "") + std::string(list[i].View());
    return text;
}

// Every operation but Write answers E_NOTIMPL.
class ZELFakeBuilderBase : public ZELIXMLDOMDocumentBuilder {
public:
    ZELIXMLDOMDocumentBuilder_OPS(ZEL_STUB_OPERATION)

protected:
    ~ZELFakeBuilderBase() override = default;
};

class ZELFakeBuilder final : public ZELFakeBuilderBase {
public:
    using ZELBaseUnknown::QueryInterface;
    HRESULT QueryInterface(const IID& iid, void** out) override
    {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid == IID_ZELIXMLMSVersion) {
            const HRESULT answer = ZELFakeSerializerAccess::Options().versionQuery;
            // Any code but S_OK, even another success code, goes back with the out pointer already
            // null.
            if (answer != S_OK) return answer;
            // The version is a separate object; the reference it is born with passes to the
            // caller, so there is no AddRef.
            ZELIXMLMSVersion* version = new Version;
            *out = version;
            return S_OK;
        }
        if (iid == IID_ZELIXMLDOMDocumentBuilder || iid == IID_IUnknown || iid == IID_IDispatch ||
            iid == IID_ZELBaseUnknown) {
            AddRef();
            *out = static_cast<ZELIXMLDOMDocumentBuilder*>(this);
            return S_OK;
        }
        return E_NOINTERFACE;
    }

    HRESULT Write(const ZELIDOMNode_var& node, ZELUnicodeString& text, const ZELListValZELUnicodeString& optionNames,
                  const ZELListValZELUnicodeString& optionValues) override
    {
        // Names a, b with values 1, 2 are recorded as "a|b=1|2", and two empty lists as "=".
        const std::string written = ZELFakeSerializerAccess::Written(
            static_cast<const void*>(node.GetPointer()), Joined(optionNames) + "=" + Joined(optionValues));
        // The text is set and the call recorded even when writeResult is a failure.
        text = ZELUnicodeString(std::string_view(written));
        return ZELFakeSerializerAccess::Options().writeResult;
    }
    using ZELFakeBuilderBase::Write;

private:
    class Version final : public ZELIXMLMSVersion {
    public:
        HRESULT SetVersion(int32_t version) override
        {
            ZELFakeSerializerAccess::Versioned(version);
            return S_OK;
        }

    private:
        ~Version() override = default;
    };

    ~ZELFakeBuilder() override = default;
};

HRESULT CreateFakeBuilder(const IID& iid, void** out)
{
    // Counted first, so creations that fail or yield nothing count too.
    ZELFakeSerializerAccess::Created();
    const ZELFakeSerializerOptions& options = ZELFakeSerializerAccess::Options();
    if (FAILED(options.createResult) || !options.yieldsBuilder) return options.createResult;
    ZELFakeBuilder* builder = new ZELFakeBuilder;
    const HRESULT hr = builder->QueryInterface(iid, out);
    // Drops the reference from `new`: after a successful builder query the caller's remains, after
    // a failed one the builder goes.
    builder->Release();
    return hr;
}

}  // namespace

ZELScopedFakeSerializer::ZELScopedFakeSerializer(const ZELFakeSerializerOptions& options) : options_(options)
{
    ZELFakeSerializerAccess::current = this;
    previous_ = ZELRegisterClass(CLSID_MSXML4_DOM, CreateFakeBuilder);
}

ZELScopedFakeSerializer::~ZELScopedFakeSerializer()
{
    // A null previous_ means no creator was registered before.
    if (previous_)
        ZELRegisterClass(CLSID_MSXML4_DOM, previous_);
    else
        ZELUnregisterClass(CLSID_MSXML4_DOM);
    ZELFakeSerializerAccess::current = nullptr;
}
