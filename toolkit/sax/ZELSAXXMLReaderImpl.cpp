// The SAX reader's handlers, features, properties, schema cache and Parse.
#include "ZELSAXXMLReaderImpl.h"

#include <string>

#include "ZELSAXFeatures.h"
#include "ZELSAXResults.h"

// Keeps a reader's settings between parses and starts a parse run from them. Handler, feature and
// property calls only read or change the stored members, so they can come in whatever order before
// Parse. Both Parse overloads first open the document, then pass it to Run, which builds a run
// object from the handlers, options and schema cache. Feature gives the getter and setter one
// shared name lookup, and the two templates do the same for handler properties. Names or values
// that are turned down leave through Refuse.
ZEL_DEFINE_CLASS(ZELSAXXMLReaderImpl, ZELBaseUnknown::MetaObject(), "ZELnull")

namespace {

HRESULT Refuse(HRESULT hr, const char* what, const ZELUnicodeString& name)
{
    // The message quotes the rejected name, for example: unknown feature 'abc'.
    std::string text = std::string(what) + " '" + std::string(name.View()) + "'";
    return ZELFail(hr, ZELUnicodeString(text.data(), text.size()));
}

// Gives a handle back as the base face, as GetProperty hands out its values.
template <class Itf>
void GiveBase(const ZELVar<Itf>& handler, ZELBaseUnknown_var& value)
{
    value = handler ? ZELBaseUnknown_var(handler) : nullptr;
}

// Takes a property value as a handler: null clears, an object without the interface is refused.
template <class Itf>
HRESULT TakeHandler(const ZELUnicodeString& name, const ZELBaseUnknown_var& value, ZELVar<Itf>& handler)
{
    // A null value is a valid way to remove the handler, so it must be handled before the
    // conversion, whose null result means a missing interface.
    if (!value) {
        handler = nullptr;
        return S_OK;
    }
    ZELVar<Itf> converted(value);
    if (!converted)
        return Refuse(E_NOINTERFACE, (std::string("the value does not offer ") + Itf::InterfaceName() + " for").c_str(),
                      name);
    // Assigned only once the conversion has succeeded, so a refused value leaves the earlier
    // handler in place.
    handler = converted;
    return S_OK;
}

}  // namespace

ZELISAXXMLReader_var ZELSAXXMLReaderImpl::Create()
{
    // The constructor is protected, so callers get a reader here, held through its base handle
    // until the reader interface is obtained from it.
    ZELBaseUnknown_var object = ZELBaseUnknown_var::Adopt(new ZELSAXXMLReaderImpl);
    return ZELISAXXMLReader_var(object);
}

HRESULT ZELSAXXMLReaderImpl::Run(ZELSAXOpenedInput&& document)
{
    // The run object is local to the call, so a Parse made from inside a callback gets parser
    // state of its own.
    ZELSAXParse parse(handlers_, options_, schemas_);
    return parse.Run(std::move(document));
}

HRESULT ZELSAXXMLReaderImpl::Parse(const ZELUnicodeString& systemId)
{
    ZELSAXOpenedInput document;
    HRESULT hr = ZELSAXOpenLocation(systemId, document);
    // When opening fails, its code is returned and no run is created. The resolver and error
    // handler are not passed to the opening step.
    return FAILED(hr) ? hr : Run(std::move(document));
}

HRESULT ZELSAXXMLReaderImpl::Parse(const ZELISAXInputSource_var& source)
{
    ZELSAXOpenedInput document;
    HRESULT hr = ZELSAXOpenInput(source, document);
    return FAILED(hr) ? hr : Run(std::move(document));
}

HRESULT ZELSAXXMLReaderImpl::GetContentHandler(ZELISAXContentHandler_var& handler)
{
    handler = handlers_.content;
    return S_OK;
}

HRESULT ZELSAXXMLReaderImpl::SetContentHandler(const ZELISAXContentHandler_var& handler)
{
    // Stored without a check; null removes the handler. The other three handler setters work the
    // same way.
    handlers_.content = handler;
    return S_OK;
}

HRESULT ZELSAXXMLReaderImpl::GetDTDHandler(ZELISAXDTDHandler_var& handler)
{
    handler = handlers_.dtd;
    return S_OK;
}

HRESULT ZELSAXXMLReaderImpl::SetDTDHandler(const ZELISAXDTDHandler_var& handler)
{
    handlers_.dtd = handler;
    return S_OK;
}

HRESULT ZELSAXXMLReaderImpl::GetEntityResolver(ZELISAXEntityResolver_var& resolver)
{
    resolver = handlers_.resolver;
    return S_OK;
}

HRESULT ZELSAXXMLReaderImpl::SetEntityResolver(const ZELISAXEntityResolver_var& resolver)
{
    handlers_.resolver = resolver;
    return S_OK;
}

HRESULT ZELSAXXMLReaderImpl::GetErrorHandler(ZELISAXErrorHandler_var& handler)
{
    handler = handlers_.errors;
    return S_OK;
}

HRESULT ZELSAXXMLReaderImpl::SetErrorHandler(const ZELISAXErrorHandler_var& handler)
{
    handlers_.errors = handler;
    return S_OK;
}

// Returns a pointer into this reader's own options, so GetFeature and SetFeature work on the same
// flag, or null for an unknown name.
bool* ZELSAXXMLReaderImpl::Feature(const ZELUnicodeString& name)
{
    // Pointers to members let one static table serve all readers, while the flags stay in each
    // reader's options_.
    static const struct {
        const char* shortName;
        bool ZELSAXParse::Options::*flag;
    } features[] = {
        {"namespaces", &ZELSAXParse::Options::namespaces},
        {"namespace-prefixes", &ZELSAXParse::Options::namespacePrefixes},
        {"validation", &ZELSAXParse::Options::validation},
        {"external-general-entities", &ZELSAXParse::Options::externalGeneralEntities},
        {"external-parameter-entities", &ZELSAXParse::Options::externalParameterEntities},
        {"attribute-limit", &ZELSAXParse::Options::attributeLimit},
    };
    std::string_view text = name.View();
    // Each short name is accepted under both prefixes, and the match is exact, including case.
    for (std::string_view family :
         {std::string_view("http://zelxml/features/"), std::string_view("http://xml.org/sax/features/")}) {
        // substr shortens its count when the name is shorter than the prefix, so short or empty
        // names simply fail to match.
        if (text.substr(0, family.size()) != family) continue;
        for (const auto& feature : features) {
            if (text.substr(family.size()) == feature.shortName) return &(options_.*feature.flag);
        }
    }
    return nullptr;
}

HRESULT ZELSAXXMLReaderImpl::GetFeature(const ZELUnicodeString& name, bool& value)
{
    // Set first, so an unknown name yields false along with the failure code.
    value = false;
    const bool* flag = Feature(name);
    if (!flag) return Refuse(ZEL_E_XML_BAD_OPTION, "unknown feature", name);
    value = *flag;
    return S_OK;
}

HRESULT ZELSAXXMLReaderImpl::SetFeature(const ZELUnicodeString& name, bool value)
{
    bool* flag = Feature(name);
    if (!flag) return Refuse(ZEL_E_XML_BAD_OPTION, "unknown feature", name);
    *flag = value;
    return S_OK;
}

HRESULT ZELSAXXMLReaderImpl::GetProperty(const ZELUnicodeString& name, ZELBaseUnknown_var& value)
{
    // Cleared first, so an unknown property leaves no old handle with the caller.
    value = nullptr;
    if (name == ZELSAXXMLReaderOptions::DeclHandlerProperty) {
        GiveBase(handlers_.decl, value);
    } else if (name == ZELSAXXMLReaderOptions::LexicalHandlerProperty) {
        GiveBase(handlers_.lexical, value);
    } else {
        return Refuse(ZEL_E_XML_BAD_OPTION, "unknown property", name);
    }
    return S_OK;
}

HRESULT ZELSAXXMLReaderImpl::SetProperty(const ZELUnicodeString& name, const ZELBaseUnknown_var& value)
{
    if (name == ZELSAXXMLReaderOptions::DeclHandlerProperty) return TakeHandler(name, value, handlers_.decl);
    if (name == ZELSAXXMLReaderOptions::LexicalHandlerProperty) return TakeHandler(name, value, handlers_.lexical);
    return Refuse(ZEL_E_XML_BAD_OPTION, "unknown property", name);
}

HRESULT ZELSAXXMLReaderImpl::PreloadSchema(const ZELUnicodeString& schemaName, const ZELISAXInputSource_var& source)
{
    // Loading a schema uses the resolver and error handler set at the time of this call; the
    // feature flags are not passed on.
    ZELSAXResolution resolution;
    resolution.resolver = handlers_.resolver;
    ZELSAXErrorReporter reporter(handlers_.errors);
    return schemas_.Preload(schemaName, source, resolution, reporter);
}

HRESULT ZELSAXXMLReaderImpl::ClearSchemaCache()
{
    schemas_.Clear();
    return S_OK;
}
