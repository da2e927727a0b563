// The SAX attribute list's reads by index, by qualified name and by namespace name.
#include "ZELSAXAttributesImpl.h"

#include <string>

#include "ZELError.h"

ZEL_DEFINE_CLASS(ZELSAXAttributesImpl, ZELISAXAttributes::MetaObject(), "ZELnull")

namespace {

HRESULT NoSuchIndex(uint32_t index, uint32_t length)
{
    std::string text =
        "attribute index " + std::to_string(index) + " is out of range (" + std::to_string(length) + " attributes)";
    return ZELFail(E_INVALIDARG, ZELUnicodeString(text.data(), text.size()));
}

HRESULT NoSuchName(const ZELUnicodeString& namespaceUri, const ZELUnicodeString& name)
{
    std::string text = "no attribute ";
    if (!namespaceUri.IsEmpty()) text.append("{").append(namespaceUri.View()).append("}");
    text.append("'").append(name.View()).append("'");
    return ZELFail(E_INVALIDARG, ZELUnicodeString(text.data(), text.size()));
}

using Attribute = ZELSAXAttributesImpl::Attribute;

// Copies one field of the attribute found, or empties `out` and reports it missing.
template <class Missing>
HRESULT Give(const Attribute* found, ZELUnicodeString Attribute::*field, ZELUnicodeString& out, Missing missing)
{
    if (!found) {
        out = ZELUnicodeString();
        return missing();
    }
    out = found->*field;
    return S_OK;
}

}  // namespace

ZELSAXAttributesImpl::Attribute& ZELSAXAttributesImpl::Add()
{
    if (used_ == attributes_.size()) attributes_.emplace_back();
    return attributes_[used_++];
}

bool ZELSAXAttributesImpl::IsUnshared()
{
    AddRef();
    return Release() == 1;
}

const ZELSAXAttributesImpl::Attribute* ZELSAXAttributesImpl::At(uint32_t index) const
{
    return index < used_ ? &attributes_[index] : nullptr;
}

const ZELSAXAttributesImpl::Attribute* ZELSAXAttributesImpl::Find(const ZELUnicodeString& namespaceUri,
                                                                  const ZELUnicodeString& localName) const
{
    for (uint32_t i = 0; i < used_; ++i) {
        if (attributes_[i].localName == localName && attributes_[i].uri == namespaceUri) return &attributes_[i];
    }
    return nullptr;
}

const ZELSAXAttributesImpl::Attribute* ZELSAXAttributesImpl::Find(const ZELUnicodeString& qualifiedName) const
{
    for (uint32_t i = 0; i < used_; ++i) {
        if (attributes_[i].qualifiedName == qualifiedName) return &attributes_[i];
    }
    return nullptr;
}

HRESULT ZELSAXAttributesImpl::GetIndex(const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName,
                                       uint32_t& index)
{
    const Attribute* found = Find(namespaceUri, localName);
    index = found ? static_cast<uint32_t>(found - attributes_.data()) : UINT32_MAX;
    return found ? S_OK : NoSuchName(namespaceUri, localName);
}

HRESULT ZELSAXAttributesImpl::GetIndex(const ZELUnicodeString& qualifiedName, uint32_t& index)
{
    const Attribute* found = Find(qualifiedName);
    index = found ? static_cast<uint32_t>(found - attributes_.data()) : UINT32_MAX;
    return found ? S_OK : NoSuchName(ZELUnicodeString(), qualifiedName);
}

HRESULT ZELSAXAttributesImpl::GetLength(uint32_t& length)
{
    length = used_;
    return S_OK;
}

HRESULT ZELSAXAttributesImpl::GetLocalName(uint32_t index, ZELUnicodeString& localName)
{
    return Give(At(index), &Attribute::localName, localName, [&] { return NoSuchIndex(index, used_); });
}

HRESULT ZELSAXAttributesImpl::GetQName(uint32_t index, ZELUnicodeString& qualifiedName)
{
    return Give(At(index), &Attribute::qualifiedName, qualifiedName, [&] { return NoSuchIndex(index, used_); });
}

HRESULT ZELSAXAttributesImpl::GetType(const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName,
                                      ZELUnicodeString& type)
{
    return Give(Find(namespaceUri, localName), &Attribute::type, type,
                [&] { return NoSuchName(namespaceUri, localName); });
}

HRESULT ZELSAXAttributesImpl::GetType(const ZELUnicodeString& qualifiedName, ZELUnicodeString& type)
{
    return Give(Find(qualifiedName), &Attribute::type, type,
                [&] { return NoSuchName(ZELUnicodeString(), qualifiedName); });
}

HRESULT ZELSAXAttributesImpl::GetType(uint32_t index, ZELUnicodeString& type)
{
    return Give(At(index), &Attribute::type, type, [&] { return NoSuchIndex(index, used_); });
}

HRESULT ZELSAXAttributesImpl::GetURI(uint32_t index, ZELUnicodeString& namespaceUri)
{
    return Give(At(index), &Attribute::uri, namespaceUri, [&] { return NoSuchIndex(index, used_); });
}

HRESULT ZELSAXAttributesImpl::GetValue(const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName,
                                       ZELUnicodeString& value)
{
    return Give(Find(namespaceUri, localName), &Attribute::value, value,
                [&] { return NoSuchName(namespaceUri, localName); });
}

HRESULT ZELSAXAttributesImpl::GetValue(const ZELUnicodeString& qualifiedName, ZELUnicodeString& value)
{
    return Give(Find(qualifiedName), &Attribute::value, value,
                [&] { return NoSuchName(ZELUnicodeString(), qualifiedName); });
}

HRESULT ZELSAXAttributesImpl::GetValue(uint32_t index, ZELUnicodeString& value)
{
    return Give(At(index), &Attribute::value, value, [&] { return NoSuchIndex(index, used_); });
}
