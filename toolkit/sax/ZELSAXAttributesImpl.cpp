// The SAX attribute list's reads by index, by qualified name and by namespace name.
#include "ZELSAXAttributesImpl.h"

#include <algorithm>
#include <string>

#include "ZELError.h"

// Answers a client's questions about one start tag's attributes from records the parser filled
// beforehand. A read finds its record by position or by a linear search over names, and string
// reads usually end in Give, which sets the result or empties it and reports the failure. Names
// point into a dictionary on which the list holds a reference, and values are byte ranges of one
// buffer, so filling must settle the dictionary and reset the counts before it adds a record.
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
    // A lookup by qualified name passes an empty namespace, so its message shows just 'a:b', where
    // a lookup in namespace urn:a shows {urn:a}'b'.
    if (!namespaceUri.IsEmpty()) text.append("{").append(namespaceUri.View()).append("}");
    text.append("'").append(name.View()).append("'");
    return ZELFail(E_INVALIDARG, ZELUnicodeString(text.data(), text.size()));
}

using Attribute = ZELSAXAttributesImpl::Attribute;

// Null stands for an empty name in a record, and a string_view must not be built from a null
// pointer.
std::string_view View(const xmlChar* name)
{
    return name ? std::string_view(reinterpret_cast<const char*>(name)) : std::string_view();
}

// Sets `out` to the text, or empties it and reports it missing.
template <class Missing>
HRESULT Give(bool found, std::string_view text, ZELUnicodeString& out, Missing missing)
{
    // The flag decides, not the text: an attribute with an empty value succeeds, while a missing
    // one gives the same empty string with an error. The message is built only on this path.
    if (!found) {
        out = ZELUnicodeString();
        return missing();
    }
    out.BuildFromUTF8(text.data(), text.size());
    return S_OK;
}

bool SameQualifiedName(const Attribute& a, std::string_view name)
{
    const std::string_view local = View(a.qualifiedLocal);
    if (!a.prefix) return local == name;
    const std::string_view prefix = View(a.prefix);
    // The length test comes first and keeps the index and both substr calls within the name. For
    // prefix "xlink" and local part "href", only a name of 5 + 1 + 4 = 10 bytes is looked at
    // further.
    return name.size() == prefix.size() + 1 + local.size() && name.substr(0, prefix.size()) == prefix &&
           name[prefix.size()] == ':' && name.substr(prefix.size() + 1) == local;
}

}  // namespace

ZELSAXAttributesImpl::~ZELSAXAttributesImpl()
{
    // The list holds one reference whether the dictionary is the parser's or its own, so one call
    // balances both cases.
    if (names_) xmlDictFree(names_);
}

void ZELSAXAttributesImpl::Hold(xmlDictPtr names)
{
    if (!names && ownNames_) return;  // its own dictionary serves again
    // This may free the names that older records point to. Begin has already set the count to 0,
    // so no read reaches them.
    if (names_) xmlDictFree(names_);
    // Without the event's dictionary (libxml2 always has one), the names go into one of
    // the list's own.
    names_ = names;
    ownNames_ = !names;
    if (names) {
        xmlDictReference(names);
    } else {
        // If this fails, names_ is null and OwnName answers null for every name.
        names_ = xmlDictCreate();
    }
}

const xmlChar* ZELSAXAttributesImpl::OwnName(const xmlChar* name)
{
    if (!name) return name;
    return names_ ? xmlDictLookup(names_, name, -1) : nullptr;  // out of memory: the name is lost
}

void ZELSAXAttributesImpl::Grow(size_t valueSize)
{
    if (used_ == room_) {
        // The room goes 0, 8, 16, 32. Resizing can move the records, so a reference returned by
        // Add must not be used after the next Add.
        attributes_.resize(std::max<size_t>(2 * room_, 8));
        room_ = static_cast<uint32_t>(attributes_.size());
    }
    // Records keep offsets, not pointers, because this resize can move the bytes. With 266 bytes
    // of storage and 260 in use, a value of 20 needs 280, so the storage becomes max(532, 536) =
    // 536.
    if (valuesUsed_ + valueSize > values_.size())
        values_.resize(std::max(2 * values_.size(), valuesUsed_ + valueSize + 256));
}

std::string_view ZELSAXAttributesImpl::ValueOf(const Attribute& attribute) const
{
    return std::string_view(values_.data() + attribute.valueOffset, attribute.valueSize);
}

// The caller must hold a reference itself, or the Release here would drop the last one. The pair
// leaves the count unchanged, and Release's answer is that count.
bool ZELSAXAttributesImpl::IsUnshared()
{
    AddRef();
    return Release() == 1;
}

const ZELSAXAttributesImpl::Attribute* ZELSAXAttributesImpl::At(uint32_t index) const
{
    // The bound is used_, not the vector's size, as records past it may be left from earlier
    // elements.
    return index < used_ ? &attributes_[index] : nullptr;
}

const ZELSAXAttributesImpl::Attribute* ZELSAXAttributesImpl::Find(const ZELUnicodeString& namespaceUri,
                                                                  const ZELUnicodeString& localName) const
{
    for (uint32_t i = 0; i < used_; ++i) {
        const Attribute& a = attributes_[i];
        // An attribute without a namespace has a null uri, which matches an empty namespaceUri.
        if (View(a.localName) == localName.View() && View(a.uri) == namespaceUri.View()) return &a;
    }
    return nullptr;
}

const ZELSAXAttributesImpl::Attribute* ZELSAXAttributesImpl::Find(const ZELUnicodeString& qualifiedName) const
{
    for (uint32_t i = 0; i < used_; ++i) {
        if (SameQualifiedName(attributes_[i], qualifiedName.View())) return &attributes_[i];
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
    const Attribute* found = At(index);
    return Give(found, found ? View(found->localName) : std::string_view(), localName,
                [&] { return NoSuchIndex(index, used_); });
}

HRESULT ZELSAXAttributesImpl::GetQName(uint32_t index, ZELUnicodeString& qualifiedName)
{
    const Attribute* found = At(index);
    // Give takes a single piece of text, so only a prefixed name is joined here: "xml" and "lang"
    // become "xml:lang".
    if (!found || !found->prefix)
        return Give(found, found ? View(found->qualifiedLocal) : std::string_view(), qualifiedName,
                    [&] { return NoSuchIndex(index, used_); });
    qualifiedName.BuildFromUTF8(reinterpret_cast<const char*>(found->prefix), View(found->prefix).size());
    qualifiedName.Append(":", 1);
    const std::string_view local = View(found->qualifiedLocal);
    qualifiedName.Append(local.data(), local.size());
    return S_OK;
}

HRESULT ZELSAXAttributesImpl::GetType(const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName,
                                      ZELUnicodeString& type)
{
    const Attribute* found = Find(namespaceUri, localName);
    // Arguments are evaluated before Give tests the flag, so null has to be checked here too. Add
    // does not set the type, so whoever fills the record must.
    return Give(found, found ? found->type->View() : std::string_view(), type,
                [&] { return NoSuchName(namespaceUri, localName); });
}

HRESULT ZELSAXAttributesImpl::GetType(const ZELUnicodeString& qualifiedName, ZELUnicodeString& type)
{
    const Attribute* found = Find(qualifiedName);
    return Give(found, found ? found->type->View() : std::string_view(), type,
                [&] { return NoSuchName(ZELUnicodeString(), qualifiedName); });
}

HRESULT ZELSAXAttributesImpl::GetType(uint32_t index, ZELUnicodeString& type)
{
    const Attribute* found = At(index);
    return Give(found, found ? found->type->View() : std::string_view(), type,
                [&] { return NoSuchIndex(index, used_); });
}

HRESULT ZELSAXAttributesImpl::GetURI(uint32_t index, ZELUnicodeString& namespaceUri)
{
    const Attribute* found = At(index);
    // An attribute in no namespace gives an empty string with S_OK, not an error.
    return Give(found, found ? View(found->uri) : std::string_view(), namespaceUri,
                [&] { return NoSuchIndex(index, used_); });
}

HRESULT ZELSAXAttributesImpl::GetValue(const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName,
                                       ZELUnicodeString& value)
{
    const Attribute* found = Find(namespaceUri, localName);
    return Give(found, found ? ValueOf(*found) : std::string_view(), value,
                [&] { return NoSuchName(namespaceUri, localName); });
}

HRESULT ZELSAXAttributesImpl::GetValue(const ZELUnicodeString& qualifiedName, ZELUnicodeString& value)
{
    const Attribute* found = Find(qualifiedName);
    return Give(found, found ? ValueOf(*found) : std::string_view(), value,
                [&] { return NoSuchName(ZELUnicodeString(), qualifiedName); });
}

HRESULT ZELSAXAttributesImpl::GetValue(uint32_t index, ZELUnicodeString& value)
{
    const Attribute* found = At(index);
    return Give(found, found ? ValueOf(*found) : std::string_view(), value,
                [&] { return NoSuchIndex(index, used_); });
}
