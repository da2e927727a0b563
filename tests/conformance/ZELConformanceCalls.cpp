// The DOM calls of the suite's vocabulary, each mapped to its operation on our
// interfaces.
//
// A call is an element named after the W3C method or attribute: <nodeName obj="n"
// var="name"/> reads Node.nodeName through ZELIDOMNode::GetNodeName. An attribute is
// set when the element carries value= and no var=. Several interfaces share a name
// (length, item, data, name, publicId, ...): the element's interface= picks one;
// without it the first candidate the object offers is taken.
//
// Where our interfaces return less than W3C DOM does, the call gives the test what the
// W3C method would have returned, from what the runner already holds:
//   appendChild, insertBefore   -> newChild     (ours return no node)
//   replaceChild, removeChild   -> oldChild
//   removeAttributeNode         -> oldAttr
//   setAttributeNode            -> the attribute of that name before the call, or null
// A null string argument is passed as the empty string (our strings have no null).
#include <map>
#include <string>
#include <vector>

#include "ZELConformanceInterpreter.h"

namespace {

using Handler = void (*)(const CallSite&);
using Offers = bool (*)(const Value&);

// One way to serve a call name: the interface it belongs to, a test for whether an object has that
// interface, and the body that makes the call. A name shared by several interfaces has several of
// these in a row, and DispatchDOMCall picks one.
struct Candidate {
    // The W3C name that interface= is compared with, such as "NodeList", not the name of our own
    // type. The comparison is with a std::string, so it is by text and case counts.
    const char* interface;
    // Asked only when interface= has not settled the choice. It must not change the object, since
    // candidates that are then passed over are asked too.
    Offers offers;
    // A plain function pointer, so a lambda stored here cannot capture anything. Whatever a body
    // needs must come through its CallSite, and its outcome goes back the same way because it
    // returns nothing.
    Handler run;
};

// Reduces the query to yes or no and keeps no handle. The body that is chosen asks for the
// interface again through Obj<Itf>, so choosing and calling stay independent.
template <class Itf>
bool OffersItf(const Value& v)
{
    return bool(Query<Itf>(v));
}
// A string value is no object and has no interface to query, so its kind decides. Only the
// DOMString candidate of "length" uses this.
bool OffersString(const Value& v) { return v.kind == Value::Kind::String; }

// Needed at each string argument because the ZELUnicodeString constructors that accept a
// std::string or a view are explicit. The const reference selects the view constructor, which
// receives the byte length with the text and does not look for a terminating NUL.
ZELUnicodeString U(const std::string& s) { return ZELUnicodeString(s); }

// For offsets, counts and list indexes, which our interfaces take as uint32_t. The cast wraps
// modulo 2^32: a test that writes -1 sends 4294967295, so a negative number arrives as a huge one
// and it is up to the operation to refuse it.
uint32_t Unsigned(const CallSite& c, const char* name) { return static_cast<uint32_t>(c.Int(name)); }

// Getter and setter bodies that recur.
#define ZEL_STRING_GETTER(Itf, Op)           \
    [](const CallSite& c) {                  \
        ZELUnicodeString s;                  \
        c.Check(c.Obj<Itf>()->Op(s));        \
        c.ResultString(s);                   \
    }
// One entry serves both directions of a writable attribute. The setter branch must return before
// the getter part, or a set would also read the value back and store a result that the test did
// not ask for.
#define ZEL_STRING_PROPERTY(Itf, Get, Set)                     \
    [](const CallSite& c) {                                    \
        if (c.IsSetter()) {                                    \
            c.Check(c.Obj<Itf>()->Set(U(c.Str("value"))));     \
            return;                                            \
        }                                                      \
        ZELUnicodeString s;                                    \
        c.Check(c.Obj<Itf>()->Get(s));                         \
        c.ResultString(s);                                     \
    }
// Out is pasted to _var to name the handle type, so it must be the bare interface name:
// ZELIDOMNode gives ZELIDOMNode_var. The handle starts empty, and if the operation leaves it so,
// the result handed on is a null object. It also fits operations without arguments that create
// something, such as CreateDocumentFragment.
#define ZEL_OBJECT_GETTER(Itf, Op, Out)      \
    [](const CallSite& c) {                  \
        Out##_var o;                         \
        c.Check(c.Obj<Itf>()->Op(o));        \
        c.ResultObject(o);                   \
    }
// The flag starts at 0, so it has a defined value even if the operation writes nothing. It is
// compared with 0 rather than passed on, which turns any non-zero ZELBoolean into a true bool.
#define ZEL_BOOL_GETTER(Itf, Op)                  \
    [](const CallSite& c) {                       \
        ZELBoolean b = 0;                         \
        c.Check(c.Obj<Itf>()->Op(b));             \
        c.Result(Value::Bool(b != 0));            \
    }
// Creation from one string argument.
#define ZEL_CREATE1(Op, Arg, Out)                                \
    [](const CallSite& c) {                                      \
        Out##_var o;                                             \
        c.Check(c.Obj<ZELIDOMDocument>()->Op(U(c.Str(Arg)), o)); \
        c.ResultObject(o);                                       \
    }
// For operations that take a namespace and a local name and give back one object. This covers
// removal as well as lookup: RemoveNamedItemNS has the same shape, and the node it removed becomes
// the result. Operations that take a qualified name need a body of their own.
#define ZEL_LOOKUP_NS(Itf, Op, Out)                                                        \
    [](const CallSite& c) {                                                                \
        Out##_var o;                                                                       \
        c.Check(c.Obj<Itf>()->Op(U(c.Str("namespaceURI")), U(c.Str("localName")), o));     \
        c.ResultObject(o);                                                                 \
    }

// The argument is the body to run, not a name. The same comma rule holds as for ZEL_ON.
#define ZEL_NODE(Name) Candidate{"Node", OffersItf<ZELIDOMNode>, Name}
// InterfaceName is the W3C name matched with interface=, and Itf is our type that the object is
// queried for; the two must describe the same interface. Body is a single macro argument, so a
// lambda written in place may have commas only inside parentheses. Something like "int a, b;" or a
// capture list with two entries would be split into extra arguments and not compile.
#define ZEL_ON(InterfaceName, Itf, Body) Candidate{InterfaceName, OffersItf<Itf>, Body}

// Gives the table from call name to candidates. It is built on the first call and lives until the
// program ends, so references and pointers into it stay valid for every later dispatch.
const std::map<std::string, std::vector<Candidate>>& Calls()
{
    // Each name may appear once. A map built from a list keeps the first entry of a key and drops
    // later ones without a word, so a further interface for an existing name belongs in that
    // name's list. Within a list the order matters when interface= is absent, and no list may be
    // empty, because DispatchDOMCall falls back on its first element.
    static const std::map<std::string, std::vector<Candidate>> calls = {
        // Node attributes.
        {"nodeName", {ZEL_NODE(ZEL_STRING_GETTER(ZELIDOMNode, GetNodeName))}},
        {"nodeValue", {ZEL_NODE(ZEL_STRING_PROPERTY(ZELIDOMNode, GetNodeValue, SetNodeValue))}},
        {"nodeType",
         {ZEL_NODE([](const CallSite& c) {
             // The variable must have exactly the type of the operation's out parameter, since a
             // non-const reference does not bind to another integer type.
             int32_t type = 0;
             c.Check(c.Obj<ZELIDOMNode>()->GetNodeType(type));
             c.Result(Value::Int(type));
         })}},
        {"parentNode", {ZEL_NODE(ZEL_OBJECT_GETTER(ZELIDOMNode, GetParentNode, ZELIDOMNode))}},
        {"childNodes", {ZEL_NODE(ZEL_OBJECT_GETTER(ZELIDOMNode, GetChildNodes, ZELIDOMNodeList))}},
        {"firstChild", {ZEL_NODE(ZEL_OBJECT_GETTER(ZELIDOMNode, GetFirstChild, ZELIDOMNode))}},
        {"lastChild", {ZEL_NODE(ZEL_OBJECT_GETTER(ZELIDOMNode, GetLastChild, ZELIDOMNode))}},
        {"previousSibling", {ZEL_NODE(ZEL_OBJECT_GETTER(ZELIDOMNode, GetPreviousSibling, ZELIDOMNode))}},
        {"nextSibling", {ZEL_NODE(ZEL_OBJECT_GETTER(ZELIDOMNode, GetNextSibling, ZELIDOMNode))}},
        {"attributes", {ZEL_NODE(ZEL_OBJECT_GETTER(ZELIDOMNode, GetAttributes, ZELIDOMNamedNodeMap))}},
        {"ownerDocument", {ZEL_NODE(ZEL_OBJECT_GETTER(ZELIDOMNode, GetOwnerDocument, ZELIDOMDocument))}},
        {"namespaceURI", {ZEL_NODE(ZEL_STRING_GETTER(ZELIDOMNode, GetNamespaceURI))}},
        {"prefix", {ZEL_NODE(ZEL_STRING_PROPERTY(ZELIDOMNode, GetPrefix, SetPrefix))}},
        {"localName", {ZEL_NODE(ZEL_STRING_GETTER(ZELIDOMNode, GetLocalName))}},
        // Node methods.
        {"insertBefore",
         {ZEL_NODE([](const CallSite& c) {
             // Fetched into a handle first because it is used twice, as argument and as result.
             // The result is therefore the very object the test passed in, whatever the insertion
             // did with it.
             ZELIDOMNode_var newChild = c.Node<ZELIDOMNode>("newChild");
             c.Check(c.Obj<ZELIDOMNode>()->InsertBefore(newChild, c.Node<ZELIDOMNode>("refChild")));
             c.ResultObject(newChild);
         })}},
        {"replaceChild",
         {ZEL_NODE([](const CallSite& c) {
             // Held by a handle of its own, so the node keeps a reference after the tree lets go
             // of it and can still be given to the test.
             ZELIDOMNode_var oldChild = c.Node<ZELIDOMNode>("oldChild");
             c.Check(c.Obj<ZELIDOMNode>()->ReplaceChild(c.Node<ZELIDOMNode>("newChild"), oldChild));
             c.ResultObject(oldChild);
         })}},
        {"removeChild",
         {ZEL_NODE([](const CallSite& c) {
             // As in replaceChild, this handle is taken before the call and keeps the removed node
             // alive until it is stored as the result.
             ZELIDOMNode_var oldChild = c.Node<ZELIDOMNode>("oldChild");
             c.Check(c.Obj<ZELIDOMNode>()->RemoveChild(oldChild));
             c.ResultObject(oldChild);
         })}},
        {"appendChild",
         {ZEL_NODE([](const CallSite& c) {
             ZELIDOMNode_var newChild = c.Node<ZELIDOMNode>("newChild");
             // The status goes to Check before any result is recorded, the order kept by the other
             // bodies too.
             c.Check(c.Obj<ZELIDOMNode>()->AppendChild(newChild));
             c.ResultObject(newChild);
         })}},
        {"hasChildNodes", {ZEL_NODE(ZEL_BOOL_GETTER(ZELIDOMNode, HasChildNodes))}},
        {"cloneNode",
         {ZEL_NODE([](const CallSite& c) {
             ZELIDOMNode_var clone;
             // The vocabulary has a bool and our interface a ZELBoolean, so deep is turned into 1
             // or 0 explicitly.
             c.Check(c.Obj<ZELIDOMNode>()->CloneNode(c.Bool("deep") ? 1 : 0, clone));
             c.ResultObject(clone);
         })}},
        {"normalize", {ZEL_NODE([](const CallSite& c) { c.Check(c.Obj<ZELIDOMNode>()->Normalize()); })}},
        {"isSupported",
         {ZEL_NODE([](const CallSite& c) {
             ZELBoolean supported = 0;
             // Both feature and version are read here without a test for their presence, unlike
             // hasFeature further down, which lets version be left out.
             c.Check(c.Obj<ZELIDOMNode>()->IsSupported(U(c.Str("feature")), U(c.Str("version")), supported));
             c.Result(Value::Bool(supported != 0));
         })}},
        {"hasAttributes", {ZEL_NODE(ZEL_BOOL_GETTER(ZELIDOMNode, HasAttributes))}},

        // Document.
        {"doctype", {ZEL_ON("Document", ZELIDOMDocument, ZEL_OBJECT_GETTER(ZELIDOMDocument, GetDocType, ZELIDOMDocumentType))}},
        {"implementation",
         {ZEL_ON("Document", ZELIDOMDocument,
                 ZEL_OBJECT_GETTER(ZELIDOMDocument, GetImplementation, ZELIDOMImplementation))}},
        {"documentElement",
         {ZEL_ON("Document", ZELIDOMDocument, ZEL_OBJECT_GETTER(ZELIDOMDocument, GetDocumentElement, ZELIDOMElement))}},
        {"createElement", {ZEL_ON("Document", ZELIDOMDocument, ZEL_CREATE1(CreateElement, "tagName", ZELIDOMElement))}},
        {"createDocumentFragment",
         {ZEL_ON("Document", ZELIDOMDocument,
                 ZEL_OBJECT_GETTER(ZELIDOMDocument, CreateDocumentFragment, ZELIDOMDocumentFragment))}},
        {"createTextNode", {ZEL_ON("Document", ZELIDOMDocument, ZEL_CREATE1(CreateTextNode, "data", ZELIDOMText))}},
        {"createComment", {ZEL_ON("Document", ZELIDOMDocument, ZEL_CREATE1(CreateComment, "data", ZELIDOMComment))}},
        {"createCDATASection",
         {ZEL_ON("Document", ZELIDOMDocument, ZEL_CREATE1(CreateCDATASection, "data", ZELIDOMCDATASection))}},
        {"createProcessingInstruction",
         {ZEL_ON("Document", ZELIDOMDocument, [](const CallSite& c) {
             ZELIDOMProcessingInstruction_var pi;
             // Two strings go in, so ZEL_CREATE1, which passes exactly one, does not fit.
             c.Check(c.Obj<ZELIDOMDocument>()->CreateProcessingInstruction(U(c.Str("target")), U(c.Str("data")), pi));
             c.ResultObject(pi);
         })}},
        {"createAttribute", {ZEL_ON("Document", ZELIDOMDocument, ZEL_CREATE1(CreateAttribute, "name", ZELIDOMAttr))}},
        {"createEntityReference",
         {ZEL_ON("Document", ZELIDOMDocument, ZEL_CREATE1(CreateEntityReference, "name", ZELIDOMEntityReference))}},
        {"getElementsByTagName",
         {ZEL_ON("Document", ZELIDOMDocument, ZEL_CREATE1(GetElementsByTagName, "tagname", ZELIDOMNodeList)),
          ZEL_ON("Element", ZELIDOMElement, [](const CallSite& c) {
              // Written out because ZEL_CREATE1 always calls on ZELIDOMDocument. The Document
              // candidate above can use that macro, although nothing is created, because the shape
              // is the same: one string in, one object out.
              ZELIDOMNodeList_var list;
              // The argument is spelled "tagname" in lower case, for Document and Element alike,
              // whereas createElement reads "tagName".
              c.Check(c.Obj<ZELIDOMElement>()->GetElementsByTagName(U(c.Str("tagname")), list));
              c.ResultObject(list);
          })}},
        {"importNode",
         {ZEL_ON("Document", ZELIDOMDocument, [](const CallSite& c) {
             ZELIDOMNode_var imported;
             const ZELBoolean deep = c.Bool("deep") ? 1 : 0;
             // The call is made on the receiving document; importedNode is the source. The result
             // is the separate out handle and not the argument, unlike appendChild, where the node
             // passed in is itself the result.
             c.Check(c.Obj<ZELIDOMDocument>()->ImportNode(c.Node<ZELIDOMNode>("importedNode"), deep, imported));
             c.ResultObject(imported);
         })}},
        {"createElementNS",
         {ZEL_ON("Document", ZELIDOMDocument, [](const CallSite& c) {
             ZELIDOMElement_var e;
             // Creation takes a qualified name, prefix included, while the lookups by namespace
             // take a localName. For p:a the first is "p:a" and the second "a".
             c.Check(c.Obj<ZELIDOMDocument>()->CreateElementNS(U(c.Str("namespaceURI")), U(c.Str("qualifiedName")), e));
             c.ResultObject(e);
         })}},
        {"createAttributeNS",
         {ZEL_ON("Document", ZELIDOMDocument, [](const CallSite& c) {
             ZELIDOMAttr_var a;
             c.Check(c.Obj<ZELIDOMDocument>()->CreateAttributeNS(U(c.Str("namespaceURI")), U(c.Str("qualifiedName")), a));
             c.ResultObject(a);
         })}},
        {"getElementsByTagNameNS",
         {ZEL_ON("Document", ZELIDOMDocument, ZEL_LOOKUP_NS(ZELIDOMDocument, GetElementsByTagNameNS, ZELIDOMNodeList)),
          ZEL_ON("Element", ZELIDOMElement, ZEL_LOOKUP_NS(ZELIDOMElement, GetElementsByTagNameNS, ZELIDOMNodeList))}},
        {"getElementById",
         {ZEL_ON("Document", ZELIDOMDocument, ZEL_CREATE1(GetElementById, "elementId", ZELIDOMElement))}},

        // Element.
        {"tagName", {ZEL_ON("Element", ZELIDOMElement, ZEL_STRING_GETTER(ZELIDOMElement, GetTagName))}},
        {"getAttribute",
         {ZEL_ON("Element", ZELIDOMElement, [](const CallSite& c) {
             ZELUnicodeString value;
             c.Check(c.Obj<ZELIDOMElement>()->GetAttribute(U(c.Str("name")), value));
             c.ResultString(value);
         })}},
        {"setAttribute",
         {ZEL_ON("Element", ZELIDOMElement, [](const CallSite& c) {
             // Here value= is an ordinary argument of a method, so IsSetter is not consulted. No
             // result is recorded, as the W3C method has none.
             c.Check(c.Obj<ZELIDOMElement>()->SetAttribute(U(c.Str("name")), U(c.Str("value"))));
         })}},
        {"removeAttribute",
         {ZEL_ON("Element", ZELIDOMElement,
                 [](const CallSite& c) { c.Check(c.Obj<ZELIDOMElement>()->RemoveAttribute(U(c.Str("name")))); })}},
        {"getAttributeNode",
         {ZEL_ON("Element", ZELIDOMElement, [](const CallSite& c) {
             ZELIDOMAttr_var a;
             c.Check(c.Obj<ZELIDOMElement>()->GetAttributeNode(U(c.Str("name")), a));
             c.ResultObject(a);
         })}},
        {"setAttributeNode",
         {ZEL_ON("Element", ZELIDOMElement, [](const CallSite& c) {
             // Kept in one handle because the lookup and the change must both reach the same
             // element.
             ZELIDOMElement_var element = c.Obj<ZELIDOMElement>();
             ZELIDOMAttr_var newAttr = c.Node<ZELIDOMAttr>("newAttr");
             // Ours returns nothing: the attribute it replaces is the one of the same
             // name now on the element.
             ZELIDOMAttr_var replaced;
             // With a null newAttr there is no name to look up, and dereferencing an empty handle
             // would abort the whole run. The lookup is skipped and the null still goes to
             // SetAttributeNode below, so that its own answer is what gets checked.
             if (newAttr) {
                 ZELUnicodeString name;
                 c.Check(newAttr->GetName(name));
                 // Must come before SetAttributeNode: afterwards the same name would find the new
                 // attribute. If the element holds id="1" and newAttr is another id, replaced
                 // holds the attribute with "1" here and is still that one at the end. With no id
                 // on the element it stays empty and the result is null.
                 c.Check(element->GetAttributeNode(name, replaced));
             }
             c.Check(element->SetAttributeNode(newAttr));
             c.ResultObject(replaced);
         })}},
        {"removeAttributeNode",
         {ZEL_ON("Element", ZELIDOMElement, [](const CallSite& c) {
             ZELIDOMAttr_var oldAttr = c.Node<ZELIDOMAttr>("oldAttr");
             // The handle above was taken first, so the attribute outlives its removal from the
             // element and can be returned.
             c.Check(c.Obj<ZELIDOMElement>()->RemoveAttributeNode(oldAttr));
             c.ResultObject(oldAttr);
         })}},
        {"getAttributeNS",
         {ZEL_ON("Element", ZELIDOMElement, [](const CallSite& c) {
             ZELUnicodeString value;
             c.Check(c.Obj<ZELIDOMElement>()->GetAttributeNS(U(c.Str("namespaceURI")), U(c.Str("localName")), value));
             c.ResultString(value);
         })}},
        {"setAttributeNS",
         {ZEL_ON("Element", ZELIDOMElement, [](const CallSite& c) {
             // Setting takes a qualifiedName, since it may have to make an attribute with a
             // prefix; the matching get, has and remove calls take a localName.
             c.Check(c.Obj<ZELIDOMElement>()->SetAttributeNS(U(c.Str("namespaceURI")), U(c.Str("qualifiedName")),
                                                             U(c.Str("value"))));
         })}},
        {"removeAttributeNS",
         {ZEL_ON("Element", ZELIDOMElement, [](const CallSite& c) {
             c.Check(c.Obj<ZELIDOMElement>()->RemoveAttributeNS(U(c.Str("namespaceURI")), U(c.Str("localName"))));
         })}},
        {"getAttributeNodeNS", {ZEL_ON("Element", ZELIDOMElement, ZEL_LOOKUP_NS(ZELIDOMElement, GetAttributeNodeNS, ZELIDOMAttr))}},
        {"setAttributeNodeNS",
         {ZEL_ON("Element", ZELIDOMElement, [](const CallSite& c) {
             ZELIDOMAttr_var replaced;
             // This operation hands back the replaced attribute itself, so there is no lookup
             // beforehand as in setAttributeNode.
             c.Check(c.Obj<ZELIDOMElement>()->SetAttributeNodeNS(c.Node<ZELIDOMAttr>("newAttr"), replaced));
             c.ResultObject(replaced);
         })}},
        {"hasAttribute",
         {ZEL_ON("Element", ZELIDOMElement, [](const CallSite& c) {
             ZELBoolean present = 0;
             // present is 0 before the call, so an operation that writes nothing reads as "not
             // there".
             c.Check(c.Obj<ZELIDOMElement>()->HasAttribute(U(c.Str("name")), present));
             c.Result(Value::Bool(present != 0));
         })}},
        {"hasAttributeNS",
         {ZEL_ON("Element", ZELIDOMElement, [](const CallSite& c) {
             ZELBoolean present = 0;
             c.Check(c.Obj<ZELIDOMElement>()->HasAttributeNS(U(c.Str("namespaceURI")), U(c.Str("localName")), present));
             c.Result(Value::Bool(present != 0));
         })}},

        // Attr.
        {"name",
         {ZEL_ON("Attr", ZELIDOMAttr, ZEL_STRING_GETTER(ZELIDOMAttr, GetName)),
          ZEL_ON("DocumentType", ZELIDOMDocumentType, ZEL_STRING_GETTER(ZELIDOMDocumentType, GetName))}},
        {"specified", {ZEL_ON("Attr", ZELIDOMAttr, ZEL_BOOL_GETTER(ZELIDOMAttr, GetSpecified))}},
        {"value", {ZEL_ON("Attr", ZELIDOMAttr, ZEL_STRING_PROPERTY(ZELIDOMAttr, GetValue, SetValue))}},
        {"ownerElement", {ZEL_ON("Attr", ZELIDOMAttr, ZEL_OBJECT_GETTER(ZELIDOMAttr, GetOwnerElement, ZELIDOMElement))}},

        // CharacterData, Text, ProcessingInstruction.
        {"data",
         {ZEL_ON("CharacterData", ZELIDOMCharacterData, ZEL_STRING_PROPERTY(ZELIDOMCharacterData, GetData, SetData)),
          ZEL_ON("ProcessingInstruction", ZELIDOMProcessingInstruction,
                 ZEL_STRING_PROPERTY(ZELIDOMProcessingInstruction, GetData, SetData))}},
        {"length",
         {ZEL_ON("NodeList", ZELIDOMNodeList,
                 [](const CallSite& c) {
                     // Unsigned here and for CharacterData but signed for NamedNodeMap below,
                     // following the out parameters of the three interfaces. This is why the three
                     // bodies are not one shared macro.
                     uint32_t length = 0;
                     c.Check(c.Obj<ZELIDOMNodeList>()->GetLength(length));
                     c.Result(Value::Int(length));
                 }),
          ZEL_ON("NamedNodeMap", ZELIDOMNamedNodeMap,
                 [](const CallSite& c) {
                     // Signed, to match the interface; its Item takes a signed index as well.
                     int32_t length = 0;
                     c.Check(c.Obj<ZELIDOMNamedNodeMap>()->GetLength(length));
                     c.Result(Value::Int(length));
                 }),
          ZEL_ON("CharacterData", ZELIDOMCharacterData,
                 [](const CallSite& c) {
                     uint32_t length = 0;
                     c.Check(c.Obj<ZELIDOMCharacterData>()->GetLength(length));
                     c.Result(Value::Int(length));
                 }),
          Candidate{"DOMString", OffersString,
                    [](const CallSite& c) { c.Result(Value::Int(Utf16Length(c.ObjValue().text))); }}}},
        {"substringData",
         {ZEL_ON("CharacterData", ZELIDOMCharacterData, [](const CallSite& c) {
             ZELUnicodeString data;
             // Offset and count pass through Unsigned, so a negative one becomes a very large
             // number and is not caught before the operation sees it.
             c.Check(c.Obj<ZELIDOMCharacterData>()->SubstringData(Unsigned(c, "offset"), Unsigned(c, "count"), data));
             c.ResultString(data);
         })}},
        {"appendData",
         {ZEL_ON("CharacterData", ZELIDOMCharacterData,
                 [](const CallSite& c) { c.Check(c.Obj<ZELIDOMCharacterData>()->AppendData(U(c.Str("arg")))); })}},
        {"insertData",
         {ZEL_ON("CharacterData", ZELIDOMCharacterData, [](const CallSite& c) {
             // The inserted text is named "arg", as in appendData and replaceData, and not "data",
             // which is the name the create calls use.
             c.Check(c.Obj<ZELIDOMCharacterData>()->InsertData(Unsigned(c, "offset"), U(c.Str("arg"))));
         })}},
        {"deleteData",
         {ZEL_ON("CharacterData", ZELIDOMCharacterData, [](const CallSite& c) {
             c.Check(c.Obj<ZELIDOMCharacterData>()->DeleteData(Unsigned(c, "offset"), Unsigned(c, "count")));
         })}},
        {"replaceData",
         {ZEL_ON("CharacterData", ZELIDOMCharacterData, [](const CallSite& c) {
             // offset and count describe the stretch to be replaced; the length of arg is
             // independent of them, so the data may grow or shrink.
             c.Check(c.Obj<ZELIDOMCharacterData>()->ReplaceData(Unsigned(c, "offset"), Unsigned(c, "count"),
                                                                 U(c.Str("arg"))));
         })}},
        {"splitText",
         {ZEL_ON("Text", ZELIDOMText, [](const CallSite& c) {
             ZELIDOMText_var newText;
             // In DOM the receiver keeps the text before the offset and the new node holds the
             // rest: "abcdef" split at 2 leaves "ab" and gives "cdef". The result is the new node,
             // not the receiver.
             c.Check(c.Obj<ZELIDOMText>()->SplitText(Unsigned(c, "offset"), newText));
             c.ResultObject(newText);
         })}},
        {"target",
         {ZEL_ON("ProcessingInstruction", ZELIDOMProcessingInstruction,
                 ZEL_STRING_GETTER(ZELIDOMProcessingInstruction, GetTarget))}},

        // DocumentType, Entity, Notation.
        {"entities",
         {ZEL_ON("DocumentType", ZELIDOMDocumentType,
                 ZEL_OBJECT_GETTER(ZELIDOMDocumentType, GetEntities, ZELIDOMNamedNodeMap))}},
        {"notations",
         {ZEL_ON("DocumentType", ZELIDOMDocumentType,
                 ZEL_OBJECT_GETTER(ZELIDOMDocumentType, GetNotations, ZELIDOMNamedNodeMap))}},
        {"internalSubset",
         {ZEL_ON("DocumentType", ZELIDOMDocumentType, ZEL_STRING_GETTER(ZELIDOMDocumentType, GetInternalSubset))}},
        {"publicId",
         {ZEL_ON("DocumentType", ZELIDOMDocumentType, ZEL_STRING_GETTER(ZELIDOMDocumentType, GetPublicId)),
          ZEL_ON("Entity", ZELIDOMEntity, ZEL_STRING_GETTER(ZELIDOMEntity, GetPublicId)),
          ZEL_ON("Notation", ZELIDOMNotation, ZEL_STRING_GETTER(ZELIDOMNotation, GetPublicId))}},
        {"systemId",
         {ZEL_ON("DocumentType", ZELIDOMDocumentType, ZEL_STRING_GETTER(ZELIDOMDocumentType, GetSystemId)),
          ZEL_ON("Entity", ZELIDOMEntity, ZEL_STRING_GETTER(ZELIDOMEntity, GetSystemId)),
          ZEL_ON("Notation", ZELIDOMNotation, ZEL_STRING_GETTER(ZELIDOMNotation, GetSystemId))}},
        {"notationName", {ZEL_ON("Entity", ZELIDOMEntity, ZEL_STRING_GETTER(ZELIDOMEntity, GetNotationName))}},

        // NodeList and NamedNodeMap.
        {"item",
         {ZEL_ON("NodeList", ZELIDOMNodeList,
                 [](const CallSite& c) {
                     ZELIDOMNode_var node;
                     // If the operation leaves node empty, as DOM wants for an index past the end,
                     // the test receives null.
                     c.Check(c.Obj<ZELIDOMNodeList>()->Item(Unsigned(c, "index"), node));
                     c.ResultObject(node);
                 }),
          ZEL_ON("NamedNodeMap", ZELIDOMNamedNodeMap, [](const CallSite& c) {
              ZELIDOMNode_var node;
              // This index is signed, so Unsigned is not used: -1 arrives as -1 here, while the
              // NodeList candidate above would pass 4294967295.
              c.Check(c.Obj<ZELIDOMNamedNodeMap>()->Item(static_cast<int32_t>(c.Int("index")), node));
              c.ResultObject(node);
          })}},
        {"getNamedItem",
         {ZEL_ON("NamedNodeMap", ZELIDOMNamedNodeMap, [](const CallSite& c) {
             ZELIDOMNode_var node;
             c.Check(c.Obj<ZELIDOMNamedNodeMap>()->GetNamedItem(U(c.Str("name")), node));
             c.ResultObject(node);
         })}},
        {"setNamedItem",
         {ZEL_ON("NamedNodeMap", ZELIDOMNamedNodeMap, [](const CallSite& c) {
             ZELIDOMNode_var replaced;
             // The node is called "arg" in the vocabulary. The one it displaces comes back through
             // the out parameter and is empty if the operation sets none.
             c.Check(c.Obj<ZELIDOMNamedNodeMap>()->SetNamedItem(c.Node<ZELIDOMNode>("arg"), replaced));
             c.ResultObject(replaced);
         })}},
        {"removeNamedItem",
         {ZEL_ON("NamedNodeMap", ZELIDOMNamedNodeMap, [](const CallSite& c) {
             ZELIDOMNode_var removed;
             // The out parameter delivers the removed node, so no handle has to be taken before
             // the call, as removeChild must do.
             c.Check(c.Obj<ZELIDOMNamedNodeMap>()->RemoveNamedItem(U(c.Str("name")), removed));
             c.ResultObject(removed);
         })}},
        {"getNamedItemNS",
         {ZEL_ON("NamedNodeMap", ZELIDOMNamedNodeMap, ZEL_LOOKUP_NS(ZELIDOMNamedNodeMap, GetNamedItemNS, ZELIDOMNode))}},
        {"setNamedItemNS",
         {ZEL_ON("NamedNodeMap", ZELIDOMNamedNodeMap, [](const CallSite& c) {
             ZELIDOMNode_var replaced;
             c.Check(c.Obj<ZELIDOMNamedNodeMap>()->SetNamedItemNS(c.Node<ZELIDOMNode>("arg"), replaced));
             c.ResultObject(replaced);
         })}},
        {"removeNamedItemNS",
         {ZEL_ON("NamedNodeMap", ZELIDOMNamedNodeMap,
                 ZEL_LOOKUP_NS(ZELIDOMNamedNodeMap, RemoveNamedItemNS, ZELIDOMNode))}},

        // DOMImplementation.
        {"hasFeature",
         {ZEL_ON("DOMImplementation", ZELIDOMImplementation, [](const CallSite& c) {
             ZELBoolean supported = 0;
             // version may be left out of the element. Str is asked for it only after Has has
             // found it, and a missing one is passed as an empty string.
             std::string version = c.Element().Has("version") ? c.Str("version") : "";
             c.Check(c.Obj<ZELIDOMImplementation>()->HasFeature(U(c.Str("feature")), U(version), supported));
             c.Result(Value::Bool(supported != 0));
         })}},
        {"createDocumentType",
         {ZEL_ON("DOMImplementation", ZELIDOMImplementation, [](const CallSite& c) {
             ZELIDOMDocumentType_var type;
             // All three arguments are strings; a null publicId or systemId reaches the operation
             // as an empty one.
             c.Check(c.Obj<ZELIDOMImplementation>()->CreateDocumentType(U(c.Str("qualifiedName")), U(c.Str("publicId")),
                                                                         U(c.Str("systemId")), type));
             c.ResultObject(type);
         })}},
        {"createDocument",
         {ZEL_ON("DOMImplementation", ZELIDOMImplementation, [](const CallSite& c) {
             ZELIDOMDocument_var document;
             // The doctype is an object argument and is passed as a handle, while the two names go
             // as strings.
             c.Check(c.Obj<ZELIDOMImplementation>()->CreateDocument(
                 U(c.Str("namespaceURI")), U(c.Str("qualifiedName")), c.Node<ZELIDOMDocumentType>("doctype"), document));
             c.ResultObject(document);
         })}},
    };
    return calls;
}

}  // namespace

// Runs the DOM call that the element names. It answers false only for a name that is not in the
// table, with nothing done, so the caller can try other meanings of the element. True means that a
// body was run, not that the DOM operation succeeded: its status went through CallSite::Check.
bool DispatchDOMCall(Interpreter& interpreter, const DescElement& element)
{
    const auto& calls = Calls();
    auto found = calls.find(element.name);
    if (found == calls.end()) return false;
    CallSite call(interpreter, element);
    const std::vector<Candidate>& candidates = found->second;
    // Points into the static table, so it owns nothing and cannot dangle.
    const Candidate* chosen = nullptr;
    // An explicit interface= wins without asking whether the object offers it; a mismatch is left
    // for the body to meet. If the text matches no candidate, chosen stays null and the choice by
    // object below takes over.
    if (const std::string* declared = element.Attribute("interface"))
        for (const Candidate& candidate : candidates)
            if (*declared == candidate.interface) chosen = &candidate;
    if (!chosen) {
        // Read only when it is needed for the choice. Take "length" without interface=: an object
        // that is neither a NodeList nor a NamedNodeMap but has CharacterData passes over the
        // first two and gets the third.
        const Value& object = call.ObjValue();
        // The test of chosen comes first, so the first candidate that fits is kept and no later
        // one is queried.
        for (const Candidate& candidate : candidates)
            if (!chosen && candidate.offers(object)) chosen = &candidate;
        // None offered: the first candidate reports the null or wrong object.
        if (!chosen) chosen = &candidates.front();
    }
    // chosen cannot be null here: one of the two searches set it, or the fallback took the first
    // of a list that has at least one element.
    chosen->run(call);
    return true;
}
