// zelxmltrace's --option, --param and --stringparam checked by the toolkit's own objects, untraced.
#include "ZELTraceToolObjectOptions.h"

#include <cstring>
#include <string>

#include "ZELTraceToolCommands.h"
#include "ZELTraceToolExit.h"
#include "ZELTraceToolOptions.h"
#include "ZELTraceToolReport.h"
#include "ZELDOM.h"
#include "ZELXMLLoader.h"

namespace {

// The probes' inputs: a document and a stylesheet of nothing, in memory.
constexpr const char* kProbeDocument = "<probe/>";
constexpr const char* kProbeStylesheet =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"/>";

// One name and one value, as the toolkit takes option lists.
struct OneOption {
    // Names and values are parallel lists, so both constructors' appends must stay paired: entry 0
    // of one belongs to entry 0 of the other.
    OneOption(const std::string& name, const std::string& value)
    {
        names.Append(name.c_str());
        values.Append(value.c_str());
    }
    ZELListValZELUnicodeString names;
    ZELListValZELUnicodeString values;
};

// What a probe gave: S_OK, or the failure and the object's reason.
struct Answer {
    // The reason stays empty on success, so two answers can be compared by their text alone, as
    // ReasonOf does.
    HRESULT hr = S_OK;
    std::string reason;
    bool Taken() const { return SUCCEEDED(hr); }
};

// The call to be judged is written as the argument, so it has finished, and nothing else has run,
// when its error text is fetched. Keep it that way: another toolkit call in between could leave a
// different last error.
Answer Asked(HRESULT hr) { return {hr, FAILED(hr) ? ZELLastErrorText(hr) : std::string()}; }

// The objects could not be had: not the user's fault.
int Unavailable(HRESULT hr, const char* what)
{
    // A call can succeed and still leave its handle null; E_FAIL then stands in, so that a success
    // code is not reported as the failure.
    return ZELReportRejected(FAILED(hr) ? hr : E_FAIL, what);
}

// One of the loader's entry objects, untraced; the exit status, after reporting a failure.
template <class Object>
int LoadUntraced(HRESULT (*load)(Object&, ZELTraceChoice), Object& object, const char* what)
{
    // Done is 0, which lets callers write "if (status) return status" and go on only with a handle
    // that is set.
    const HRESULT hr = load(object, ZELTraceChoice::Off);
    return FAILED(hr) || !object ? Unavailable(hr, what) : ZELTraceToolExit::Done;
}

int Refused(const ZELTraceToolObjectOption& option, const std::string& reason)
{
    return ZELReportUsage("--option " + option.given + ": " + reason);
}

// Why an option both operations refused is refused: the reason of the one that
// refuses its value (an operation that does not take the option at all refuses it
// alike whatever the value), or that no operation knows it. `ask(operation, value)`
// asks again.
template <class Ask>
std::string ReasonOf(const ZELTraceToolObjectOption& option, const Answer& first, const Answer& second, Ask&& ask)
{
    // The "?" makes a value that differs from the given one, "300" becoming "300?". If an
    // operation's reason changes with it, or it now takes the option, its refusal hung on the
    // value, so its first reason is the useful one. If neither reason moves, the name is taken to
    // be unknown. The operation asked first wins when both react.
    const std::string other = option.value + "?";
    if (ask(0, other).reason != first.reason) return first.reason;
    if (ask(1, other).reason != second.reason) return second.reason;
    return "unknown option \"" + option.name + "\"";
}

// Sorts each option into writeOptions or parseOptions, trying it alone so that one option's
// refusal cannot be blamed on another. Options accepted before a refusal stay in the lists, so
// they are only complete when Done is returned.
int CheckBuilderOptions(ZELTraceToolOptions& options)
{
    ZELIXMLDOMDocumentBuilder_var builder;
    if (const int status = LoadUntraced(&ZELLoadDocumentBuilder, builder, "loading the document builder")) return status;
    ZELIDOMDocument_var empty;
    const HRESULT hr = builder->CreateDocument(empty);
    if (FAILED(hr) || !empty) return Unavailable(hr, "ZELIXMLDOMDocumentBuilder::CreateDocument");
    const ZELIDOMNode_var node(empty);
    // The serialised text is dropped; only whether Write accepts the option matters.
    auto write = [&](const std::string& name, const std::string& value) {
        const OneOption option(name, value);
        ZELUnicodeString text;
        return Asked(builder->Write(node, text, option.names, option.values));
    };
    // Parse of no input reads its options, then fails: as it does without them, when
    // it takes them.
    auto parse = [&](const ZELListValZELUnicodeString& names, const ZELListValZELUnicodeString& values) {
        ZELIDOMDocument_var document;
        return Asked(builder->Parse(ZELISAXInputSource_var(), document, names, values, nullptr, nullptr));
    };
    // The yardstick for the loop: how Parse fails with a null source and no options. It is taken
    // once, since it does not depend on the option being checked.
    const Answer bare = parse(ZELListValZELUnicodeString(), ZELListValZELUnicodeString());
    for (const ZELTraceToolObjectOption& option : options.objectOptions) {
        // Write is asked first, so an option that both operations take lands in writeOptions only.
        const Answer written = write(option.name, option.value);
        if (written.Taken()) {
            options.writeOptions.emplace_back(option.name, option.value);
            continue;
        }
        const OneOption one(option.name, option.value);
        const Answer parsed = parse(one.names, one.values);
        // Success is not the test here, because Parse has nothing to read. The same code and the
        // same text as the bare call mean that the option itself raised no objection; a difference
        // in either one counts as a refusal.
        if (parsed.hr == bare.hr && parsed.reason == bare.reason) {
            options.parseOptions.emplace_back(option.name, option.value);
            continue;
        }
        // The numbering must follow the order of the answers passed: 0 repeats Write, which gave
        // the first, and 1 repeats Parse, which gave the second.
        return Refused(option, ReasonOf(option, written, parsed, [&](int operation, const std::string& value) {
                           const OneOption other(option.name, value);
                           return operation == 0 ? write(option.name, value) : parse(other.names, other.values);
                       }));
    }
    return ZELTraceToolExit::Done;
}

int CheckReaderFeatures(ZELTraceToolOptions& options)
{
    ZELIXMLSAX2Factory_var factory;
    if (const int status = LoadUntraced(&ZELLoadSAXFactory, factory, "loading the SAX factory")) return status;
    ZELISAXXMLReader_var reader;
    const HRESULT hr = factory->CreateXMLReader(reader);
    if (FAILED(hr) || !reader) return Unavailable(hr, "ZELIXMLSAXFactory::CreateXMLReader");
    for (const ZELTraceToolObjectOption& option : options.objectOptions) {
        // Checked before the reader is asked, because the comparison with "true" below would
        // quietly turn a value such as "yes" into false.
        if (option.value != "true" && option.value != "false")
            return Refused(option, "feature " + option.name + " takes true or false, not \"" + option.value + "\"");
        // One reader takes all the features in the order given, so each is tried on top of the
        // earlier ones, as in the sax command's own loop.
        const Answer set = Asked(reader->SetFeature(option.name.c_str(), option.value == "true"));
        if (!set.Taken()) return Refused(option, set.reason);
        options.features.emplace_back(option.name, option.value);
    }
    return ZELTraceToolExit::Done;
}

int CheckPullOptions(ZELTraceToolOptions& options)
{
    ZELIXMLPPFactory2_var factory;
    // Needed only to make the input source that the reader probe is created on.
    ZELIXMLSAX2Factory_var sax;
    if (const int status = LoadUntraced(&ZELLoadPPFactory, factory, "loading the pull-parser factory")) return status;
    if (const int status = LoadUntraced(&ZELLoadSAXFactory, sax, "loading the SAX factory")) return status;
    // Source and reader are made anew for each question, so no probe sees what an earlier one set.
    auto read = [&](const std::string& name, const std::string& value) {
        ZELISAXInputSource_var source;
        HRESULT made = sax->CreateInputSourceFromMemoryBuffer(kProbeDocument, "", source);
        if (FAILED(made)) return Asked(made);
        const OneOption option(name, value);
        ZELIXMLPPReader_var reader;
        return Asked(factory->CreateReader(source, reader, option.names, option.values, nullptr));
    };
    auto write = [&](const std::string& name, const std::string& value) {
        // Declared before the output source and the writer, so it is destroyed after both of them.
        ZELXMLPPMemoryBuffer buffer;
        ZELIXMLPPOutputSource_var output;
        HRESULT made = factory->CreateOutputSourceFromMemoryBuffer(buffer, output);
        if (FAILED(made)) return Asked(made);
        const OneOption option(name, value);
        ZELIXMLPPWriter_var writer;
        return Asked(factory->CreateXMLWriter(output, writer, option.names, option.values));
    };
    for (const ZELTraceToolObjectOption& option : options.objectOptions) {
        // The reader has first claim: an option it takes is never offered to the writer, and goes
        // to readerOptions alone.
        const Answer asReader = read(option.name, option.value);
        if (asReader.Taken()) {
            options.readerOptions.emplace_back(option.name, option.value);
            continue;
        }
        const Answer asWriter = write(option.name, option.value);
        if (asWriter.Taken()) {
            options.writerOptions.emplace_back(option.name, option.value);
            continue;
        }
        return Refused(option, ReasonOf(option, asReader, asWriter, [&](int operation, const std::string& value) {
                           return operation == 0 ? read(option.name, value) : write(option.name, value);
                       }));
    }
    return ZELTraceToolExit::Done;
}

int CheckTransformSettings(ZELTraceToolOptions& options)
{
    ZELIXMLSAX2Factory_var sax;
    ZELIXMLXSLFactory_var xsl;
    if (const int status = LoadUntraced(&ZELLoadSAXFactory, sax, "loading the SAX factory")) return status;
    if (const int status = LoadUntraced(&ZELLoadXSLFactory, xsl, "loading the XSL factory")) return status;
    // The transformer can only be had from a stylesheet, so an empty one is compiled; the user's
    // own is not opened here.
    ZELISAXInputSource_var stylesheet;
    HRESULT hr = sax->CreateInputSourceFromMemoryBuffer(kProbeStylesheet, "", stylesheet);
    if (FAILED(hr)) return Unavailable(hr, "ZELIXMLSAXFactory::CreateInputSourceFromMemoryBuffer");
    ZELIXMLXSLTransformer_var transformer;
    hr = xsl->CreateTransformer(stylesheet, transformer);
    if (FAILED(hr) || !transformer) return Unavailable(hr, "ZELIXMLXSLFactory::CreateTransformer");

    const bool expressions = ZELHasExpressionParameter(options);
    for (const ZELTraceToolObjectOption& option : options.objectOptions) {
        const Answer set = Asked(transformer->SetOption(option.name.c_str(), option.value.c_str()));
        if (!set.Taken()) return Refused(option, set.reason);
        // Reached only once the transformer has taken the value, so a malformed one gets the
        // object's own reason. With at least one --param, any value but "true" is then refused;
        // with --stringparam alone, "false" passes too.
        if (expressions && option.name == kZELParametersAreXPath && option.value != "true")
            return Refused(option, "--param gives XPath expressions; use --stringparam for texts");
        options.transformOptions.emplace_back(option.name, option.value);
    }
    // Parameters follow the options, so each is set on a transformer that already holds them all.
    // A name given as {urn:a}b arrives here split into "urn:a" and "b"; a plain name has an empty
    // namespace URI.
    for (const ZELTraceToolParameter& parameter : options.parameters) {
        const Answer set = Asked(transformer->SetParameter(parameter.namespaceUri.c_str(), parameter.localName.c_str(),
                                                           parameter.value.c_str()));
        // Refused would blame --option, so the message is built here with the option that the
        // parameter came from.
        if (!set.Taken())
            return ZELReportUsage(std::string(parameter.expression ? "--param " : "--stringparam ") + parameter.given +
                                  ": " + set.reason);
    }
    return ZELTraceToolExit::Done;
}

}  // namespace

// Needs options that the parser has accepted with a command, since the command is dereferenced at
// once. It appends to the per-operation lists without clearing them, so a second call on the same
// options would enter everything twice.
int ZELCheckObjectOptions(ZELTraceToolOptions& options)
{
    const std::string_view command = options.command->name;
    // With nothing to check, no toolkit object is loaded at all.
    if (options.objectOptions.empty() && options.parameters.empty()) return ZELTraceToolExit::Done;
    if (command == "xslt") return CheckTransformSettings(options);
    if (command == "dom" || command == "xpath") return CheckBuilderOptions(options);
    if (command == "sax") return CheckReaderFeatures(options);
    if (command == "pull") return CheckPullOptions(options);
    return ZELTraceToolExit::Done;
}
