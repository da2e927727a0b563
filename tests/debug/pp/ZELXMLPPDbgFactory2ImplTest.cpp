// The debug pull-parser factory over the toolkit's real factory: output sources traced
// and handed back as they are (failures without a dump), writers and readers handed
// back as debug objects, the input source unwrapped and the client's resolver wrapped
// on the way into CreateReader (its entity requests traced inside the read), and over a
// scripted real factory what the toolkit will not do on request (S_FALSE, no object).
#include "ZELXMLPPDbgFactory2Impl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ZELPPDbgTestSupport.h"
#include "ZELXMLPPDbgReaderImpl.h"
#include "ZELXMLPPDbgWriterImpl.h"
#include "ZELXMLDbgSAXFactoryImpl.h"
#include "pp/ZELPPResults.h"

namespace {

using namespace ZELPPDbgTest;

// The face of the real factory a debug factory holds, which its headers describe.
std::string HeldFactory(const ZELIXMLPPFactory2_var& debug)
{
    // The cast is unchecked: GetImpl must lead to a ZELXMLPPDbgFactory2Impl, so this may be called
    // only with a debug factory. The text returned is the receiver that the trace headers show,
    // which is the real factory and not the debug one.
    return P(static_cast<ZELXMLPPDbgFactory2Impl*>(debug->GetImpl())->Held());
}

class PPFactoryTest : public ZELSAXTest {
protected:
    // Members are initialised in the order they are declared, and each initialiser uses the member
    // before it: debug_ wraps real_, and receiver_ is read out of debug_. Reordering them would
    // read a member before it is set.
    const ZELIXMLPPFactory2_var real_ = RealPPFactory();
    const ZELIXMLPPFactory2_var debug_ = DebugPPFactory(ZELBaseUnknown_var(real_));
    // Taken once, while debug_ holds real_. A test that gives debug_ another real factory has to
    // call HeldFactory again, because this text does not follow the change.
    const std::string receiver_ = HeldFactory(debug_);
};

// The real object behind a debug reader or writer.
template <class Debug, class Itf>
ZELVar<Itf> HeldBy(const ZELVar<Itf>& debug)
{
    // The class name is compared before the unchecked cast, so an object of another class gives an
    // empty result instead of a bad pointer. The tests then assert on the result, which proves in
    // one step that the object was wrapped and that it holds something.
    if (ClassOf(debug) != Debug::ClassMetaObject()->GetName()) return {};
    return static_cast<Debug*>(debug.GetPointer())->Held();
}

TEST_F(PPFactoryTest, OutputSourcesAreTracedAndHandedBackAsTheyAre)
{
    // The length of the temporary directory's path depends on the machine, so its line is built
    // with ExpectedLongInput. The short fixed path further down uses ExpectedInput.
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "zel-ppdbg-factory-out.xml";
    ZELIXMLPPOutputSource_var source;
    std::string printed = PrintedBy([&] {
        EXPECT_EQ(debug_->CreateOutputSourceFromFile(ZELUnicodeString(path.string().c_str()), source), S_OK);
    });
    ASSERT_TRUE(source);
    EXPECT_EQ(ClassOf(source), "ZELXMLPPFileOutputSource") << "not wrapped";
    // The number in a trace line is the zero-based position of the parameter: the path is 0 and
    // the source handed out is 1. The pointer printed is the one the client received, which
    // confirms that nothing was wrapped around it.
    EXPECT_EQ(printed, FactoryHeader("CreateOutputSourceFromFile", receiver_) +
                           ExpectedLongInput(0, Quoted(path.string())) + ExpectedOutput(1, P(source)));
    // Emptied before the failing call, so that the EXPECT_FALSE after it shows that the failure
    // put nothing there.
    source = nullptr;

    // A real failure: no output line, no dump.
    const std::string missing = "/no/such/directory/out.xml";
    printed = PrintedBy([&] {
        // The real result passes through unchanged after the input line. Creating an output source
        // differs here from CreateReader, whose failures add a dump.
        EXPECT_EQ(debug_->CreateOutputSourceFromFile(ZELUnicodeString(missing.c_str()), source), ZEL_E_XML_IO);
    });
    EXPECT_EQ(printed, FactoryHeader("CreateOutputSourceFromFile", receiver_) + ExpectedInput(0, Quoted(missing)));
    EXPECT_FALSE(source);

    // A memory buffer is traced by its content: an empty one by nothing after the marker.
    for (const std::string content : {"", "<kept/>"}) {
        // A fresh buffer for each pass, so the second pass does not start with the byte that the
        // first one wrote.
        ZELXMLPPMemoryBuffer buffer;
        ASSERT_EQ(buffer.SetBuffer(content.data(), content.size()), S_OK);
        printed = PrintedBy([&] { EXPECT_EQ(debug_->CreateOutputSourceFromMemoryBuffer(buffer, source), S_OK); });
        ASSERT_TRUE(source);
        EXPECT_EQ(ClassOf(source), "ZELXMLPPMemoryOutputSource");
        // The content is given without Quoted, unlike the path above: a buffer's bytes are printed
        // bare.
        EXPECT_EQ(printed, FactoryHeader("CreateOutputSourceFromMemoryBuffer", receiver_) + ExpectedInput(0, content) +
                               ExpectedOutput(1, P(source)));
        // One byte written through the source shows where it goes: the buffer ends up as "x" in
        // the first pass and "<kept/>x" in the second, so the source appends to what was already
        // there.
        ASSERT_EQ(source->Write("x", 1), S_OK);
        EXPECT_EQ(Bytes(buffer), content + "x") << "the client's own buffer";
        // The source writes into the buffer but is declared outside the loop and would outlive it,
        // so it is released here while the buffer still exists.
        source = nullptr;
    }
}

TEST_F(PPFactoryTest, AWriterIsHandedBackAsADebugWriterOverTheRealSource)
{
    // Declared before the source and the writer, so it is destroyed after both of them; they write
    // into it.
    ZELXMLPPMemoryBuffer buffer;
    ZELIXMLPPOutputSource_var source;
    ASSERT_EQ(real_->CreateOutputSourceFromMemoryBuffer(buffer, source), S_OK);
    // Options travel as two parallel lists: the value at an index belongs to the name at the same
    // index, so every Append to one needs an Append to the other.
    ZELListValZELUnicodeString names, values;
    names.Append("ZELXMLDeclaration");
    values.Append("false");
    ZELIXMLPPWriter_var writer;
    const std::string printed =
        PrintedBy([&] { EXPECT_EQ(debug_->CreateXMLWriter(source, writer, names, values), S_OK); });
    const ZELIXMLPPWriter_var realWriter = HeldBy<ZELXMLPPDbgWriterImpl>(writer);
    ASSERT_TRUE(realWriter);
    // Inputs are printed before the real call and outputs after it, so position 1, the writer
    // handed out, comes last and is skipped among the inputs. The pointer shown is that of the
    // real writer, although the client gets the debug one.
    EXPECT_EQ(printed, FactoryHeader("CreateXMLWriter", receiver_) + ExpectedInput(0, P(source)) +
                           ExpectedInput(2, "[\"ZELXMLDeclaration\"]") + ExpectedInput(3, "[\"false\"]") +
                           ExpectedOutput(1, P(realWriter)));
    // Later calls on the writer carry the real writer's pointer in their headers, the same one the
    // creation printed, so a trace can be followed from one to the other. WriteEndDocument has no
    // parameters and prints a header alone.
    EXPECT_EQ(PrintedBy([&] {
                  EXPECT_EQ(writer->WriteStartElement("", "a", ""), S_OK);
                  EXPECT_EQ(writer->WriteEndDocument(), S_OK);
              }),
              WriterHeader("WriteStartElement", P(realWriter)) + ExpectedInput(0, "\"\"") + ExpectedInput(1, "\"a\"") +
                  ExpectedInput(2, "\"\"") + WriterHeader("WriteEndDocument", P(realWriter)));
    // No XML declaration appears because the option turned it off. No WriteEndElement was called
    // either: WriteEndDocument closed the open element, which came out as an empty tag.
    EXPECT_EQ(Bytes(buffer), "<a/>\n");

    // A refused option: the real result, no output line, no dump.
    names.Append("ZELIndentation");
    // The lists now hold two pairs. The first was accepted above, so the refusal below is due to
    // the added one.
    values.Append("2");
    // The writer still holds the object from the first creation when this call starts, so finding
    // it empty afterwards shows that a failed call clears the caller's variable.
    const std::string refused =
        PrintedBy([&] { EXPECT_EQ(debug_->CreateXMLWriter(source, writer, names, values), ZEL_E_XML_BAD_OPTION); });
    EXPECT_EQ(refused, FactoryHeader("CreateXMLWriter", receiver_) + ExpectedInput(0, P(source)) +
                           ExpectedInput(2, "[\"ZELXMLDeclaration\", \"ZELIndentation\"]") +
                           ExpectedInput(3, "[\"false\", \"2\"]"));
    EXPECT_FALSE(writer);
}

TEST_F(PPFactoryTest, AReaderIsHandedBackAsADebugReaderOverTheUnwrappedSource)
{
    // Kept in its own variable because the trace must show this pointer, while the call is given a
    // debug source wrapped around it.
    const ZELISAXInputSource_var realSource = RealTextSource("<a>t</a>");
    ZELIXMLPPReader_var reader;
    const std::string printed = PrintedBy([&] {
        EXPECT_EQ(debug_->CreateReader(DebugSource(realSource), reader, kNoOptions, kNoOptions, nullptr), S_OK);
    });
    const ZELIXMLPPReader_var realReader = HeldBy<ZELXMLPPDbgReaderImpl>(reader);
    ASSERT_TRUE(realReader);
    // Position 0 shows the real source although a debug one was passed: the source is unwrapped
    // before the input lines are printed. An empty resolver prints as NULL_var at position 4, and
    // the new reader at position 1 follows all the inputs.
    EXPECT_EQ(printed, FactoryHeader("CreateReader", receiver_) + ExpectedInput(0, P(realSource)) +
                           ExpectedInput(2, "[]") + ExpectedInput(3, "[]") + ExpectedInput(4, "NULL_var") +
                           ExpectedOutput(1, P(realReader)));
    ZELXMLPPEvent event = ZELXMLPPEvents::None;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(reader->Next(event), S_OK); }),
              ReaderHeader("Next", P(realReader)) + ExpectedOutput(0, "StartElement"));
}

TEST_F(PPFactoryTest, TheClientsResolverIsWrappedSoTheReadersRequestsAreTraced)
{
    // The document refers to an external entity in its content, which makes the parser ask the
    // resolver for "e.ent".
    const ZELISAXInputSource_var realSource =
        RealTextSource("<!DOCTYPE a [<!ENTITY e SYSTEM 'e.ent'>]><a>&e;</a>");
    const auto client = ZELClientResolver::New();
    // The client answers with a debug source, as a client working only with debug objects would,
    // so the wrapped resolver has to unwrap it before the parser can read it.
    client->source = DebugSource(RealTextSource("resolved"));
    const ZELISAXEntityResolver_var resolver = As<ZELISAXEntityResolver>(client);
    ZELIXMLPPReader_var reader;
    std::string printed = PrintedBy([&] {
        EXPECT_EQ(debug_->CreateReader(DebugSource(realSource), reader, kNoOptions, kNoOptions, resolver), S_OK);
    });
    const ZELIXMLPPReader_var realReader = HeldBy<ZELXMLPPDbgReaderImpl>(reader);
    ASSERT_TRUE(realReader);
    // The creation prints the client's own resolver at position 4, not the wrapper that goes to
    // the real factory. No request is printed yet, since creating the reader does not read as far
    // as the entity.
    EXPECT_EQ(printed, FactoryHeader("CreateReader", receiver_) + ExpectedInput(0, P(realSource)) +
                           ExpectedInput(2, "[]") + ExpectedInput(3, "[]") + ExpectedInput(4, P(client)) +
                           ExpectedOutput(1, P(realReader)));
    // The request is traced inside the read that makes it; the parser gets the real
    // source behind the client's debug one.
    ZELXMLPPEvent event = ZELXMLPPEvents::None;
    printed = PrintedBy([&] { EXPECT_EQ(reader->Next(event), S_OK); });
    // The resolver's lines stand between the header of Next and its output line, because the real
    // Next makes the request before it returns. The entity is in the content of the element, yet
    // it is already requested by the Next that reports StartElement. The source at position 2 is
    // printed as the client's debug object.
    EXPECT_EQ(printed, ReaderHeader("Next", P(realReader)) +
                           ExpectedHeader("ZELISAXEntityResolver::ResolveEntity", P(client)) +
                           ExpectedInput(0, "\"\"") + ExpectedInput(1, "\"e.ent\"") +
                           ExpectedOutput(2, P(client->source)) + ExpectedOutput(0, "StartElement"));
    // The entry joins the two identifiers with a bar: an empty first one, then "e.ent". A single
    // entry means that the request was made once.
    EXPECT_EQ(client->asked, std::vector<std::string>{"|e.ent"});
    ZELUnicodeString text;
    // The debug reader forwards to this same real reader, so the reading position is shared and
    // the next step from here reaches the entity's text. Its value shows that the parser really
    // read the client's source.
    ASSERT_EQ(realReader->Next(event), S_OK);
    ASSERT_EQ(realReader->GetText(text), S_OK);
    EXPECT_EQ(Text(text), "resolved");
}

TEST_F(PPFactoryTest, ASourceThatIsNoDebugInputSourceEndsTheCall)
{
    // A real source passed as it is, without the debug wrapper that CreateReader expects.
    const ZELISAXInputSource_var foreign = RealTextSource("<a/>");
    // Filled beforehand, so that the empty variable at the end shows that the call cleared it.
    ZELIXMLPPReader_var reader = DebugReader(RealReader("<a/>"));
    // The dump follows the header directly, with no input lines: unwrapping the source comes
    // first, and its failure ends the call before the arguments are printed or the real factory is
    // asked.
    EXPECT_EQ(PrintedBy([&] {
                  EXPECT_EQ(debug_->CreateReader(foreign, reader, kNoOptions, kNoOptions, nullptr), E_NOINTERFACE);
              }),
              FactoryHeader("CreateReader", receiver_) +
                  ExpectedDumpWithMessage("the input source was not made by a debug factory"));
    EXPECT_FALSE(reader);
}

TEST_F(PPFactoryTest, ARealReaderCreationThatFailsIsDumped)
{
    // No input source at all is the real factory's refusal; an unreadable file its own.
    ZELIXMLPPReader_var reader;
    // An empty source is not treated like a foreign one: it passes the unwrapping step, all four
    // input lines are printed, and the refusal with its message comes from the real factory.
    EXPECT_EQ(PrintedBy([&] {
                  EXPECT_EQ(debug_->CreateReader(nullptr, reader, kNoOptions, kNoOptions, nullptr), E_POINTER);
              }),
              FactoryHeader("CreateReader", receiver_) + ExpectedInput(0, "NULL_var") + ExpectedInput(2, "[]") +
                  ExpectedInput(3, "[]") + ExpectedInput(4, "NULL_var") +
                  ExpectedDumpWithMessage("no input source given"));
    EXPECT_FALSE(reader);
}

// A real factory whose creations answer what a test chooses, and that keeps what it
// was handed.
class ZELScriptedPPFactory final : public ZELIXMLPPFactory2 {
public:
    static ZELVar<ZELScriptedPPFactory> New() { return ZELVar<ZELScriptedPPFactory>::Adopt(new ZELScriptedPPFactory); }

    // Answers for its two factory interfaces (and the base ones), as the real one does.
    using ZELBaseUnknown::QueryInterface;
    // Declaring this override alone would hide the base class's other QueryInterface overloads,
    // hence the using-declaration above it.
    HRESULT QueryInterface(const IID& iid, void** out) override
    {
        // The out pointer is checked before it is written. It is then cleared, so a refused
        // interface leaves null and not an old value.
        if (!out) return E_POINTER;
        *out = nullptr;
        bool mine = iid == IID_IUnknown || iid == IID_IDispatch;
        // Walks from ZELIXMLPPFactory2 up through its base classes and stops at the first match. A
        // class that has no IID is passed over without reading one.
        for (const ZELMetaClass* d = ZELIXMLPPFactory2::MetaObject(); d && !mine; d = d->GetBase())
            mine = d->HasIID() && d->GetIID() == iid;
        if (!mine) return E_NOINTERFACE;
        // The caller receives a reference of its own, so the count goes up before the pointer is
        // handed out. The pointer is the same whichever accepted interface was asked for.
        AddRef();
        *out = static_cast<ZELIXMLPPFactory2*>(this);
        return S_OK;
    }

    // E_NOTIMPL doubles as a mark: a test that sees it knows that the call reached this factory
    // and not the toolkit's.
    HRESULT CreateOutputSourceFromFile(const ZELUnicodeString&, ZELIXMLPPOutputSource_var&) override
    {
        return E_NOTIMPL;
    }
    HRESULT CreateOutputSourceFromMemoryBuffer(ZELXMLPPMemoryBuffer&, ZELIXMLPPOutputSource_var&) override
    {
        return E_NOTIMPL;
    }
    HRESULT CreateXMLWriter(const ZELIXMLPPOutputSource_var&, ZELIXMLPPWriter_var& out,
                            const ZELListValZELUnicodeString&, const ZELListValZELUnicodeString&) override
    {
        // The object and the result are set independently, so a test can combine a non-S_OK
        // success with an object, or S_OK with no object at all.
        out = writer;
        return answer;
    }
    HRESULT CreateReader(const ZELISAXInputSource_var& source, ZELIXMLPPReader_var& out,
                         const ZELListValZELUnicodeString&, const ZELListValZELUnicodeString&,
                         const ZELISAXEntityResolver_var& resolver) override
    {
        sourceGiven = source;
        resolverGiven = resolver;
        resolverWasPassed = true;
        out = reader;
        return answer;
    }

    // With the defaults, S_OK and empty objects, the factory claims success and hands out nothing.
    // One test below relies on exactly that.
    HRESULT answer = S_OK;
    ZELIXMLPPReader_var reader;
    ZELIXMLPPWriter_var writer;
    ZELISAXInputSource_var sourceGiven;
    ZELISAXEntityResolver_var resolverGiven;
    // An empty resolverGiven alone could also mean that CreateReader was not reached; this flag
    // tells the two apart.
    bool resolverWasPassed = false;

private:
    // The private constructor and destructor keep objects off the stack: New creates them, and
    // reference counting ends them.
    ZELScriptedPPFactory() = default;
    ~ZELScriptedPPFactory() override = default;
};

TEST_F(PPFactoryTest, ASuccessCodeOtherThanSOkGivesTheWrapsResult)
{
    const auto scripted = ZELScriptedPPFactory::New();
    // The debug factory is built over the scripted one in the same way as over the real one, so
    // the code under test is the same and only the answers differ.
    const ZELIXMLPPFactory2_var factory = DebugPPFactory(ZELBaseUnknown_var(scripted.GetPointer()));
    const std::string receiver = HeldFactory(factory);
    ZELXMLPPMemoryBuffer buffer;
    ZELIXMLPPOutputSource_var source;
    ASSERT_EQ(real_->CreateOutputSourceFromMemoryBuffer(buffer, source), S_OK);
    // S_FALSE is a success code, so the debug factory goes on to wrap the object. What the client
    // sees is then the result of the wrapping, S_OK, and not the S_FALSE of the real call.
    scripted->answer = S_FALSE;
    scripted->reader = RealReader("<a/>");
    // Made by the toolkit's factory and stored straight into the script, outside any PrintedBy, so
    // it leaves no lines in the traces compared below.
    ASSERT_EQ(real_->CreateXMLWriter(source, scripted->writer, kNoOptions, kNoOptions), S_OK);

    ZELIXMLPPReader_var reader;
    EXPECT_EQ(PrintedBy([&] {
                  EXPECT_EQ(factory->CreateReader(nullptr, reader, kNoOptions, kNoOptions, nullptr), S_OK);
              }),
              FactoryHeader("CreateReader", receiver) + ExpectedInput(0, "NULL_var") + ExpectedInput(2, "[]") +
                  ExpectedInput(3, "[]") + ExpectedInput(4, "NULL_var") + ExpectedOutput(1, P(scripted->reader)));
    // Compares identity: the debug reader must hold the very object the scripted factory handed
    // out.
    EXPECT_EQ(HeldBy<ZELXMLPPDbgReaderImpl>(reader), scripted->reader);
    EXPECT_TRUE(scripted->resolverWasPassed);
    EXPECT_FALSE(scripted->resolverGiven) << "an empty resolver is passed on empty";
    EXPECT_FALSE(scripted->sourceGiven);

    // The same rule for a writer: S_FALSE from the real factory together with an object becomes
    // S_OK.
    ZELIXMLPPWriter_var writer;
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(factory->CreateXMLWriter(source, writer, kNoOptions, kNoOptions), S_OK); }),
              FactoryHeader("CreateXMLWriter", receiver) + ExpectedInput(0, P(source)) + ExpectedInput(2, "[]") +
                  ExpectedInput(3, "[]") + ExpectedOutput(1, P(scripted->writer)));
    EXPECT_EQ(HeldBy<ZELXMLPPDbgWriterImpl>(writer), scripted->writer);
}

TEST_F(PPFactoryTest, ARealCreationThatGivesNoObjectFailsWithEFail)
{
    // The script is left at its defaults, so both creations below report S_OK but give no object.
    const auto scripted = ZELScriptedPPFactory::New();
    const ZELIXMLPPFactory2_var factory = DebugPPFactory(ZELBaseUnknown_var(scripted.GetPointer()));
    const std::string receiver = HeldFactory(factory);
    ZELIXMLPPReader_var reader = DebugReader(RealReader("<a/>"));
    // The output line is printed from the real result and shows NULL_var. Wrapping nothing then
    // fails with E_FAIL, which is dumped. The reader passed in was filled, so its being empty
    // afterwards is the work of the call.
    EXPECT_EQ(PrintedBy([&] {
                  EXPECT_EQ(factory->CreateReader(nullptr, reader, kNoOptions, kNoOptions, nullptr), E_FAIL);
              }),
              FactoryHeader("CreateReader", receiver) + ExpectedInput(0, "NULL_var") + ExpectedInput(2, "[]") +
                  ExpectedInput(3, "[]") + ExpectedInput(4, "NULL_var") + ExpectedOutput(1, "NULL_var") +
                  DumpOf(E_FAIL));
    EXPECT_FALSE(reader);
    ZELIXMLPPWriter_var writer;
    // The writer follows the same path to E_FAIL, but its trace ends at the output line:
    // CreateXMLWriter does not dump this failure, whereas CreateReader does.
    EXPECT_EQ(PrintedBy([&] {
                  EXPECT_EQ(factory->CreateXMLWriter(nullptr, writer, kNoOptions, kNoOptions), E_FAIL);
              }),
              FactoryHeader("CreateXMLWriter", receiver) + ExpectedInput(0, "NULL_var") + ExpectedInput(2, "[]") +
                  ExpectedInput(3, "[]") + ExpectedOutput(1, "NULL_var"));
    EXPECT_FALSE(writer);
}

TEST_F(PPFactoryTest, ALaterRealFactoryReplacesTheFormer)
{
    const auto scripted = ZELScriptedPPFactory::New();
    // Converts debug_ to its debug interface on the same object, so the exchange takes effect for
    // calls made through debug_ itself.
    ASSERT_EQ(ZELIXMLPPFactoryDbg_var(debug_)->SetRealFactory(ZELBaseUnknown_var(scripted.GetPointer())), S_OK);
    // Read again, because receiver_ still names the former real factory.
    const std::string receiver = HeldFactory(debug_);
    // The cast selects the ZELIXMLPPFactory2 face, which is the address the scripted
    // QueryInterface hands out and therefore the one the debug factory holds.
    EXPECT_EQ(receiver, ExpectedPointer(static_cast<ZELIXMLPPFactory2*>(scripted.GetPointer())));
    ZELIXMLPPOutputSource_var source;
    // E_NOTIMPL can only come from the scripted factory here, so the call was forwarded to the new
    // one.
    EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(debug_->CreateOutputSourceFromFile("out.xml", source), E_NOTIMPL); }),
              FactoryHeader("CreateOutputSourceFromFile", receiver) + ExpectedInput(0, "\"out.xml\""));
}

// The debug SAX factory hands out the debug input sources CreateReader takes.
TEST_F(PPFactoryTest, AnInputSourceOfTheDebugSAXFactoryReachesTheRealReader)
{
    ZELIXMLSAX2Factory_var sax;
    ASSERT_EQ(ZELLoadSAXFactory(sax, ZELTraceChoice::On), S_OK);
    // The cast is unchecked and depends on the factory having been loaded with tracing on, which
    // puts the debug implementation behind the interface.
    const std::string saxReceiver = P(static_cast<ZELXMLDbgSAXFactoryImpl*>(sax->GetImpl())->Held());
    const std::string path = FixturePath("pp/events.xml");
    ZELISAXInputSource_var source;
    std::string printed = PrintedBy([&] {
        EXPECT_EQ(sax->CreateInputSourceFromFile(ZELUnicodeString(path.c_str()), "", source), S_OK);
    });
    ZELISAXInputSource_var realSource;
    // Takes the real source out of the debug one, giving the pointer that both traces below must
    // show.
    ASSERT_EQ(UnwrapInputSource(source, realSource), S_OK);
    ASSERT_TRUE(realSource);
    EXPECT_EQ(ClassOf(source), "ZELSAXDbgInputSourceImpl");
    // The header names ZELIXMLSAXFactory although the call goes through a ZELIXMLSAX2Factory_var.
    EXPECT_EQ(printed, ExpectedHeader("ZELIXMLSAXFactory::CreateInputSourceFromFile", saxReceiver) +
                           ExpectedLongInput(0, Quoted(path)) + ExpectedInput(1, "\"\"") +
                           ExpectedOutput(2, P(realSource)));
    ZELIXMLPPReader_var reader;
    printed = PrintedBy(
        [&] { EXPECT_EQ(debug_->CreateReader(source, reader, kNoOptions, kNoOptions, nullptr), S_OK); });
    const ZELIXMLPPReader_var realReader = HeldBy<ZELXMLPPDbgReaderImpl>(reader);
    ASSERT_TRUE(realReader);
    // The real source that was output 2 of the SAX factory is now input 0 of CreateReader, so the
    // two factories' traces can be joined by the pointer.
    EXPECT_EQ(printed, FactoryHeader("CreateReader", receiver_) + ExpectedInput(0, P(realSource)) +
                           ExpectedInput(2, "[]") + ExpectedInput(3, "[]") + ExpectedInput(4, "NULL_var") +
                           ExpectedOutput(1, P(realReader)));
}

}  // namespace
