// The toolkit's DOM interfaces: nodes of the twelve types, node lists, named node maps,
// the DOM implementation and the traversal cursors with their node filter.
//
// Each interface is described once as its list of operations in slot order (the first
// own operation is slot 17, after the 17 of ZELBaseUnknown; a derived interface carries
// on after its base). ZEL_DECLARE_INTERFACE turns the list into the abstract class, its
// handle <Itf>_var and its tie TIE_<Itf><Impl>; the identifiers and descriptors are in
// ZELDOM.cpp. Conventions of every operation:
//   - the result is an HRESULT, values come back through out-parameters;
//   - strings are ZELUnicodeString, handles <Itf>_var: in by const reference, out by
//     reference; booleans are the one-byte ZELBoolean;
//   - counts, offsets and masks are uint32_t, node type codes and named node map
//     lengths and indexes int32_t.
// Tree-changing node operations (InsertBefore, ReplaceChild, RemoveChild, AppendChild)
// return no node, and the namespace accessors follow GetOwnerDocument.
#pragma once

#include <cstdint>

#include "ZELDOMConstants.h"
#include "ZELInterface.h"
#include "ZELTypes.h"
#include "ZELUnicodeString.h"

// Declares the abstract DOM interfaces through which callers create, link, search and walk a
// document tree. The handles are declared first because the operation lists refer to each other in
// circles: a node returns its document, and a document creates nodes. Each _ALL list puts the
// base's operations before its own, so position fixes the slot: 17 base slots plus 25 node
// operations put an element's GetTagName at 42. Adding, removing or reordering a node operation
// therefore shifts slots in every interface derived from it. An implementation creates documents,
// documents create nodes, and the traversal interface creates cursors that carry a mask and
// filter.
ZEL_FORWARD_INTERFACE(ZELIDOMNode)
ZEL_FORWARD_INTERFACE(ZELIDOMDocument)
ZEL_FORWARD_INTERFACE(ZELIDOMDocumentTraversal)
ZEL_FORWARD_INTERFACE(ZELIDOMElement)
ZEL_FORWARD_INTERFACE(ZELIDOMAttr)
ZEL_FORWARD_INTERFACE(ZELIDOMCharacterData)
ZEL_FORWARD_INTERFACE(ZELIDOMText)
ZEL_FORWARD_INTERFACE(ZELIDOMCDATASection)
ZEL_FORWARD_INTERFACE(ZELIDOMComment)
ZEL_FORWARD_INTERFACE(ZELIDOMDocumentType)
ZEL_FORWARD_INTERFACE(ZELIDOMEntity)
ZEL_FORWARD_INTERFACE(ZELIDOMNotation)
ZEL_FORWARD_INTERFACE(ZELIDOMProcessingInstruction)
ZEL_FORWARD_INTERFACE(ZELIDOMEntityReference)
ZEL_FORWARD_INTERFACE(ZELIDOMDocumentFragment)
ZEL_FORWARD_INTERFACE(ZELIDOMNodeList)
ZEL_FORWARD_INTERFACE(ZELIDOMNamedNodeMap)
ZEL_FORWARD_INTERFACE(ZELIDOMImplementation)
ZEL_FORWARD_INTERFACE(ZELIDOMNodeIterator)
ZEL_FORWARD_INTERFACE(ZELIDOMTreeWalker)
ZEL_FORWARD_INTERFACE(ZELIDOMNodeFilter)

// Every DOM interface with its base, for code that treats them all alike (tables of
// identifiers, registration).
#define ZEL_DOM_INTERFACES(X)                                \
    X(ZELIDOMNode, ZELBaseUnknown)                           \
    X(ZELIDOMDocument, ZELIDOMNode)                          \
    X(ZELIDOMDocumentTraversal, ZELBaseUnknown)              \
    X(ZELIDOMElement, ZELIDOMNode)                           \
    X(ZELIDOMAttr, ZELIDOMNode)                              \
    X(ZELIDOMCharacterData, ZELIDOMNode)                     \
    X(ZELIDOMText, ZELIDOMCharacterData)                     \
    X(ZELIDOMCDATASection, ZELIDOMText)                      \
    X(ZELIDOMComment, ZELIDOMCharacterData)                  \
    X(ZELIDOMDocumentType, ZELIDOMNode)                      \
    X(ZELIDOMEntity, ZELIDOMNode)                            \
    X(ZELIDOMNotation, ZELIDOMNode)                          \
    X(ZELIDOMProcessingInstruction, ZELIDOMNode)             \
    X(ZELIDOMEntityReference, ZELIDOMNode)                   \
    X(ZELIDOMDocumentFragment, ZELIDOMNode)                  \
    X(ZELIDOMNodeList, ZELBaseUnknown)                       \
    X(ZELIDOMNamedNodeMap, ZELBaseUnknown)                   \
    X(ZELIDOMImplementation, ZELBaseUnknown)                 \
    X(ZELIDOMNodeIterator, ZELBaseUnknown)                   \
    X(ZELIDOMTreeWalker, ZELBaseUnknown)                     \
    X(ZELIDOMNodeFilter, ZELBaseUnknown)

// ---------------------------------------------------------------------------------
// Node: slots 17 to 41, shared by the twelve node interfaces.
#define ZELIDOMNode_OPS(X)                                                                          \
    X(GetNodeName, (ZELUnicodeString & name), (name))                                               \
    X(GetNodeValue, (ZELUnicodeString & value), (value))                                            \
    X(SetNodeValue, (const ZELUnicodeString& value), (value))                                       \
    X(GetNodeType, (int32_t & type), (type))                                                        \
    X(GetParentNode, (ZELIDOMNode_var & parent), (parent))                                          \
    X(GetChildNodes, (ZELIDOMNodeList_var & children), (children))                                  \
    X(GetFirstChild, (ZELIDOMNode_var & child), (child))                                            \
    X(GetLastChild, (ZELIDOMNode_var & child), (child))                                             \
    X(GetPreviousSibling, (ZELIDOMNode_var & sibling), (sibling))                                   \
    X(GetNextSibling, (ZELIDOMNode_var & sibling), (sibling))                                       \
    X(GetAttributes, (ZELIDOMNamedNodeMap_var & attributes), (attributes))                          \
    X(GetOwnerDocument, (ZELIDOMDocument_var & document), (document))                               \
    X(GetNamespaceURI, (ZELUnicodeString & namespaceURI), (namespaceURI))                           \
    X(GetPrefix, (ZELUnicodeString & prefix), (prefix))                                             \
    X(SetPrefix, (const ZELUnicodeString& prefix), (prefix))                                        \
    X(GetLocalName, (ZELUnicodeString & localName), (localName))                                    \
    X(InsertBefore, (const ZELIDOMNode_var& newChild, const ZELIDOMNode_var& refChild),             \
      (newChild, refChild))                                                                         \
    X(ReplaceChild, (const ZELIDOMNode_var& newChild, const ZELIDOMNode_var& oldChild),             \
      (newChild, oldChild))                                                                         \
    X(RemoveChild, (const ZELIDOMNode_var& oldChild), (oldChild))                                   \
    X(AppendChild, (const ZELIDOMNode_var& newChild), (newChild))                                   \
    X(HasChildNodes, (ZELBoolean & hasChildren), (hasChildren))                                     \
    X(CloneNode, (ZELBoolean deep, ZELIDOMNode_var& clone), (deep, clone))                          \
    X(Normalize, (), ())                                                                            \
    X(IsSupported, (const ZELUnicodeString& feature, const ZELUnicodeString& version,               \
                    ZELBoolean& supported),                                                         \
      (feature, version, supported))                                                                \
    X(HasAttributes, (ZELBoolean & hasAttributes), (hasAttributes))
#define ZELIDOMNode_ALL(X) ZELBaseUnknown_ALL(X) ZELIDOMNode_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIDOMNode, ZELBaseUnknown)

// ---------------------------------------------------------------------------------
// Collections.

// Node list: length and index unsigned.
#define ZELIDOMNodeList_OPS(X)                        \
    X(GetLength, (uint32_t & length), (length))       \
    X(Item, (uint32_t index, ZELIDOMNode_var& node), (index, node))
#define ZELIDOMNodeList_ALL(X) ZELBaseUnknown_ALL(X) ZELIDOMNodeList_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIDOMNodeList, ZELBaseUnknown)

// Named node map: length and index signed, unlike the node list's.
#define ZELIDOMNamedNodeMap_OPS(X)                                                                   \
    X(GetLength, (int32_t & length), (length))                                                       \
    X(GetNamedItem, (const ZELUnicodeString& name, ZELIDOMNode_var& node), (name, node))             \
    X(SetNamedItem, (const ZELIDOMNode_var& node, ZELIDOMNode_var& replaced), (node, replaced))      \
    X(RemoveNamedItem, (const ZELUnicodeString& name, ZELIDOMNode_var& removed), (name, removed))    \
    X(Item, (int32_t index, ZELIDOMNode_var& node), (index, node))                                   \
    X(GetNamedItemNS,                                                                                \
      (const ZELUnicodeString& namespaceURI, const ZELUnicodeString& localName, ZELIDOMNode_var& node), \
      (namespaceURI, localName, node))                                                               \
    X(SetNamedItemNS, (const ZELIDOMNode_var& node, ZELIDOMNode_var& replaced), (node, replaced))    \
    X(RemoveNamedItemNS,                                                                             \
      (const ZELUnicodeString& namespaceURI, const ZELUnicodeString& localName,                      \
       ZELIDOMNode_var& removed),                                                                    \
      (namespaceURI, localName, removed))
#define ZELIDOMNamedNodeMap_ALL(X) ZELBaseUnknown_ALL(X) ZELIDOMNamedNodeMap_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIDOMNamedNodeMap, ZELBaseUnknown)

// ---------------------------------------------------------------------------------
// Element and attribute: slots 42 onward.

// SetAttributeNode and RemoveAttributeNode return no node; SetAttributeNodeNS gives back
// the attribute it replaced.
#define ZELIDOMElement_OPS(X)                                                                       \
    X(GetTagName, (ZELUnicodeString & tagName), (tagName))                                          \
    X(GetAttribute, (const ZELUnicodeString& name, ZELUnicodeString& value), (name, value))         \
    X(SetAttribute, (const ZELUnicodeString& name, const ZELUnicodeString& value), (name, value))   \
    X(RemoveAttribute, (const ZELUnicodeString& name), (name))                                      \
    X(GetAttributeNode, (const ZELUnicodeString& name, ZELIDOMAttr_var& attribute), (name, attribute)) \
    X(SetAttributeNode, (const ZELIDOMAttr_var& attribute), (attribute))                            \
    X(RemoveAttributeNode, (const ZELIDOMAttr_var& attribute), (attribute))                         \
    X(GetElementsByTagName, (const ZELUnicodeString& name, ZELIDOMNodeList_var& elements),          \
      (name, elements))                                                                             \
    X(GetAttributeNS,                                                                               \
      (const ZELUnicodeString& namespaceURI, const ZELUnicodeString& localName,                     \
       ZELUnicodeString& value),                                                                    \
      (namespaceURI, localName, value))                                                             \
    X(SetAttributeNS,                                                                               \
      (const ZELUnicodeString& namespaceURI, const ZELUnicodeString& qualifiedName,                 \
       const ZELUnicodeString& value),                                                              \
      (namespaceURI, qualifiedName, value))                                                         \
    X(RemoveAttributeNS, (const ZELUnicodeString& namespaceURI, const ZELUnicodeString& localName), \
      (namespaceURI, localName))                                                                    \
    X(GetAttributeNodeNS,                                                                           \
      (const ZELUnicodeString& namespaceURI, const ZELUnicodeString& localName,                     \
       ZELIDOMAttr_var& attribute),                                                                 \
      (namespaceURI, localName, attribute))                                                         \
    X(SetAttributeNodeNS, (const ZELIDOMAttr_var& attribute, ZELIDOMAttr_var& replaced),            \
      (attribute, replaced))                                                                        \
    X(GetElementsByTagNameNS,                                                                       \
      (const ZELUnicodeString& namespaceURI, const ZELUnicodeString& localName,                     \
       ZELIDOMNodeList_var& elements),                                                              \
      (namespaceURI, localName, elements))                                                          \
    X(HasAttribute, (const ZELUnicodeString& name, ZELBoolean& present), (name, present))           \
    X(HasAttributeNS,                                                                               \
      (const ZELUnicodeString& namespaceURI, const ZELUnicodeString& localName, ZELBoolean& present), \
      (namespaceURI, localName, present))
#define ZELIDOMElement_ALL(X) ZELIDOMNode_ALL(X) ZELIDOMElement_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIDOMElement, ZELIDOMNode)

#define ZELIDOMAttr_OPS(X)                                \
    X(GetName, (ZELUnicodeString & name), (name))         \
    X(GetSpecified, (ZELBoolean & specified), (specified)) \
    X(GetValue, (ZELUnicodeString & value), (value))      \
    X(SetValue, (const ZELUnicodeString& value), (value)) \
    X(GetOwnerElement, (ZELIDOMElement_var & owner), (owner))
#define ZELIDOMAttr_ALL(X) ZELIDOMNode_ALL(X) ZELIDOMAttr_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIDOMAttr, ZELIDOMNode)

// ---------------------------------------------------------------------------------
// Character data family: slots 42 to 49, then SplitText at 50. Offsets, counts and the
// length count characters and are unsigned.
#define ZELIDOMCharacterData_OPS(X)                                                               \
    X(GetData, (ZELUnicodeString & data), (data))                                                 \
    X(SetData, (const ZELUnicodeString& data), (data))                                            \
    X(GetLength, (uint32_t & length), (length))                                                   \
    X(SubstringData, (uint32_t offset, uint32_t count, ZELUnicodeString& data), (offset, count, data)) \
    X(AppendData, (const ZELUnicodeString& text), (text))                                         \
    X(InsertData, (uint32_t offset, const ZELUnicodeString& text), (offset, text))                \
    X(DeleteData, (uint32_t offset, uint32_t count), (offset, count))                             \
    X(ReplaceData, (uint32_t offset, uint32_t count, const ZELUnicodeString& text), (offset, count, text))
#define ZELIDOMCharacterData_ALL(X) ZELIDOMNode_ALL(X) ZELIDOMCharacterData_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIDOMCharacterData, ZELIDOMNode)

#define ZELIDOMText_OPS(X) X(SplitText, (uint32_t offset, ZELIDOMText_var& newText), (offset, newText))
#define ZELIDOMText_ALL(X) ZELIDOMCharacterData_ALL(X) ZELIDOMText_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIDOMText, ZELIDOMCharacterData)

// A CDATA section is a text node under its own interface.
#define ZELIDOMCDATASection_OPS(X)
#define ZELIDOMCDATASection_ALL(X) ZELIDOMText_ALL(X) ZELIDOMCDATASection_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIDOMCDATASection, ZELIDOMText)

#define ZELIDOMComment_OPS(X)
#define ZELIDOMComment_ALL(X) ZELIDOMCharacterData_ALL(X) ZELIDOMComment_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIDOMComment, ZELIDOMCharacterData)

// ---------------------------------------------------------------------------------
// Declarations and the other node types: slots 42 onward.
#define ZELIDOMDocumentType_OPS(X)                                     \
    X(GetName, (ZELUnicodeString & name), (name))                      \
    X(GetEntities, (ZELIDOMNamedNodeMap_var & entities), (entities))   \
    X(GetNotations, (ZELIDOMNamedNodeMap_var & notations), (notations)) \
    X(GetPublicId, (ZELUnicodeString & publicId), (publicId))          \
    X(GetSystemId, (ZELUnicodeString & systemId), (systemId))          \
    X(GetInternalSubset, (ZELUnicodeString & internalSubset), (internalSubset))
#define ZELIDOMDocumentType_ALL(X) ZELIDOMNode_ALL(X) ZELIDOMDocumentType_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIDOMDocumentType, ZELIDOMNode)

#define ZELIDOMEntity_OPS(X)                                  \
    X(GetPublicId, (ZELUnicodeString & publicId), (publicId)) \
    X(GetSystemId, (ZELUnicodeString & systemId), (systemId)) \
    X(GetNotationName, (ZELUnicodeString & notationName), (notationName))
#define ZELIDOMEntity_ALL(X) ZELIDOMNode_ALL(X) ZELIDOMEntity_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIDOMEntity, ZELIDOMNode)

#define ZELIDOMNotation_OPS(X)                                \
    X(GetPublicId, (ZELUnicodeString & publicId), (publicId)) \
    X(GetSystemId, (ZELUnicodeString & systemId), (systemId))
#define ZELIDOMNotation_ALL(X) ZELIDOMNode_ALL(X) ZELIDOMNotation_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIDOMNotation, ZELIDOMNode)

#define ZELIDOMProcessingInstruction_OPS(X)         \
    X(GetTarget, (ZELUnicodeString & target), (target)) \
    X(GetData, (ZELUnicodeString & data), (data))   \
    X(SetData, (const ZELUnicodeString& data), (data))
#define ZELIDOMProcessingInstruction_ALL(X) ZELIDOMNode_ALL(X) ZELIDOMProcessingInstruction_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIDOMProcessingInstruction, ZELIDOMNode)

// Entity references and document fragments add nothing to the node; they exist so a
// node of that type can be asked for by its own interface.
#define ZELIDOMEntityReference_OPS(X)
#define ZELIDOMEntityReference_ALL(X) ZELIDOMNode_ALL(X) ZELIDOMEntityReference_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIDOMEntityReference, ZELIDOMNode)

#define ZELIDOMDocumentFragment_OPS(X)
#define ZELIDOMDocumentFragment_ALL(X) ZELIDOMNode_ALL(X) ZELIDOMDocumentFragment_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIDOMDocumentFragment, ZELIDOMNode)

// ---------------------------------------------------------------------------------
// DOM implementation: the document-independent services.
#define ZELIDOMImplementation_OPS(X)                                                               \
    X(HasFeature, (const ZELUnicodeString& feature, const ZELUnicodeString& version,               \
                   ZELBoolean& supported),                                                         \
      (feature, version, supported))                                                               \
    X(CreateDocumentType,                                                                          \
      (const ZELUnicodeString& qualifiedName, const ZELUnicodeString& publicId,                    \
       const ZELUnicodeString& systemId, ZELIDOMDocumentType_var& documentType),                   \
      (qualifiedName, publicId, systemId, documentType))                                           \
    X(CreateDocument,                                                                              \
      (const ZELUnicodeString& namespaceURI, const ZELUnicodeString& qualifiedName,                \
       const ZELIDOMDocumentType_var& documentType, ZELIDOMDocument_var& document),                \
      (namespaceURI, qualifiedName, documentType, document))
#define ZELIDOMImplementation_ALL(X) ZELBaseUnknown_ALL(X) ZELIDOMImplementation_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIDOMImplementation, ZELBaseUnknown)

// ---------------------------------------------------------------------------------
// Traversal.

// Implemented by the client: asked by a cursor about every candidate node; answers
// ZELDOM_FILTER_ACCEPT, _REJECT or _SKIP in `result`.
#define ZELIDOMNodeFilter_OPS(X) \
    X(AcceptNode, (const ZELIDOMNode_var& node, uint32_t& result), (node, result))
#define ZELIDOMNodeFilter_ALL(X) ZELBaseUnknown_ALL(X) ZELIDOMNodeFilter_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIDOMNodeFilter, ZELBaseUnknown)

// A flat walk in document order over the nodes that the mask and filter let through.
#define ZELIDOMNodeIterator_OPS(X)                                        \
    X(GetRoot, (ZELIDOMNode_var & root), (root))                          \
    X(GetWhatToShow, (uint32_t & whatToShow), (whatToShow))               \
    X(GetFilter, (ZELIDOMNodeFilter_var & filter), (filter))              \
    X(GetExpandEntityReferences, (ZELBoolean & expand), (expand))         \
    X(NextNode, (ZELIDOMNode_var & node), (node))                         \
    X(PreviousNode, (ZELIDOMNode_var & node), (node))                     \
    X(Detach, (), ())
#define ZELIDOMNodeIterator_ALL(X) ZELBaseUnknown_ALL(X) ZELIDOMNodeIterator_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIDOMNodeIterator, ZELBaseUnknown)

// A cursor that moves to parents, children and siblings; each move answers the node
// moved to, or null when there is none.
#define ZELIDOMTreeWalker_OPS(X)                                        \
    X(GetRoot, (ZELIDOMNode_var & root), (root))                        \
    X(GetWhatToShow, (uint32_t & whatToShow), (whatToShow))             \
    X(GetFilter, (ZELIDOMNodeFilter_var & filter), (filter))            \
    X(GetExpandEntityReferences, (ZELBoolean & expand), (expand))       \
    X(GetCurrentNode, (ZELIDOMNode_var & current), (current))           \
    X(SetCurrentNode, (const ZELIDOMNode_var& current), (current))      \
    X(ParentNode, (ZELIDOMNode_var & node), (node))                     \
    X(FirstChild, (ZELIDOMNode_var & node), (node))                     \
    X(LastChild, (ZELIDOMNode_var & node), (node))                      \
    X(PreviousSibling, (ZELIDOMNode_var & node), (node))                \
    X(NextSibling, (ZELIDOMNode_var & node), (node))                    \
    X(PreviousNode, (ZELIDOMNode_var & node), (node))                   \
    X(NextNode, (ZELIDOMNode_var & node), (node))
#define ZELIDOMTreeWalker_ALL(X) ZELBaseUnknown_ALL(X) ZELIDOMTreeWalker_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIDOMTreeWalker, ZELBaseUnknown)

// Offered by documents beside ZELIDOMDocument. The filter may be null.
#define ZELIDOMDocumentTraversal_OPS(X)                                                            \
    X(CreateNodeIterator,                                                                          \
      (const ZELIDOMNode_var& root, uint32_t whatToShow, const ZELIDOMNodeFilter_var& filter,      \
       ZELBoolean expandEntityReferences, ZELIDOMNodeIterator_var& iterator),                      \
      (root, whatToShow, filter, expandEntityReferences, iterator))                                \
    X(CreateTreeWalker,                                                                            \
      (const ZELIDOMNode_var& root, uint32_t whatToShow, const ZELIDOMNodeFilter_var& filter,      \
       ZELBoolean expandEntityReferences, ZELIDOMTreeWalker_var& walker),                          \
      (root, whatToShow, filter, expandEntityReferences, walker))
#define ZELIDOMDocumentTraversal_ALL(X) ZELBaseUnknown_ALL(X) ZELIDOMDocumentTraversal_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIDOMDocumentTraversal, ZELBaseUnknown)

// ---------------------------------------------------------------------------------
// Document: slots 42 to 58. ImportNode takes its deep flag by reference.
#define ZELIDOMDocument_OPS(X)                                                                     \
    X(GetDocType, (ZELIDOMDocumentType_var & documentType), (documentType))                        \
    X(GetImplementation, (ZELIDOMImplementation_var & implementation), (implementation))           \
    X(GetDocumentElement, (ZELIDOMElement_var & element), (element))                               \
    X(CreateElement, (const ZELUnicodeString& tagName, ZELIDOMElement_var& element), (tagName, element)) \
    X(CreateDocumentFragment, (ZELIDOMDocumentFragment_var & fragment), (fragment))                \
    X(CreateTextNode, (const ZELUnicodeString& data, ZELIDOMText_var& text), (data, text))         \
    X(CreateComment, (const ZELUnicodeString& data, ZELIDOMComment_var& comment), (data, comment)) \
    X(CreateCDATASection, (const ZELUnicodeString& data, ZELIDOMCDATASection_var& section),        \
      (data, section))                                                                             \
    X(CreateProcessingInstruction,                                                                 \
      (const ZELUnicodeString& target, const ZELUnicodeString& data,                               \
       ZELIDOMProcessingInstruction_var& instruction),                                             \
      (target, data, instruction))                                                                 \
    X(CreateAttribute, (const ZELUnicodeString& name, ZELIDOMAttr_var& attribute), (name, attribute)) \
    X(CreateEntityReference, (const ZELUnicodeString& name, ZELIDOMEntityReference_var& reference), \
      (name, reference))                                                                           \
    X(GetElementsByTagName, (const ZELUnicodeString& tagName, ZELIDOMNodeList_var& elements),      \
      (tagName, elements))                                                                         \
    X(ImportNode, (const ZELIDOMNode_var& node, const ZELBoolean& deep, ZELIDOMNode_var& imported), \
      (node, deep, imported))                                                                      \
    X(CreateElementNS,                                                                             \
      (const ZELUnicodeString& namespaceURI, const ZELUnicodeString& qualifiedName,                \
       ZELIDOMElement_var& element),                                                               \
      (namespaceURI, qualifiedName, element))                                                      \
    X(CreateAttributeNS,                                                                           \
      (const ZELUnicodeString& namespaceURI, const ZELUnicodeString& qualifiedName,                \
       ZELIDOMAttr_var& attribute),                                                                \
      (namespaceURI, qualifiedName, attribute))                                                    \
    X(GetElementsByTagNameNS,                                                                      \
      (const ZELUnicodeString& namespaceURI, const ZELUnicodeString& localName,                    \
       ZELIDOMNodeList_var& elements),                                                             \
      (namespaceURI, localName, elements))                                                         \
    X(GetElementById, (const ZELUnicodeString& elementId, ZELIDOMElement_var& element),            \
      (elementId, element))
#define ZELIDOMDocument_ALL(X) ZELIDOMNode_ALL(X) ZELIDOMDocument_OPS(X)
ZEL_DECLARE_INTERFACE(ZELIDOMDocument, ZELIDOMNode)
