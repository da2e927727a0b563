// The notation's public and system ids.
#include "ZELDOMNotationImpl.h"

#include <libxml/valid.h>

#include "ZELDOMTree.h"

// Both getters read straight from the xmlNotation behind the node.
ZEL_DEFINE_CLASS(ZELDOMNotationImpl, ZELIDOMNotation::MetaObject(), "ZELnull")

HRESULT ZELDOMNotationImpl::GetPublicId(ZELUnicodeString& publicId)
{
    // A missing id is null in libxml2 and comes back as an empty string.
    publicId = ZELDOMTree::Text(Notation()->PublicID);
    return S_OK;
}

HRESULT ZELDOMNotationImpl::GetSystemId(ZELUnicodeString& systemId)
{
    systemId = ZELDOMTree::Text(Notation()->SystemID);
    return S_OK;
}
