// Namespace bindings in scope, innermost first.
#include "ZELXMLPPNamespaceScope.h"

// Bindings form one stack, and marks_ records its size at each Open, so Close drops a level by
// cutting the stack back to that size.
const char* const ZELXMLNamespaceURI = "http://www.w3.org/XML/1998/namespace";
const char* const ZELXMLNSNamespaceURI = "http://www.w3.org/2000/xmlns/";

ZELXMLPPNamespaceScope::ZELXMLPPNamespaceScope()
{
    Bind("xml", ZELXMLNamespaceURI);
    Bind("", "");
}

const ZELUnicodeString* ZELXMLPPNamespaceScope::Find(const ZELUnicodeString& prefix) const
{
    // Searching from the end lets an inner binding of a prefix hide an outer one.
    for (size_t i = bindings_.size(); i-- > 0;)
        if (bindings_[i].prefix == prefix) return &bindings_[i].uri;
    return nullptr;
}

void ZELXMLPPNamespaceScope::Close()
{
    // A Close without an Open changes nothing, so the two bottom bindings stay.
    if (marks_.empty()) return;
    bindings_.resize(marks_.back());
    marks_.pop_back();
}
