// Everything a client can read of a document, as one text, with the DOM's agreements checked.
#include "ZELFuzzDOMTranscript.h"

#include <utility>

#include "ZELDOMConstants.h"
#include "ZELFuzzSupport.h"

namespace {

// Escapes line feeds so that a value cannot break a transcript line in two. Backslashes are
// doubled, which keeps a real line feed apart from a backslash followed by the letter n in the
// document's own text.
std::string Shown(const ZELUnicodeString& text)
{
    std::string out;
    for (char c : text.View()) {
        if (c == '\n') out += "\\n";
        else if (c == '\\') out += "\\\\";
        else out += c;
    }
    return out;
}

// "hr=0x..." for a failure, nothing for S_OK, so a transcript also shows what failed.
std::string Outcome(HRESULT hr) { return hr == S_OK ? std::string() : " hr=" + ZELFuzzHex(hr); }

// The pointer serves only for comparison and owns nothing. It keeps naming one node only while
// something holds that node, which is what tree_ and held_ are for.
const void* Identity(const ZELIDOMNode_var& node) { return ZELFuzzRealNode(node).GetPointer(); }

bool Same(const ZELIDOMNode_var& a, const ZELIDOMNode_var& b) { return Identity(a) == Identity(b); }

// Moves `cursor` forward to its end and checks that it showed `expected` from `start`
// on, in order; gives what it showed.
template <class Cursor>
std::vector<ZELIDOMNode_var> Forward(const Cursor& cursor, const std::vector<const void*>& expected, size_t start,
                                     const std::string& what)
{
    // The loop ends on a null node or on a failure alike. A failure partway therefore shows up as
    // a wrong count.
    std::vector<ZELIDOMNode_var> shown;
    for (ZELIDOMNode_var node; SUCCEEDED(cursor->NextNode(node)) && node;) shown.push_back(node);
    // With five expected nodes and start 1 the cursor must show four, and shown[0] is compared
    // with expected[1]. The count is settled before the loop, which relies on it to index
    // expected.
    ZELFuzzCheck(shown.size() + start == expected.size(), (what + " shows the tree through its mask").c_str(),
                 std::to_string(shown.size()) + " against " + std::to_string(expected.size() - start));
    for (size_t i = 0; i < shown.size(); ++i)
        ZELFuzzCheck(Identity(shown[i]) == expected[i + start], (what + " goes in document order").c_str(),
                     std::to_string(i));
    return shown;
}

}  // namespace

ZELFuzzDOMTranscript::ZELFuzzDOMTranscript(uint32_t whatToShow, bool expandEntityReferences)
    : whatToShow_(whatToShow), expand_(expandEntityReferences)
{
}

// Two spaces for each level, so a line at depth 3 starts with six.
void ZELFuzzDOMTranscript::Line(int depth, const std::string& text)
{
    text_.append(static_cast<size_t>(depth) * 2, ' ');
    text_ += text;
    text_ += '\n';
}

std::string ZELFuzzDOMTranscript::Of(const ZELIDOMDocument_var& document)
{
    // Starting from empty members lets one object transcribe several documents in turn.
    text_.clear();
    tree_.clear();
    held_.clear();
    // The tree walk must come first: it fills tree_, which the two readers below take as the truth
    // that collections and cursors are compared with.
    WalkTree(ZELIDOMNode_var(document), false, 0);
    ReadCollections(document);
    ReadCursors(document);
    // Lets go of the nodes before returning, so the transcript object keeps no part of the
    // document alive between calls.
    tree_.clear();
    held_.clear();
    return std::move(text_);
}

void ZELFuzzDOMTranscript::Describe(const ZELIDOMNode_var& node, int depth)
{
    int32_t type = 0;
    ZELUnicodeString name, value, uri, prefix, local;
    ZELBoolean children = false, attributes = false;
    std::string line = "node";
    line += Outcome(node->GetNodeType(type)) + " type=" + std::to_string(type);
    line += Outcome(node->GetNodeName(name)) + " name=" + Shown(name);
    line += Outcome(node->GetNodeValue(value)) + " value=" + Shown(value);
    line += Outcome(node->GetNamespaceURI(uri)) + " ns=" + Shown(uri);
    line += Outcome(node->GetPrefix(prefix)) + " prefix=" + Shown(prefix);
    line += Outcome(node->GetLocalName(local)) + " local=" + Shown(local);
    line += Outcome(node->HasChildNodes(children)) + (children ? " children" : "");
    line += Outcome(node->HasAttributes(attributes)) + (attributes ? " attributes" : "");
    ZELIDOMDocument_var owner;
    line += Outcome(node->GetOwnerDocument(owner)) + (owner ? " owned" : " unowned");
    // Written before the checks below, which also pass the line along as their detail.
    Line(depth, line);

    ZELIDOMNode_var first;
    node->GetFirstChild(first);
    // Works both ways: a flag without a first child fails, and so does a first child without the
    // flag.
    ZELFuzzCheck(static_cast<bool>(children) == static_cast<bool>(first), "HasChildNodes agrees with GetFirstChild",
                 line);

    switch (type) {
    case ZELDOM_ELEMENT_NODE: {
        ZELUnicodeString tag;
        ZELIDOMElement_var(node)->GetTagName(tag);
        ZELFuzzCheck(tag == name, "an element's tag name is its node name", line);
        // Attributes are not children, so the sibling walk never reaches them. This call leads
        // back into WalkTree for each attribute, one level deeper than the element.
        DescribeAttributes(node, depth + 1);
        break;
    }
    case ZELDOM_TEXT_NODE:
    case ZELDOM_CDATA_SECTION_NODE:
    case ZELDOM_COMMENT_NODE: {
        const ZELIDOMCharacterData_var data(node);
        ZELFuzzCheck(static_cast<bool>(data), "character data offers its interface", line);
        // Reads the data by three routes: whole, by length, and as the substring from 0 over that
        // length. All must match the node value, and empty data must give length 0 and an empty
        // substring.
        ZELUnicodeString text, whole;
        uint32_t length = 0;
        data->GetData(text);
        data->GetLength(length);
        data->SubstringData(0, length, whole);
        ZELFuzzCheck(text == value && whole == text && length == text.GetLengthInChar(),
                     "character data agrees with its value, length and substring", line);
        break;
    }
    case ZELDOM_PROCESSING_INSTRUCTION_NODE: {
        ZELUnicodeString target, data;
        const ZELIDOMProcessingInstruction_var instruction(node);
        instruction->GetTarget(target);
        instruction->GetData(data);
        ZELFuzzCheck(target == name && data == value, "an instruction's target and data are its name and value", line);
        break;
    }
    case ZELDOM_DOCUMENT_NODE: {
        const ZELIDOMDocument_var document(node);
        ZELIDOMDocumentType_var doctype;
        ZELIDOMElement_var root;
        ZELIDOMImplementation_var implementation;
        Line(depth + 1, "document" + Outcome(document->GetDocType(doctype)) + (doctype ? " doctype" : "") +
                            Outcome(document->GetDocumentElement(root)) + (root ? " root" : "") +
                            Outcome(document->GetImplementation(implementation)) +
                            (implementation ? " implementation" : ""));
        // The doctype and root are reached here by the document's own getters, ahead of the walk,
        // so their real nodes are held from this point on.
        if (doctype) held_.push_back(ZELFuzzRealNode(ZELIDOMNode_var(doctype)));
        if (root) held_.push_back(ZELFuzzRealNode(ZELIDOMNode_var(root)));
        break;
    }
    case ZELDOM_DOCUMENT_TYPE_NODE: DescribeDeclarations(node, depth + 1); break;
    case ZELDOM_ENTITY_NODE: {
        ZELUnicodeString publicId, systemId, notation;
        const ZELIDOMEntity_var entity(node);
        Line(depth + 1, "entity" + Outcome(entity->GetPublicId(publicId)) + " public=" + Shown(publicId) +
                            Outcome(entity->GetSystemId(systemId)) + " system=" + Shown(systemId) +
                            Outcome(entity->GetNotationName(notation)) + " notation=" + Shown(notation));
        break;
    }
    case ZELDOM_NOTATION_NODE: {
        ZELUnicodeString publicId, systemId;
        const ZELIDOMNotation_var notation(node);
        Line(depth + 1, "notation" + Outcome(notation->GetPublicId(publicId)) + " public=" + Shown(publicId) +
                            Outcome(notation->GetSystemId(systemId)) + " system=" + Shown(systemId));
        break;
    }
    default: break;
    }
}

void ZELFuzzDOMTranscript::DescribeAttributes(const ZELIDOMNode_var& element, int depth)
{
    ZELIDOMNamedNodeMap_var map;
    Line(depth, "attributes" + Outcome(element->GetAttributes(map)));
    // Without a map the line just written, with its outcome, is all the transcript says about the
    // attributes.
    if (!map) return;
    const ZELIDOMElement_var asElement(element);
    int32_t length = 0;
    Line(depth, "length" + Outcome(map->GetLength(length)) + " " + std::to_string(length));
    for (int32_t i = 0; i < length; ++i) {
        ZELIDOMNode_var item;
        HRESULT hr = map->Item(i, item);
        Line(depth, "item " + std::to_string(i) + Outcome(hr));
        if (!item) continue;
        // Passing true sends these nodes to held_ instead of tree_. In tree_ they would be
        // expected from the cursors, which do not visit attributes.
        WalkTree(item, true, depth + 1);  // the attribute, its text and entity references
        const ZELIDOMAttr_var attr(item);
        ZELFuzzCheck(static_cast<bool>(attr), "an attribute map holds attributes");
        ZELUnicodeString name, value, viaElement;
        ZELBoolean specified = false, present = false;
        ZELIDOMElement_var owner;
        attr->GetName(name);
        attr->GetValue(value);
        Line(depth + 1, "attr" + Outcome(attr->GetSpecified(specified)) + (specified ? " specified" : " defaulted"));
        attr->GetOwnerElement(owner);
        ZELFuzzCheck(Same(ZELIDOMNode_var(owner), element), "an attribute's owner is the element whose map holds it",
                     ZELFuzzText(name));
        asElement->GetAttribute(name, viaElement);
        asElement->HasAttribute(name, present);
        // Both halves are needed: for an attribute with an empty value, comparing values alone
        // could not tell it from one the element does not find.
        ZELFuzzCheck(present && viaElement == value, "GetAttribute answers the attribute's value", ZELFuzzText(name));
        ZELIDOMNode_var named;
        // The lookup by name is only recorded as same or other. Unlike the owner and value checks,
        // a different node here does not abort.
        map->GetNamedItem(name, named);
        Line(depth + 1, std::string("by name") + (Same(named, item) ? " same" : " other"));
    }
    // Asks for index length, the first one outside the map, and records the answer without judging
    // it.
    ZELIDOMNode_var past;
    Line(depth, "past the end" + Outcome(map->Item(length, past)) + (past ? " node" : ""));
}

void ZELFuzzDOMTranscript::DescribeDeclarations(const ZELIDOMNode_var& node, int depth)
{
    const ZELIDOMDocumentType_var doctype(node);
    ZELUnicodeString name, publicId, systemId, subset;
    Line(depth, "doctype" + Outcome(doctype->GetName(name)) + " name=" + Shown(name) +
                    Outcome(doctype->GetPublicId(publicId)) + " public=" + Shown(publicId) +
                    Outcome(doctype->GetSystemId(systemId)) + " system=" + Shown(systemId) +
                    Outcome(doctype->GetInternalSubset(subset)) + " subset=" + Shown(subset));
    ZELIDOMNamedNodeMap_var entities, notations;
    Line(depth, "entities" + Outcome(doctype->GetEntities(entities)));
    // Entities are walked with everything below them, while notations are only described as single
    // nodes.
    DescribeMap(entities, "entity", depth + 1, true);
    Line(depth, "notations" + Outcome(doctype->GetNotations(notations)));
    DescribeMap(notations, "notation", depth + 1, false);
}

void ZELFuzzDOMTranscript::DescribeMap(const ZELIDOMNamedNodeMap_var& map, const char* what, int depth,
                                       bool withContent)
{
    if (!map) return;
    int32_t length = 0;
    Line(depth, "length" + Outcome(map->GetLength(length)) + " " + std::to_string(length));
    for (int32_t i = 0; i < length; ++i) {
        ZELIDOMNode_var item;
        Line(depth, std::string(what) + " " + std::to_string(i) + Outcome(map->Item(i, item)));
        // An index that gives no node leaves just its line, and the loop goes on to the next.
        if (!item) continue;
        // Describe does not hold the node it is given, so without this a notation's real node
        // could be let go during the walk.
        held_.push_back(ZELFuzzRealNode(item));
        if (withContent) {
            WalkTree(item, true, depth + 1);
        } else {
            Describe(item, depth + 1);
        }
    }
}

// Takes the children WalkTree collected by first child and next sibling, and checks the child
// list, last child, parent and previous sibling links against them. Any single broken link between
// neighbours is caught from at least one side.
void ZELFuzzDOMTranscript::CheckChildren(const ZELIDOMNode_var& node, const std::vector<ZELIDOMNode_var>& children)
{
    ZELIDOMNodeList_var list;
    node->GetChildNodes(list);
    ZELFuzzCheck(static_cast<bool>(list), "every node has a child list");
    uint32_t length = 0;
    list->GetLength(length);
    // Must come before the loop, which runs to the list's length but also indexes children with
    // the same counter.
    ZELFuzzCheck(length == children.size(), "the child list is as long as the sibling chain",
                 std::to_string(length) + " against " + std::to_string(children.size()));
    ZELIDOMNode_var last;
    node->GetLastChild(last);
    // A node without children must have no last child at all.
    ZELFuzzCheck(children.empty() ? !last : Same(last, children.back()), "the last child ends the sibling chain");
    for (uint32_t i = 0; i < length; ++i) {
        ZELIDOMNode_var item, parent, previous;
        list->Item(i, item);
        ZELFuzzCheck(Same(item, children[i]), "the child list holds the siblings in order", std::to_string(i));
        item->GetParentNode(parent);
        ZELFuzzCheck(Same(parent, node), "a child's parent is the node it hangs off", std::to_string(i));
        item->GetPreviousSibling(previous);
        // The first child must have no previous sibling; each later one must point back to the
        // child before it.
        ZELFuzzCheck(i == 0 ? !previous : Same(previous, children[i - 1]), "previous siblings retrace the chain",
                     std::to_string(i));
    }
    ZELIDOMNode_var past;
    list->Item(length, past);
    ZELFuzzCheck(!past, "a child list has nothing past its end");
}

// Visits a subtree in document order with a stack of its own, so deep nesting of elements uses
// heap memory rather than call stack. With declarationContent set, the nodes are described and
// checked in the same way but stay out of tree_.
void ZELFuzzDOMTranscript::WalkTree(const ZELIDOMNode_var& root, bool declarationContent, int depth)
{
    struct Pending {
        ZELIDOMNode_var node;
        int depth;
        bool inReference;
    };
    std::vector<Pending> stack{{root, depth, false}};
    while (!stack.empty()) {
        // Moved out before the pop, because the pushes at the end of the loop may reallocate the
        // stack and would leave a reference into it dangling.
        Pending current = std::move(stack.back());
        stack.pop_back();
        Describe(current.node, current.depth);
        int32_t type = 0;
        current.node->GetNodeType(type);
        // Only nodes in tree_ take part in the later comparisons. The others are just kept alive.
        if (!declarationContent) tree_.push_back({ZELFuzzRealNode(current.node), type, current.inReference});
        else held_.push_back(ZELFuzzRealNode(current.node));

        std::vector<ZELIDOMNode_var> children;
        ZELIDOMNode_var child;
        current.node->GetFirstChild(child);
        // The next sibling is fetched while child still holds its node, since the push moves it
        // away.
        while (child) {
            ZELIDOMNode_var next;
            child->GetNextSibling(next);
            children.push_back(std::move(child));
            child = std::move(next);
        }
        CheckChildren(current.node, children);
        // The mark is inherited by everything below an entity reference, but the reference itself
        // does not get it. For a reference holding one text node, the reference is stored with
        // false and the text with true.
        const bool inReference = current.inReference || type == ZELDOM_ENTITY_REFERENCE_NODE;
        // Pushed last to first, so that the first child is popped next. With children a, b and c,
        // a comes off the stack first and its whole subtree is finished before b. Counting from
        // size down to 1 keeps the unsigned index from wrapping when there are no children.
        for (size_t i = children.size(); i > 0; --i) stack.push_back({children[i - 1], current.depth + 1, inReference});
    }
}

void ZELFuzzDOMTranscript::ReadCollections(const ZELIDOMDocument_var& document)
{
    // Elements below entity references count too, since inReference is not consulted here.
    std::vector<const void*> elements;
    for (const Seen& seen : tree_)
        if (seen.type == ZELDOM_ELEMENT_NODE) elements.push_back(seen.real.GetPointer());

    ZELIDOMNodeList_var all, allNS;
    Line(0, "by tag name *" + Outcome(document->GetElementsByTagName("*", all)));
    // Stays 0 when no list came back, so the check then passes only for a document without
    // elements.
    uint32_t length = 0;
    if (all) all->GetLength(length);
    ZELFuzzCheck(length == elements.size(), "GetElementsByTagName(\"*\") holds every element",
                 std::to_string(length) + " against " + std::to_string(elements.size()));
    for (uint32_t i = 0; i < length; ++i) {
        ZELIDOMNode_var item;
        all->Item(i, item);
        ZELFuzzCheck(Identity(item) == elements[i], "GetElementsByTagName(\"*\") is in document order",
                     std::to_string(i));
    }
    // The namespace form is not compared with the tree; its outcome and length only go into the
    // text.
    Line(0, "by namespace *:*" + Outcome(document->GetElementsByTagNameNS("*", "*", allNS)));
    // Reset because the variable still holds the length of the first list.
    length = 0;
    if (allNS) allNS->GetLength(length);
    Line(0, "length " + std::to_string(length));
}

void ZELFuzzDOMTranscript::ReadCursors(const ZELIDOMDocument_var& document)
{
    // What the cursors must show: the tree in document order, through the mask, and
    // without what is below an entity reference unless they expand references.
    std::vector<const void*> expected;
    // The mask drops single nodes, not subtrees: with only text shown, a document holding an
    // element with one text node expects just the text. With expansion off, an entity reference
    // can still be expected, but nothing below it.
    for (const Seen& seen : tree_) {
        if ((whatToShow_ & ZELDOMShowBit(seen.type)) && (expand_ || !seen.inReference))
            expected.push_back(seen.real.GetPointer());
    }
    const ZELIDOMDocumentTraversal_var traversal(document);
    ZELFuzzCheck(static_cast<bool>(traversal), "a document offers traversal");
    const ZELIDOMNode_var root(document);

    ZELIDOMNodeIterator_var iterator;
    // The null filter leaves the mask and the expansion flag as the only things that decide what
    // is shown, which is what expected was built from.
    Line(0, "iterator" + Outcome(traversal->CreateNodeIterator(root, whatToShow_, nullptr, expand_, iterator)));
    // If creation gives no iterator, the line above with its outcome stands alone and the walker
    // is still tried.
    if (iterator) {
        const std::vector<ZELIDOMNode_var> forward = Forward(iterator, expected, 0, "the iterator");
        // After the forward run the iterator stands past its last node, so the first step back
        // shows that node again. For a, b, c the way back is c, b, a.
        for (size_t i = forward.size(); i > 0; --i) {
            ZELIDOMNode_var node;
            iterator->PreviousNode(node);
            ZELFuzzCheck(Same(node, forward[i - 1]), "the iterator retraces its steps", std::to_string(i - 1));
        }
        // One more step than there were nodes must give nothing.
        ZELIDOMNode_var before;
        iterator->PreviousNode(before);
        ZELFuzzCheck(!before, "nothing comes before the iterator's first node");
        // Detach comes last because an iterator is no longer usable after it.
        Line(0, "iterated " + std::to_string(forward.size()) + Outcome(iterator->Detach()));
    }

    ZELIDOMTreeWalker_var walker;
    Line(0, "walker" + Outcome(traversal->CreateTreeWalker(root, whatToShow_, nullptr, expand_, walker)));
    if (walker) {
        // The root itself is where the walker starts, not a node it moves to.
        const size_t start = !expected.empty() && expected.front() == Identity(root) ? 1 : 0;
        // A start of 1 skips the root at the front of expected. When the mask hides the root it is
        // not in expected, and the comparison starts at 0.
        const std::vector<ZELIDOMNode_var> forward = Forward(walker, expected, start, "the tree walker");
        // Unlike the iterator, the walker stands on the last node it showed, so the first step
        // back gives the one before it. For a, b, c it gives b and then a: i = 3 compares with
        // forward[1], i = 2 with forward[0], and a single node needs no step here.
        for (size_t i = forward.size(); i > 1; --i) {
            ZELIDOMNode_var node;
            walker->PreviousNode(node);
            ZELFuzzCheck(Same(node, forward[i - 2]), "the tree walker retraces its steps", std::to_string(i - 2));
        }
        // The walker now stands on its first shown node, or still on the root if it never moved.
        // One more step reaches the root only if the walker moved and the mask shows the root.
        // With the root hidden, or with no move made, there is nothing to go back to.
        ZELIDOMNode_var first;
        walker->PreviousNode(first);
        ZELFuzzCheck(start && !forward.empty() ? Same(first, root) : !first,
                     "the tree walker goes back to where it started");
        Line(0, "walked " + std::to_string(forward.size()));
    }
}
