// The entity declaration's public id, system id and notation name.
#include "ZELDOMEntityImpl.h"

#include <libxml/entities.h>

#include "ZELDOMTree.h"

ZEL_DEFINE_CLASS(ZELDOMEntityImpl, ZELIDOMEntity::MetaObject(), "ZELnull")

namespace {

const xmlEntity* EntityOf(xmlNode* node) { return reinterpret_cast<const xmlEntity*>(node); }

}  // namespace

HRESULT ZELDOMEntityImpl::GetPublicId(ZELUnicodeString& publicId)
{
    publicId = ZELDOMTree::Text(EntityOf(Tree())->ExternalID);
    return S_OK;
}

HRESULT ZELDOMEntityImpl::GetSystemId(ZELUnicodeString& systemId)
{
    systemId = ZELDOMTree::Text(EntityOf(Tree())->SystemID);
    return S_OK;
}

HRESULT ZELDOMEntityImpl::GetNotationName(ZELUnicodeString& notationName)
{
    const xmlEntity* entity = EntityOf(Tree());
    // libxml2 keeps an unparsed entity's notation name where others keep their content.
    notationName = entity->etype == XML_EXTERNAL_GENERAL_UNPARSED_ENTITY ? ZELDOMTree::Text(entity->content)
                                                                         : ZELUnicodeString();
    return S_OK;
}
