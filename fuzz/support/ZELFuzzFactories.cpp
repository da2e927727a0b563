// The loader's builder and SAX, pull-parser and XSL factories, traced and real, loaded once.
#include "ZELFuzzFactories.h"

#include "ZELError.h"
#include "ZELFuzzSupport.h"
#include "ZELXMLLoader.h"

namespace {

// Builds one set of four factories per side and keeps each set in a function-local static, so
// later callers share a const reference. A load that fails or gives an empty object aborts through
// ZELFuzzCheck, so whoever receives a set need not test its members. MemorySource draws on the
// set's own SAX factory, which keeps a source on the same side as the objects that read it.
ZELFuzzFactories Load(ZELTraceChoice choice, const char* side)
{
    // The initialisers follow the field order of the struct; `side` is kept as a bare pointer, so
    // it must outlive the set, as the string literals passed below do.
    ZELFuzzFactories loaded{side, {}, {}, {}, {}};
    // The traced side fails here when the module cannot be loaded: its message says why.
    ZELFuzzCheck(SUCCEEDED(ZELLoadDocumentBuilder(loaded.builder, choice)) && loaded.builder,
                 "the loader gives a document builder", std::string(side) + " " + ZELFuzzLastError(ZEL_E_DEBUG_MODULE));
    ZELFuzzCheck(SUCCEEDED(ZELLoadSAXFactory(loaded.sax, choice)) && loaded.sax, "the loader gives a SAX factory",
                 side);
    ZELFuzzCheck(SUCCEEDED(ZELLoadPPFactory(loaded.pp, choice)) && loaded.pp,
                 "the loader gives a pull-parser factory", side);
    ZELFuzzCheck(SUCCEEDED(ZELLoadXSLFactory(loaded.xsl, choice)) && loaded.xsl, "the loader gives an XSL factory",
                 side);
    return loaded;
}

}  // namespace

ZELISAXInputSource_var ZELFuzzFactories::MemorySource(std::string_view bytes, const char* encoding) const
{
    ZELISAXInputSource_var source;
    ZELFuzzCheck(SUCCEEDED(sax->CreateInputSourceFromMemoryBuffer(ZELUnicodeString(bytes), encoding, source)) &&
                     source,
                 "the SAX factory makes a memory source", side);
    return source;
}

const ZELFuzzFactories& ZELFuzzTracedFactories()
{
    static const ZELFuzzFactories factories = Load(ZELTraceChoice::On, "traced");
    return factories;
}

const ZELFuzzFactories& ZELFuzzRealFactories()
{
    static const ZELFuzzFactories factories = Load(ZELTraceChoice::Off, "real");
    return factories;
}

const ZELFuzzFactories& ZELFuzzFactoriesOf(bool traced) { return traced ? ZELFuzzTracedFactories() : ZELFuzzRealFactories(); }
