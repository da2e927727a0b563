// One document through the builder, the SAX reader and the pull reader with the same settings.
#include "ZELParseModes.h"

#include <gtest/gtest.h>

#include "ZELBuilder.h"
#include "ZELClassRegistry.h"
#include "ZELError.h"
#include "ZELPP.h"
#include "ZELToolkitTestSupport.h"
#include "pp/ZELXMLPPFactoryImpl.h"
#include "sax/ZELSAXFactoryImpl.h"
#include "sax/ZELSAXFeatures.h"

namespace ZELParseModes {

namespace {

// Records what it is told and lets the parse go on, or hands it to the client's handler.
class Listener : public ZELISAXErrorHandler {
public:
    // `told` is held by reference and belongs to the caller, so it must outlive the listener.
    // `next` may be null, in which case the messages are recorded and go no further.
    Listener(std::vector<std::string>& told, ZELISAXErrorHandler_var next) : told_(told), next_(std::move(next)) {}
    HRESULT Warning(ZELError* e) override { return Tell("warning", e, &ZELISAXErrorHandler::Warning); }
    HRESULT Error(ZELError* e) override { return Tell("error", e, &ZELISAXErrorHandler::Error); }
    HRESULT FatalError(ZELError* e) override { return Tell("fatal", e, &ZELISAXErrorHandler::FatalError); }

protected:
    // Being protected, the destructor keeps a Listener off the stack and out of reach of an
    // outside delete; Run creates it with new and hands it straight to Adopt.
    ~Listener() override = default;

private:
    // `pass` names the interface's method, and the call through `next_` is virtual, so it reaches
    // the client's own override. The message is recorded before the client is called, and the
    // client's result is returned unchanged, so its answer still reaches the parser.
    HRESULT Tell(const char* what, ZELError* e, HRESULT (ZELISAXErrorHandler::*pass)(ZELError*))
    {
        // A null error is recorded as the bare prefix, such as "warning: ", instead of being
        // dereferenced.
        told_.push_back(std::string(what) + ": " + (e ? std::string(e->GetMessageText().View()) : std::string()));
        return next_ ? (next_.GetPointer()->*pass)(e) : S_OK;
    }
    std::vector<std::string>& told_;
    ZELISAXErrorHandler_var next_;
};

const char* Bool(bool value) { return value ? "true" : "false"; }

ZELIXMLSAX2Factory_var SAXFactory()
{
    ZELIXMLSAX2Factory_var factory;
    EXPECT_EQ(ZELCreateInstance(CLSID_ZELSAX2Factory, nullptr, 0, IID_ZELIXMLSAX2Factory, factory.OutPointer()), S_OK);
    return factory;
}

// Takes `told` by value so that callers can move their list in. The error text is looked up for a
// failed `hr` only, while the recorded messages are kept for a success too, since warnings may
// accompany it.
Outcome Finish(HRESULT hr, std::vector<std::string> told)
{
    Outcome outcome;
    outcome.hr = hr;
    if (FAILED(hr)) outcome.message = ZELToolkitTest::LastError(hr);
    outcome.told = std::move(told);
    return outcome;
}

// The builder's and the pull reader's options for `settings` (they take the same names).
ZELToolkitTest::Options OptionsOf(const Settings& settings)
{
    // Each choice is spelled out, even where it may equal a parser's default, so the outcome
    // depends on `settings` alone. All values travel as text: attributeLimit false becomes "0",
    // which sets no limit.
    return ZELToolkitTest::Options{{{"ZELNamespaces", Bool(settings.namespaces)},
                                    {"ZELValidate", Bool(settings.validate)},
                                    {"ZELLoadExternalDTD", Bool(settings.loadExternalDTD)},
                                    {"ZELLoadExternalEntities", Bool(settings.loadExternalEntities)},
                                    {"ZELExpandEntities", Bool(settings.expandEntities)},
                                    {"ZELMaxAttributes", settings.attributeLimit ? "10000" : "0"}}};
}

// `file` matters to the builder alone: when it is not empty the builder reads that path and
// ignores `source`; otherwise it parses `source`. The other two modes read `source` whatever
// `file` holds.
Outcome Run(Mode mode, const ZELISAXInputSource_var& source, const std::string& file, const Settings& settings,
            const ZELISAXErrorHandler_var& handler)
{
    std::vector<std::string> told;
    // The listener is installed even when `handler` is null, so messages are recorded either way.
    // It is declared after `told`, so this reference is released before the list it writes to is
    // destroyed.
    const ZELISAXErrorHandler_var listener = ZELISAXErrorHandler_var::Adopt(new Listener(told, handler));
    switch (mode) {
    case Mode::Builder: {
        const ZELToolkitTest::Options options = OptionsOf(settings);
        ZELIDOMDocument_var document;
        const ZELIXMLDOMDocumentBuilder_var builder = ZELToolkitTest::NewBuilder();
        const HRESULT hr = file.empty() ? builder->Parse(source, document, options.Names(), options.Values(), nullptr,
                                                         listener)
                                        : builder->Parse(ZELUnicodeString(file), document, options.Names(),
                                                         options.Values(), nullptr, listener);
        return Finish(hr, std::move(told));
    }
    case Mode::SAX: {
        ZELISAXXMLReader_var reader;
        EXPECT_EQ(SAXFactory()->CreateXMLReader(reader), S_OK);
        // The settings map to features one by one, with loadExternalDTD becoming the external
        // parameter entities feature. expandEntities has no counterpart here and is not passed on.
        reader->SetFeature(ZELSAXFeatureNames::Namespaces, settings.namespaces);
        reader->SetFeature(ZELSAXFeatureNames::Validation, settings.validate);
        reader->SetFeature(ZELSAXFeatureNames::ExternalParameterEntities, settings.loadExternalDTD);
        reader->SetFeature(ZELSAXFeatureNames::ExternalGeneralEntities, settings.loadExternalEntities);
        reader->SetFeature(ZELSAXFeatureNames::AttributeLimit, settings.attributeLimit);
        reader->SetErrorHandler(listener);
        const HRESULT hr = reader->Parse(source);
        return Finish(hr, std::move(told));
    }
    case Mode::Pull: {
        ZELIXMLPPFactory2_var factory;
        EXPECT_EQ(ZELCreateInstance(CLSID_ZELXMLPPFactory, nullptr, 0, ZELIXMLPPFactory2::GetIID(),
                                    factory.OutPointer()),
                  S_OK);
        const ZELToolkitTest::Options options = OptionsOf(settings);
        ZELIXMLPPReader_var reader;
        // The factory takes no error handler, so `told` stays empty in this mode. If creation
        // fails, the loop below is not entered and this result is the one reported.
        HRESULT hr = factory->CreateReader(source, reader, options.Names(), options.Values(), nullptr);
        // Starting from None lets the loop make its first Next call. It ends at EndDocument or at
        // the first failure, so an error late in the document is still met.
        ZELXMLPPEvent event = ZELXMLPPEvents::None;
        while (SUCCEEDED(hr) && event != ZELXMLPPEvents::EndDocument) hr = reader->Next(event);
        return Finish(hr, std::move(told));
    }
    }
    // Reached only with a value outside the enum; the default Outcome carries E_UNEXPECTED, so it
    // cannot pass for a success.
    return {};
}

}  // namespace

const char* NameOf(Mode mode)
{
    switch (mode) {
    case Mode::Builder: return "builder";
    case Mode::SAX: return "SAX reader";
    case Mode::Pull: return "pull reader";
    }
    return "?";
}

Outcome ParseFile(Mode mode, const std::string& file, const Settings& settings,
                  const ZELISAXErrorHandler_var& handler)
{
    ZELISAXInputSource_var source;
    // The builder gets no input source: `source` stays null and Run uses the path, which therefore
    // must not be empty in that mode.
    if (mode != Mode::Builder) {
        EXPECT_EQ(SAXFactory()->CreateInputSourceFromFile(ZELUnicodeString(file), ZELUnicodeString(), source), S_OK);
    }
    return Run(mode, source, file, settings, handler);
}

Outcome ParseSource(Mode mode, const ZELISAXInputSource_var& source, const Settings& settings,
                    const ZELISAXErrorHandler_var& handler)
{
    return Run(mode, source, "", settings, handler);
}

Outcome ParseText(Mode mode, const std::string& text, const Settings& settings, const std::string& systemId,
                  const ZELISAXErrorHandler_var& handler)
{
    ZELISAXInputSource_var source;
    EXPECT_EQ(SAXFactory()->CreateInputSourceFromMemoryBuffer(ZELUnicodeString(text), ZELUnicodeString(), source),
              S_OK);
    // The system id gives text from memory a name for messages to start with, as in "doc.xml:3: an
    // element has ...".
    if (!systemId.empty()) source->SetSystemId(ZELUnicodeString(systemId));
    return Run(mode, source, "", settings, handler);
}

}  // namespace ZELParseModes
