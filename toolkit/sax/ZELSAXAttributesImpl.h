// The attribute list a StartElement event carries.
//
// A client may keep the list (by holding a reference) for as long as it likes after the
// event. Its names are libxml2's own interned names, held through a reference on the
// parser's dictionary of names (which never frees a name before the dictionary goes),
// so filling a list copies no name: only the values, which libxml2 keeps for the
// event alone, are copied into the list's own storage. Indexes count from 0 in the
// order the parser reports the attributes: namespace declarations first when they are
// listed, then the attributes as written, then those defaulted from the DTD.
//
// Every operation answers S_OK, or E_INVALIDARG (with a last error) for an index out of
// range or a name the list does not hold; the out value is then UINT32_MAX for an
// index, empty for a string. Types are those the DTD declares ("CDATA" when it declares
// none; enumerations are "NMTOKEN").
//
// A BOA class: the object is its own ZELISAXAttributes face, so one reference count
// tells whether anyone but the parser holds it (ZELSAXParse reuses an unheld list).
#pragma once

#include <libxml/xmlstring.h>
#include <libxml/dict.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "ZELClass.h"
#include "ZELSAX.h"

class ZELSAXAttributesImpl : public ZELISAXAttributes {
    ZEL_DECLARE_CLASS(ZELSAXAttributesImpl)

public:
    // One attribute's texts. Names are NUL-terminated interned names (Name()) or
    // constants, null for an empty one; the value is kept in the list's storage.
    struct Attribute {
        const xmlChar* uri;
        const xmlChar* localName;
        const xmlChar* prefix;          // of the qualified name: "prefix:qualifiedLocal", or
        const xmlChar* qualifiedLocal;  // qualifiedLocal alone when there is no prefix
        const ZELUnicodeString* type;
        size_t valueOffset;
        size_t valueSize;
    };

    ZELSAXAttributesImpl() = default;

    // Filling, by the parser, before the list is handed out: Begin with the dictionary
    // the event's names are interned in, then one Add per attribute, its names passed
    // through Name() (constants that live as long as the program need not be).
    // Inline: they run for every element and attribute of a parse.
    void Begin(xmlDictPtr names)
    {
        used_ = 0;
        valuesUsed_ = 0;
        if (names != names_ || ownNames_) Hold(names);
    }
    const xmlChar* Name(const xmlChar* name) { return ownNames_ ? OwnName(name) : name; }
    Attribute& Add(const xmlChar* value, size_t size)
    {
        if (used_ == room_ || valuesUsed_ + size > values_.size()) Grow(size);
        Attribute& added = attributes_[used_++];
        if (size) std::memcpy(values_.data() + valuesUsed_, value, size);
        added.valueOffset = valuesUsed_;
        added.valueSize = size;
        valuesUsed_ += size;
        return added;
    }
    // True when the parser's reference is the only one.
    bool IsUnshared();

    HRESULT GetIndex(const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName, uint32_t& index) override;
    HRESULT GetIndex(const ZELUnicodeString& qualifiedName, uint32_t& index) override;
    HRESULT GetLength(uint32_t& length) override;
    HRESULT GetLocalName(uint32_t index, ZELUnicodeString& localName) override;
    HRESULT GetQName(uint32_t index, ZELUnicodeString& qualifiedName) override;
    HRESULT GetType(const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName,
                    ZELUnicodeString& type) override;
    HRESULT GetType(const ZELUnicodeString& qualifiedName, ZELUnicodeString& type) override;
    HRESULT GetType(uint32_t index, ZELUnicodeString& type) override;
    HRESULT GetURI(uint32_t index, ZELUnicodeString& namespaceUri) override;
    HRESULT GetValue(const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName,
                     ZELUnicodeString& value) override;
    HRESULT GetValue(const ZELUnicodeString& qualifiedName, ZELUnicodeString& value) override;
    HRESULT GetValue(uint32_t index, ZELUnicodeString& value) override;

protected:
    ~ZELSAXAttributesImpl() override;

private:
    const Attribute* At(uint32_t index) const;
    const Attribute* Find(const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName) const;
    const Attribute* Find(const ZELUnicodeString& qualifiedName) const;
    std::string_view ValueOf(const Attribute& attribute) const;
    void Hold(xmlDictPtr names);
    const xmlChar* OwnName(const xmlChar* name);
    void Grow(size_t valueSize);

    // Entries past used_ are left for the next element.
    std::vector<Attribute> attributes_;
    uint32_t used_ = 0;
    uint32_t room_ = 0;  // attributes_.size()
    std::vector<char> values_;  // the values' bytes, one after the other
    size_t valuesUsed_ = 0;
    xmlDictPtr names_ = nullptr;  // referenced for as long as the list shows its names
    bool ownNames_ = false;       // names_ is the list's own: Name() interns in it
};
