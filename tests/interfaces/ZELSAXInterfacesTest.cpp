// The SAX, builder, XSLT and pull-parser declarations: a generated tie forwards, the
// identifiers are distinct, each interface has its slot count, and the memory buffer
// keeps what it is given.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ZELBuilder.h"
#include "ZELClass.h"
#include "ZELFactoryDebug.h"
#include "ZELPP.h"
#include "ZELSAX.h"
#include "ZELSAXDebug.h"
#include "ZELXSLT.h"

namespace {

// A pull-parser factory offered through the ZELIXMLPPFactory2 tie; it records what
// reaches it.
class FakePPFactory : public ZELBaseUnknown {
    // Does not derive from the pull-parser interfaces. The generated tie calls these methods by
    // name, so their names and parameters have to fit the interface's operations.
    ZEL_DECLARE_CLASS(FakePPFactory)

public:
    HRESULT CreateOutputSourceFromFile(const ZELUnicodeString& path, ZELIXMLPPOutputSource_var& source)
    {
        lastPath = path;
        source = nullptr;
        // A success code other than S_OK, so the test can tell that the tie passes the result on
        // unchanged.
        return S_FALSE;
    }
    HRESULT CreateOutputSourceFromMemoryBuffer(ZELXMLPPMemoryBuffer& buffer, ZELIXMLPPOutputSource_var& source)
    {
        source = nullptr;
        // Writes into the caller's buffer. The 4 bytes are visible to the caller only if the tie
        // passed the buffer by reference.
        return buffer.Append("seen", 4);
    }
    HRESULT CreateXMLWriter(const ZELIXMLPPOutputSource_var&, ZELIXMLPPWriter_var& writer,
                            const ZELListValZELUnicodeString& names, const ZELListValZELUnicodeString&)
    {
        writer = nullptr;
        // Counts the first list, whereas CreateReader counts the second. Lists of different sizes
        // thus reveal a tie that swaps them.
        lastOptionCount = names.Size();
        return E_NOTIMPL;
    }
    HRESULT CreateReader(const ZELISAXInputSource_var& source, ZELIXMLPPReader_var& reader,
                         const ZELListValZELUnicodeString&, const ZELListValZELUnicodeString& values,
                         const ZELISAXEntityResolver_var& resolver)
    {
        reader = nullptr;
        lastOptionCount = values.Size();
        // Succeeds only if both handles arrive null, as the test passes them.
        return source == nullptr && resolver == nullptr ? S_OK : E_INVALIDARG;
    }

    ZELUnicodeString lastPath;
    // No list has this size, so it shows that neither counting method has run yet.
    int lastOptionCount = -1;

protected:
    // Protected, so outside code can neither delete the object nor put it on the stack; its
    // lifetime is left to its references.
    ~FakePPFactory() override = default;
};

ZEL_DEFINE_CLASS(FakePPFactory, ZELBaseUnknown::MetaObject(), "ZELnull")

const bool registered = (ZELFillDictionary(FakePPFactory::ClassMetaObject(), ZELIXMLPPFactory2::MetaObject(),
                                           &ZELCreateTie<TIE_ZELIXMLPPFactory2, FakePPFactory>, nullptr, 1),
                         true);

TEST(ZELSAXInterfaces, DerivedTieForwardsBothLevelsAndAnswersItsBase)
{
    // The initialiser of registered entered the tie for FakePPFactory in the dictionary. The
    // conversion to ZELIXMLPPFactory2 below depends on that entry.
    ASSERT_TRUE(registered);
    FakePPFactory* impl = new FakePPFactory;
    // Takes over the reference that came with new. The raw pointer stays usable as long as this
    // handle lives, which is to the end of the test.
    ZELBaseUnknown_var object = ZELBaseUnknown_var::Adopt(impl);
    ZELIXMLPPFactory2_var factory2(object);
    ASSERT_NE(factory2, nullptr);

    ZELIXMLPPReader_var reader;
    ZELListValZELUnicodeString names, values;
    // names stays empty and values gets one item, so a count of 1 proves that the second list
    // arrived as the second.
    values.Append("v");
    EXPECT_EQ(factory2->CreateReader(ZELISAXInputSource_var(), reader, names, values, ZELISAXEntityResolver_var()),
              S_OK);
    EXPECT_EQ(impl->lastOptionCount, 1);

    // The base interface is the same tie, and its slots reach the same object.
    ZELIXMLPPFactory_var factory(factory2);
    ASSERT_NE(factory, nullptr);
    // The base handle must hold the very same tie, not a second one over the same object.
    EXPECT_EQ(static_cast<void*>(factory.GetPointer()), static_cast<void*>(factory2.GetPointer()));
    ZELIXMLPPOutputSource_var source;
    EXPECT_EQ(factory->CreateOutputSourceFromFile("out.xml", source), S_FALSE);
    // Read from the implementation, so the path is known to have passed through a base slot of the
    // derived tie.
    EXPECT_EQ(impl->lastPath, ZELUnicodeString("out.xml"));
    ZELXMLPPMemoryBuffer buffer;
    EXPECT_EQ(factory->CreateOutputSourceFromMemoryBuffer(buffer, source), S_OK);
    EXPECT_EQ(buffer.GetSize(), 4u) << "the buffer is passed by reference";
    ZELIXMLPPWriter_var writer;
    // Now names has two items and values still one, so the 2 expected below can only be the count
    // of names.
    names.Append("a");
    names.Append("b");
    EXPECT_EQ(factory->CreateXMLWriter(source, writer, names, values), E_NOTIMPL);
    EXPECT_EQ(impl->lastOptionCount, 2);
}

// Turns each listed operation into +1. After the leading 0 in the row macros, three operations
// give 0 +1 +1 +1, which is 3, and an empty list still leaves a valid 0.
#define ZEL_COUNT_OP(Name, Params, Args) +1

struct InterfaceRow {
    const char* name;
    IID iid;
    const ZELMetaClass* descriptor;  // null for the debug module's local interfaces
    const ZELMetaClass* base;
    // Leaves out inherited operations: ZELIXMLPPFactory2 counts 1, although it also offers the 3
    // of ZELIXMLPPFactory.
    int ownSlots;
};

#define ZEL_ROW(Itf, Base) {#Itf, IID_##Itf, Itf::MetaObject(), Base::MetaObject(), 0 Itf##_OPS(ZEL_COUNT_OP)},
// For interfaces whose identifier is the ZEL_IID_ constant. Both descriptors are null, which makes
// the registration test skip its dictionary checks for the row.
#define ZEL_LOCAL_ROW(Itf, Base) {#Itf, ZEL_IID_##Itf, nullptr, nullptr, 0 Itf##_OPS(ZEL_COUNT_OP)},

std::vector<InterfaceRow> AllInterfaces()
{
    // The order of the list macros fixes the order of the rows, and the table of slot counts is
    // matched against it by position.
    return {ZEL_SAX_INTERFACES(ZEL_ROW) ZEL_BUILDER_INTERFACES(ZEL_ROW) ZEL_XSLT_INTERFACES(ZEL_ROW)
                ZEL_PP_INTERFACES(ZEL_ROW) ZEL_FACTORY_DEBUG_INTERFACES(ZEL_ROW)
                    ZEL_SAX_DEBUG_INTERFACES(ZEL_LOCAL_ROW)};
}

TEST(ZELSAXInterfaces, IdentifiersAreDistinctAndDescriptorsRegistered)
{
    std::vector<InterfaceRow> rows = AllInterfaces();
    for (size_t i = 0; i < rows.size(); ++i) {
        // Compares with later rows only, so each pair is tested once; the toolkit's base
        // identifier is not a row and gets its own check.
        for (size_t j = i + 1; j < rows.size(); ++j)
            EXPECT_NE(rows[i].iid, rows[j].iid) << rows[i].name << " and " << rows[j].name;
        EXPECT_NE(rows[i].iid, IID_ZELBaseUnknown) << rows[i].name;
        if (rows[i].descriptor) {
            // The lookup must return the same descriptor object, and the base link below is
            // compared by address too.
            EXPECT_EQ(ZELFindInterfaceDescriptor(rows[i].iid), rows[i].descriptor) << rows[i].name;
            EXPECT_STREQ(rows[i].descriptor->GetName(), rows[i].name);
            EXPECT_EQ(rows[i].descriptor->GetBase(), rows[i].base) << rows[i].name;
        }
    }
}

TEST(ZELSAXInterfaces, EachInterfaceHasItsSlotCount)
{
    // Has to keep the order in which AllInterfaces returns its rows; a new interface belongs at
    // the matching position here.
    const std::vector<std::pair<std::string, int>> expected = {
        {"ZELISAXAttributes", 12}, {"ZELISAXLocator", 4}, {"ZELISAXInputSource", 6},
        {"ZELIXMLInputStream", 1}, {"ZELISAXContentHandler", 11}, {"ZELISAXDTDHandler", 2},
        {"ZELISAXDeclHandler", 4}, {"ZELISAXLexicalHandler", 7}, {"ZELISAXEntityResolver", 1},
        {"ZELISAXErrorHandler", 3}, {"ZELISAXXMLReader", 14}, {"ZELIXMLSchemaLoader", 2},
        {"ZELIXMLSAX2Factory", 4}, {"ZELIXMLDOMDocumentBuilder", 7}, {"ZELIXMLMSVersion", 1},
        {"ZELIXMLXSLTransformer", 13}, {"ZELIXMLXSLFactory", 1}, {"ZELIXMLPPOutputSource", 2},
        {"ZELIXMLPPWriter", 13}, {"ZELIXMLPPReader", 19}, {"ZELIXMLPPFactory", 3},
        {"ZELIXMLPPFactory2", 1}, {"ZELIXMLSAXFactoryDbg", 1}, {"ZELIXMLDOMDocumentBuilderDbg", 1},
        {"ZELIXMLXSLFactoryDbg", 1}, {"ZELIXMLPPFactoryDbg", 1}, {"ZELIXMLPPFactory2Dbg", 1},
        {"ZELISAXContentHandlerDbg", 1}, {"ZELISAXDTDHandlerDbg", 1}, {"ZELISAXDeclHandlerDbg", 1},
        {"ZELISAXEntityResolverDbg", 1}, {"ZELISAXErrorHandlerDbg", 1}, {"ZELISAXInputSourceDbg", 1},
        {"ZELISAXLexicalHandlerDbg", 1},
    };
    std::vector<InterfaceRow> rows = AllInterfaces();
    // Stops on different lengths, because the loop uses one index for both tables.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // The name is checked beside the count, so a changed order is reported as such and not
        // just as a puzzling number of slots.
        EXPECT_EQ(rows[i].name, expected[i].first);
        EXPECT_EQ(rows[i].ownSlots, expected[i].second) << rows[i].name;
    }
}

TEST(ZELSAXInterfaces, LocalDebugIdentifiersSpellTheirValues)
{
    // Pins each identifier to its written form, so a mistyped digit is caught even if all
    // identifiers remain distinct.
    const std::vector<std::pair<IID, const char*>> cases = {
        {ZEL_IID_ZELISAXContentHandlerDbg, "0CC61B78-0017-4813-8B4A-AB0C96B8A718"},
        {ZEL_IID_ZELISAXDTDHandlerDbg, "261FED32-810F-437D-B767-98ECCFB6FE89"},
        {ZEL_IID_ZELISAXDeclHandlerDbg, "784B6F5F-4B5C-4743-AEC2-64720EC55DE2"},
        {ZEL_IID_ZELISAXEntityResolverDbg, "9701F738-214A-4974-8E3E-FA5F78DC05B1"},
        {ZEL_IID_ZELISAXErrorHandlerDbg, "F888B48E-A18F-43B1-A63A-63AC5CC4B11E"},
        {ZEL_IID_ZELISAXInputSourceDbg, "99A4E466-938A-4D56-A05C-26DFFE30CA69"},
        {ZEL_IID_ZELISAXLexicalHandlerDbg, "86974CBC-23A9-4BB5-9C07-C8A143CEE797"},
    };
    for (const auto& [iid, text] : cases) {
        // Room for the 36 characters of the text form and its terminating null.
        char buffer[40];
        ZELGuidToText(iid, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, text);
    }
}

TEST(ZELSAXInterfaces, HandlerPropertyNamesDiffer)
{
    // Two names can differ while one of them is empty, so this name is also required to have
    // characters.
    EXPECT_GT(ZELSAXXMLReaderOptions::DeclHandlerProperty.GetLengthInChar(), 0u);
    EXPECT_FALSE(ZELSAXXMLReaderOptions::DeclHandlerProperty == ZELSAXXMLReaderOptions::LexicalHandlerProperty);
}

std::string Content(const ZELXMLPPMemoryBuffer& buffer)
{
    // Deliberately wrong starting values: GetBuffer has to set both outputs, even for an empty
    // buffer, or the checks below fail.
    const void* data = reinterpret_cast<const void*>(1);
    size_t size = 99;
    EXPECT_EQ(buffer.GetBuffer(data, size), S_OK);
    if (!data) {
        EXPECT_EQ(size, 0u);
        return {};
    }
    // Built with the size, since the bytes need not end in a null and may contain one.
    return std::string(static_cast<const char*>(data), size);
}

TEST(ZELSAXInterfaces, MemoryBufferKeepsWhatItIsGiven)
{
    ZELXMLPPMemoryBuffer buffer;
    const void* data = reinterpret_cast<const void*>(1);
    size_t size = 99;
    EXPECT_EQ(buffer.GetBuffer(data, size), S_OK);
    EXPECT_EQ(data, nullptr) << "an empty buffer has no data";
    EXPECT_EQ(size, 0u);

    EXPECT_EQ(buffer.Append("<a/>", 4), S_OK);
    EXPECT_EQ(buffer.Append("<b/>", 4), S_OK);
    EXPECT_EQ(Content(buffer), "<a/><b/>");
    // A null pointer is accepted with a size of zero and changes nothing. With any bytes to copy
    // it is an error, and the contents stay as they were.
    EXPECT_EQ(buffer.Append(nullptr, 0), S_OK);
    EXPECT_EQ(buffer.Append(nullptr, 1), E_POINTER);
    EXPECT_EQ(Content(buffer), "<a/><b/>");

    // Appending a piece of itself survives the storage moving.
    for (int i = 0; i < 6; ++i) {
        // Fetched again in each round, because the last Append may have moved the storage and left
        // the old pointer dangling. Each round appends the whole contents to themselves and so
        // doubles them.
        buffer.GetBuffer(data, size);
        ASSERT_EQ(buffer.Append(data, size), S_OK);
    }
    // The 8 bytes doubled six times are 8 * 64 = 512.
    EXPECT_EQ(buffer.GetSize(), 8u * 64u);
    // The original 8 bytes, then the first 4 of the first copy, which shows that the copy began at
    // the right place.
    EXPECT_EQ(Content(buffer).substr(0, 12), "<a/><b/><a/>");
    buffer.GetBuffer(data, size);
    // Starts 2 bytes before the end and asks for 3, so the range begins inside the contents but
    // runs one byte past them. It must be refused.
    EXPECT_EQ(buffer.Append(static_cast<const char*>(data) + size - 2, 3), E_INVALIDARG);

    buffer.GetBuffer(data, size);
    // The source lies inside the buffer that is being replaced. Bytes 4 to 7 are "<b/>", and they
    // have to survive the replacement of the contents around them.
    EXPECT_EQ(buffer.SetBuffer(static_cast<const char*>(data) + 4, 4), S_OK);
    EXPECT_EQ(Content(buffer), "<b/>");
    // A refused call must leave the earlier contents in place, as the next line checks.
    EXPECT_EQ(buffer.SetBuffer(nullptr, 2), E_POINTER);
    EXPECT_EQ(Content(buffer), "<b/>");
    // Null with a size of zero is a valid way to empty the buffer.
    EXPECT_EQ(buffer.SetBuffer(nullptr, 0), S_OK);
    EXPECT_EQ(Content(buffer), "");
    // Gives Clear something to remove; the buffer is already empty at this point.
    buffer.Append("x", 1);
    buffer.Clear();
    EXPECT_EQ(buffer.GetSize(), 0u);
}

}  // namespace
