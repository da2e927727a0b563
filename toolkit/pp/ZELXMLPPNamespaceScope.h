// The namespace bindings in force where the streaming writer stands: prefix to URI,
// innermost first, with the implicit xml prefix and the empty default namespace at the
// bottom. Each element opens a level; closing it drops the bindings it made.
#pragma once

#include <cstddef>
#include <vector>

#include "ZELUnicodeString.h"

extern const char* const ZELXMLNamespaceURI;    // http://www.w3.org/XML/1998/namespace
extern const char* const ZELXMLNSNamespaceURI;  // http://www.w3.org/2000/xmlns/

class ZELXMLPPNamespaceScope {
public:
    ZELXMLPPNamespaceScope();

    // The URI `prefix` is bound to ("" for the empty prefix: the default namespace),
    // or null when the prefix is not bound.
    const ZELUnicodeString* Find(const ZELUnicodeString& prefix) const;

    void Open() { marks_.push_back(bindings_.size()); }
    void Bind(const ZELUnicodeString& prefix, const ZELUnicodeString& uri) { bindings_.push_back({prefix, uri}); }
    void Close();

private:
    struct Binding {
        ZELUnicodeString prefix;
        ZELUnicodeString uri;
    };
    std::vector<Binding> bindings_;
    std::vector<size_t> marks_;
};
