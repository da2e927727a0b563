// Scripted fakes of the toolkit's DOM and XPath interfaces (ZELScriptedFake.h), and the
// usual ways of making a fake real node.
#pragma once

#include <cstdint>

#include "ZELDOM.h"
#include "ZELScriptedFake.h"
#include "ZELXPath.h"

ZEL_FAKE_INTERFACE(ZELIDOMNode)
ZEL_FAKE_INTERFACE(ZELIDOMElement)
ZEL_FAKE_INTERFACE(ZELIDOMAttr)
ZEL_FAKE_INTERFACE(ZELIDOMCharacterData)
ZEL_FAKE_INTERFACE(ZELIDOMText)
ZEL_FAKE_INTERFACE(ZELIDOMCDATASection)
ZEL_FAKE_INTERFACE(ZELIDOMComment)
ZEL_FAKE_INTERFACE(ZELIDOMEntityReference)
ZEL_FAKE_INTERFACE(ZELIDOMEntity)
ZEL_FAKE_INTERFACE(ZELIDOMProcessingInstruction)
ZEL_FAKE_INTERFACE(ZELIDOMDocument)
ZEL_FAKE_INTERFACE(ZELIDOMDocumentType)
ZEL_FAKE_INTERFACE(ZELIDOMDocumentFragment)
ZEL_FAKE_INTERFACE(ZELIDOMNotation)
ZEL_FAKE_INTERFACE(ZELIDOMNodeList)
ZEL_FAKE_INTERFACE(ZELIDOMNamedNodeMap)
ZEL_FAKE_INTERFACE(ZELIDOMDocumentTraversal)
ZEL_FAKE_INTERFACE(ZELIDOMNodeFilter)
ZEL_FAKE_INTERFACE(ZELIXMLXPathFactory)
ZEL_FAKE_INTERFACE(ZELIXMLXPathExpression)

template <class Itf>
using ZELFakeVar = ZELVar<ZELFake<Itf>>;

// A fake real node offering Itf (and the interfaces it derives from) whose GetNodeType
// answers `type`.
template <class Itf>
ZELFakeVar<Itf> NewFakeNode(int32_t type)
{
    ZELFakeVar<Itf> node = ZELFake<Itf>::New();
    node->On("GetNodeType").Number(type);
    return node;
}

// The fake seen as a plain node, the way describers and the debug layer see it.
template <class Itf>
ZELIDOMNode_var AsNode(const ZELFakeVar<Itf>& fake)
{
    return ZELIDOMNode_var(static_cast<ZELIDOMNode*>(static_cast<Itf*>(fake.GetPointer())));
}

// The fake through its own interface's handle.
template <class Itf>
ZELVar<Itf> FaceOf(const ZELFakeVar<Itf>& fake)
{
    return ZELVar<Itf>(static_cast<Itf*>(fake.GetPointer()));
}
