// Moving through a document: subtree readers and where they leave their parent,
// GotoElement.
#include <string>

#include "ZELPPTestSupport.h"
#include "ZELPullEvents.h"

namespace {

using namespace ZELPPTest;

// Expected when a call needs the reader at another kind of event than the one it stands at.
constexpr HRESULT kReadState = ZEL_HR(0x80A52002u);

// Next until a StartElement of `name` (qualified); fails the test at EndDocument.
void MoveTo(const ZELIXMLPPReader_var& reader, const std::string& name)
{
    ZELXMLPPEvent event = ZELXMLPPEvents::None;
    ZELUnicodeString current;
    do {
        // Next runs before the comparison, so the event the reader already stands at is not
        // matched: from one shelf this finds the following one. A failed ASSERT leaves only this
        // function, and the calling test goes on.
        ASSERT_EQ(reader->Next(event), S_OK);
        ASSERT_NE(event, ZELXMLPPEvents::EndDocument) << "no " << name;
        reader->GetName(current);
    } while (event != ZELXMLPPEvents::StartElement || current != ZELUnicodeString(name));
}

// Describes where a reader stands without moving it on. On a parent whose subtree is still open,
// though, these calls count as use and end the subtree.
std::string Here(const ZELIXMLPPReader_var& reader)
{
    ZELXMLPPEvent event = ZELXMLPPEvents::None;
    reader->Current(event);
    ZELUnicodeString name;
    reader->GetName(name);
    ZELPullEvent e;
    e.code = event;
    e.name = std::string(name.View());
    // Only the code and the name were filled in, so the namespace part from " {" on says nothing
    // and is cut off. "StartElement shelf {}shelf" becomes "StartElement shelf". "EndDocument" has
    // no such part: find gives npos and substr keeps the whole text.
    return ZELDescribePullEvent(e).substr(0, ZELDescribePullEvent(e).find(" {"));
}

// Reads the reader to its end, starting with the event it stands at. A parent left at an end tag
// therefore lists that end tag first, and a new subtree lists its StartDocument.
std::string Rest(const ZELIXMLPPReader_var& reader)
{
    return ZELDescribePullEvents(ZELReadPullEvents(*reader));
}

TEST(ZELPPReaderSubtree, ReadsOneElementAndLeavesTheParentAtItsEnd)
{
    // Without white space events the indentation of the fixture stays out of the expected lists.
    ZELIXMLPPReader_var reader = FileReader(FixturePath("pp/subtree.xml"), {{"ZELKeepWhitespace", "false"}});
    MoveTo(reader, "shelf");
    ZELIXMLPPReader_var shelf;
    ASSERT_EQ(reader->Subtree(shelf), S_OK);
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(Rest(shelf),
              "StartDocument\n"
              "StartElement shelf {}shelf [n={}n='1']\n"
              "StartElement book {}book [id={}id='a']\n"
              "StartElement title {}title\n"
              "Characters 'A'\n"
              "EndElement title {}title\n"
              "EndElement book {}book\n"
              "StartElement book {}book [id={}id='b']\n"
              "EndElement book {}book\n"
              "EndElement shelf {}shelf\n"
              "EndDocument\n");
    EXPECT_EQ(Here(reader), "EndElement shelf") << "the parent stands after the element";
    ZELUnicodeString value;
    EXPECT_EQ(Rest(reader),
              "EndElement shelf {}shelf\n"
              "StartElement shelf {}shelf [n={}n='2']\n"
              "StartElement book {}book [id={}id='c']\n"
              "StartElement title {}title\n"
              "Characters 'C'\n"
              "EndElement title {}title\n"
              "EndElement book {}book\n"
              "EndElement shelf {}shelf\n"
              "StartElement note {}note\n"
              "Characters 'after'\n"
              "EndElement note {}note\n"
              "EndElement library {}library\n"
              "EndDocument\n");
    // The subtree keeps its own end state even after the parent has read on to the end of the
    // document.
    EXPECT_EQ(Here(shelf), "EndDocument");
}

TEST(ZELPPReaderSubtree, UsingTheParentSkipsWhatTheSubtreeHasNotRead)
{
    ZELIXMLPPReader_var reader = FileReader(FixturePath("pp/subtree.xml"), {{"ZELKeepWhitespace", "false"}});
    MoveTo(reader, "shelf");
    ZELIXMLPPReader_var shelf;
    ASSERT_EQ(reader->Subtree(shelf), S_OK);
    ZELXMLPPEvent event = ZELXMLPPEvents::None;
    // A subtree starts at its own StartDocument, so the first Next gives the shelf and the second
    // the book inside it.
    shelf->Next(event);
    shelf->Next(event);  // the first book
    EXPECT_EQ(Here(shelf), "StartElement book");
    ZELUnicodeString name;
    // Even a plain accessor counts as using the parent. It first skips the rest of the subtree, so
    // the name returned belongs to the shelf's end tag, not to the start tag where Subtree was
    // called.
    EXPECT_EQ(reader->GetName(name), S_OK);
    EXPECT_EQ(name, "shelf");
    EXPECT_EQ(Here(reader), "EndElement shelf");
    EXPECT_EQ(Here(shelf), "EndDocument") << "the subtree ended when its parent moved on";
    EXPECT_EQ(shelf->Next(event), S_OK);
    EXPECT_EQ(event, ZELXMLPPEvents::EndDocument);

    // A subtree released unread is skipped at the parent's next call.
    MoveTo(reader, "shelf");
    shelf = nullptr;
    ASSERT_EQ(reader->Subtree(shelf), S_OK);
    shelf = nullptr;
    // The skip goes as far as the second shelf's end tag and Next then moves one event further,
    // which is why the reader arrives at note and not at the end of the shelf.
    EXPECT_EQ(reader->Next(event), S_OK);
    EXPECT_EQ(Here(reader), "StartElement note");
}

TEST(ZELPPReaderSubtree, NestedSubtreesAndEmptyElements)
{
    ZELIXMLPPReader_var reader = FileReader(FixturePath("pp/subtree.xml"), {{"ZELKeepWhitespace", "false"}});
    MoveTo(reader, "shelf");
    ZELIXMLPPReader_var shelf, book, empty;
    ASSERT_EQ(reader->Subtree(shelf), S_OK);
    MoveTo(shelf, "book");
    // A subtree reader is itself a full reader and can give out subtrees. While this one is read,
    // shelf plays the part of the parent and is left at the book's end tag.
    ASSERT_EQ(shelf->Subtree(book), S_OK);
    EXPECT_EQ(Rest(book),
              "StartDocument\nStartElement book {}book [id={}id='a']\nStartElement title {}title\n"
              "Characters 'A'\nEndElement title {}title\nEndElement book {}book\nEndDocument\n");
    MoveTo(shelf, "book");  // <book id="b"/>
    // An element written as one empty tag still gives a StartElement and an EndElement, so its
    // subtree has the same shape as any other.
    ASSERT_EQ(shelf->Subtree(empty), S_OK);
    EXPECT_EQ(Rest(empty), "StartDocument\nStartElement book {}book [id={}id='b']\nEndElement book {}book\nEndDocument\n");
    EXPECT_EQ(Rest(shelf), "EndElement book {}book\nEndElement shelf {}shelf\nEndDocument\n");
    // The outer reader was not touched while the two levels below it were read, and it still ends
    // up at the end tag of its own subtree.
    EXPECT_EQ(Here(reader), "EndElement shelf");
}

TEST(ZELPPReaderSubtree, NeedsAStartElement)
{
    ZELIXMLPPReader_var reader = Reader("<a>t</a>");
    ZELIXMLPPReader_var subtree;
    EXPECT_EQ(reader->Subtree(subtree), kReadState);
    EXPECT_EQ(LastError(kReadState), "Subtree needs the reader at a StartElement, not at StartDocument");
    ZELXMLPPEvent event = ZELXMLPPEvents::None;
    // Two steps lead past the start tag to the text, a second wrong place for Subtree. The message
    // names the event found, so both are checked.
    reader->Next(event);
    reader->Next(event);
    EXPECT_EQ(reader->Subtree(subtree), kReadState);
    EXPECT_EQ(LastError(kReadState), "Subtree needs the reader at a StartElement, not at Characters");
    EXPECT_EQ(subtree, nullptr);
}

TEST(ZELPPReaderGoto, FindsTheNextElementByLocalNameAndNamespace)
{
    ZELIXMLPPReader_var reader = FileReader(FixturePath("sax/namespaces.xml"));
    ZELBoolean found = 0;
    EXPECT_EQ(reader->GotoElement("deep", "urn:p", found), S_OK);
    EXPECT_EQ(found, 0) << "p:deep is in urn:other";
    // A search without a match succeeds with found at 0 and uses up the document. The searches
    // below that have to start from the top therefore get a new reader.
    EXPECT_EQ(Here(reader), "EndDocument");

    reader = FileReader(FixturePath("sax/namespaces.xml"));
    EXPECT_EQ(reader->GotoElement("deep", "urn:other", found), S_OK);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(Here(reader), "StartElement p:deep");
    // The reader stands at the very element asked for. It is not matched again, so repeating the
    // call walks through matches instead of staying at the first.
    EXPECT_EQ(reader->GotoElement("deep", "urn:other", found), S_OK);
    EXPECT_EQ(found, 0) << "the search starts after the current event";

    reader = FileReader(FixturePath("sax/namespaces.xml"));
    EXPECT_EQ(reader->GotoElement("inner", "", found), S_OK);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(reader->GotoElement("child", "urn:p", found), S_OK);
    EXPECT_EQ(found, 0) << "child comes before inner";
    // An empty local name is refused as an argument error instead of being answered with found at
    // 0, although the reader is already at its end and could find nothing.
    EXPECT_EQ(reader->GotoElement("", "", found), E_INVALIDARG);
    EXPECT_EQ(LastError(E_INVALIDARG), "GotoElement needs a local name");
}

TEST(ZELPPReaderGoto, StaysInsideASubtreeAndMatchesNamesAsWrittenWithoutNamespaces)
{
    ZELIXMLPPReader_var reader = FileReader(FixturePath("pp/subtree.xml"));
    MoveTo(reader, "shelf");
    ZELIXMLPPReader_var shelf;
    ASSERT_EQ(reader->Subtree(shelf), S_OK);
    // Starts at 1 so that the 0 expected below must have been written by the call.
    ZELBoolean found = 1;
    // The document does have a note element, but after the shelves. The search ends at the
    // subtree's own EndDocument instead of running on into the parent's part.
    EXPECT_EQ(shelf->GotoElement("note", "", found), S_OK);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(Here(shelf), "EndDocument");
    EXPECT_EQ(Here(reader), "EndElement shelf");

    // With namespaces off a name is not split, so the prefix is part of the name searched for and
    // the namespace is left empty.
    reader = FileReader(FixturePath("sax/namespaces.xml"), {{"ZELNamespaces", "false"}});
    EXPECT_EQ(reader->GotoElement("p:deep", "", found), S_OK);
    EXPECT_EQ(found, 1);
}

}  // namespace
