// The attribute list a StartElement event carries.
//
// The list owns copies of every name and value, so a client may keep it (by holding a
// reference) for as long as it likes after the event. Indexes count from 0 in the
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

#include <vector>

#include "ZELClass.h"
#include "ZELSAX.h"

class ZELSAXAttributesImpl : public ZELISAXAttributes {
    ZEL_DECLARE_CLASS(ZELSAXAttributesImpl)

public:
    struct Attribute {
        ZELUnicodeString uri;
        ZELUnicodeString localName;
        ZELUnicodeString qualifiedName;
        ZELUnicodeString value;
        ZELUnicodeString type;
    };

    ZELSAXAttributesImpl() = default;

    // Filling, by the parser, before the list is handed out.
    void Clear() { used_ = 0; }
    Attribute& Add();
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
    ~ZELSAXAttributesImpl() override = default;

private:
    const Attribute* At(uint32_t index) const;
    const Attribute* Find(const ZELUnicodeString& namespaceUri, const ZELUnicodeString& localName) const;
    const Attribute* Find(const ZELUnicodeString& qualifiedName) const;

    // Entries past used_ keep their strings' storage for the next element.
    std::vector<Attribute> attributes_;
    uint32_t used_ = 0;
};
