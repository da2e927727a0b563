// Loads the built module the way a loader does and finds its exports by name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ZELComponent.h"

namespace {

// Opens the built shared library at run time and checks that its functions can be found by
// unmangled name. ModulePath chooses the file, and the one test opens it, looks up the entry
// point, a marker function and each name in kCreators, then obtains a class object through the
// entry point it found. The function declared here only lends ModulePath an address to ask the
// dynamic linker about; the call in the test goes through the pointer from dlsym. The class object
// has to be released before the library is closed.
extern "C" HRESULT ZELDllGetClassObject(const CLSID& clsid, const IID& iid, void** out);

// The build's module directory when CTest gives it; else wherever this program's copy
// of the module was loaded from.
std::string ModulePath()
{
    // With ZEL_MODULE_DIR=/build/lib this gives /build/lib/libZELXMLDebug.so. A variable that is
    // set but empty still counts as given and yields /libZELXMLDebug.so.
    if (const char* dir = std::getenv("ZEL_MODULE_DIR")) return std::string(dir) + "/libZELXMLDebug.so";
    // The zeroed struct leaves dli_fname null if dladdr finds nothing, which is what the fallback
    // below tests for.
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&ZELDllGetClassObject), &info);
    // The fallback name has no slash, so dlopen looks for it along the library search path and not
    // in the current directory.
    return info.dli_fname ? info.dli_fname : "libZELXMLDebug.so";
}

// Every creation function the module exports: one a row of its registration table.
const std::vector<std::string> kCreators = {
    "CreateTIEZELIDOMAttrZELDOMDbgAttrImpl",
    "CreateTIEZELIDOMCDATASectionZELDOMDbgCDATASectionImpl",
    "CreateTIEZELIDOMCharacterDataZELDOMDbgCharacterDataImpl",
    "CreateTIEZELIDOMCommentZELDOMDbgCommentImpl",
    "CreateTIEZELIDOMDocumentFragmentZELDOMDbgDocumentFragmentImpl",
    "CreateTIEZELIDOMDocumentZELDOMDbgDocumentImpl",
    "CreateTIEZELIDOMDocumentTraversalZELDOMDbgDocumentImpl",
    "CreateTIEZELIDOMDocumentTypeZELDOMDbgDocumentTypeImpl",
    "CreateTIEZELIDOMElementZELDOMDbgElementImpl",
    "CreateTIEZELIDOMEntityZELDOMDbgEntityImpl",
    "CreateTIEZELIDOMEntityReferenceZELDOMDbgEntityReferenceImpl",
    "CreateBOAZELIDOMImplementationZELDOMDbgImplementationImpl",
    "CreateBOAZELIDOMNamedNodeMapZELDOMDbgNamedNodeMapImpl",
    "CreateTIEZELIDOMNodeFilterZELDOMDbgNodeFilterWrapper",
    "CreateTIEZELIDOMNodeFilterDbgZELDOMDbgNodeFilterWrapper",
    "CreateTIEZELIDOMNodeZELDOMDbgNodeImpl",
    "CreateTIEZELIDOMDbgNodeZELDOMDbgNodeImpl",
    "CreateTIEZELIXMLXPathFactoryZELDOMDbgNodeImpl",
    "CreateBOAZELIDOMNodeIteratorZELDOMDbgNodeIteratorImpl",
    "CreateBOAZELIDOMNodeListZELDOMDbgNodeListImpl",
    "CreateTIEZELIDOMNotationZELDOMDbgNotationImpl",
    "CreateTIEZELIDOMProcessingInstructionZELDOMDbgProcessingInstructionImpl",
    "CreateTIEZELIDOMTextZELDOMDbgTextImpl",
    "CreateBOAZELIDOMTreeWalkerZELDOMDbgTreeWalkerImpl",
    "CreateBOAZELISAXAttributesZELSAXDbgAttributesImpl",
    "CreateTIEZELISAXContentHandlerZELSAXDbgContentHandlerWrapper",
    "CreateTIEZELISAXContentHandlerDbgZELSAXDbgContentHandlerWrapper",
    "CreateTIEZELISAXDTDHandlerZELSAXDbgDTDHandlerWrapper",
    "CreateTIEZELISAXDTDHandlerDbgZELSAXDbgDTDHandlerWrapper",
    "CreateTIEZELISAXDeclHandlerZELSAXDbgDeclHandlerWrapper",
    "CreateTIEZELISAXDeclHandlerDbgZELSAXDbgDeclHandlerWrapper",
    "CreateTIEZELISAXEntityResolverZELSAXDbgEntityResolverWrapper",
    "CreateTIEZELISAXEntityResolverDbgZELSAXDbgEntityResolverWrapper",
    "CreateTIEZELISAXErrorHandlerZELSAXDbgErrorHandlerWrapper",
    "CreateTIEZELISAXErrorHandlerDbgZELSAXDbgErrorHandlerWrapper",
    "CreateTIEZELISAXInputSourceZELSAXDbgInputSourceImpl",
    "CreateTIEZELISAXInputSourceDbgZELSAXDbgInputSourceImpl",
    "CreateTIEZELISAXLexicalHandlerZELSAXDbgLexicalHandlerWrapper",
    "CreateTIEZELISAXLexicalHandlerDbgZELSAXDbgLexicalHandlerWrapper",
    "CreateBOAZELISAXLocatorZELSAXDbgLocatorImpl",
    "CreateTIEZELISAXXMLReaderZELSAXDbgXMLReaderImpl",
    "CreateTIEZELIXMLSchemaLoaderZELSAXDbgXMLReaderImpl",
    "CreateTIEZELIXMLDOMDocumentBuilderZELXMLDbgDOMDocumentBuilderImpl",
    "CreateTIEZELIXMLDOMDocumentBuilderDbgZELXMLDbgDOMDocumentBuilderImpl",
    "CreateTIEZELIXMLSchemaLoaderZELXMLDbgDOMDocumentBuilderImpl",
    "CreateTIEIClassFactoryClassObjectZELXMLDbgSAXFactoryImpl",
    "CreateTIEIClassFactoryClassObjectZELXMLDbgDOMDocumentBuilderImpl",
    "CreateTIEIClassFactoryClassObjectZELXMLDbgXSLFactoryImpl",
    "CreateTIEIClassFactoryClassObjectZELXMLPPDbgFactory2Impl",
    "CreateBOAZELIXMLInputStreamZELXMLDbgInputStreamWrapper",
    "CreateTIEZELIXMLSAX2FactoryZELXMLDbgSAXFactoryImpl",
    "CreateTIEZELIXMLSAXFactoryDbgZELXMLDbgSAXFactoryImpl",
    "CreateBOAZELIXMLXPathExpressionZELXMLDbgXPathExpressionImpl",
    "CreateTIEZELIXMLXSLFactoryZELXMLDbgXSLFactoryImpl",
    "CreateTIEZELIXMLXSLFactoryDbgZELXMLDbgXSLFactoryImpl",
    "CreateBOAZELIXMLXSLTransformerZELXMLDbgXSLTransformerImpl",
    "CreateTIEZELIXMLPPFactoryZELXMLPPDbgFactory2Impl",
    "CreateTIEZELIXMLPPFactoryDbgZELXMLPPDbgFactory2Impl",
    "CreateTIEZELIXMLPPFactory2ZELXMLPPDbgFactory2Impl",
    "CreateTIEZELIXMLPPFactory2DbgZELXMLPPDbgFactory2Impl",
    "CreateBOAZELIXMLPPReaderZELXMLPPDbgReaderImpl",
    "CreateBOAZELIXMLPPWriterZELXMLPPDbgWriterImpl",
};

TEST(ZELXMLDebugModule, LoadsAndExportsItsEntryPointsByPlainName)
{
    // RTLD_NOW resolves undefined functions during the load, so a missing dependency fails here
    // and not at the first call into it.
    void* module = dlopen(ModulePath().c_str(), RTLD_NOW);
    ASSERT_NE(module, nullptr) << dlerror();

    // dlsym yields an untyped pointer, so the compiler cannot check this cast: the function type
    // must match the exported signature exactly.
    auto entry = reinterpret_cast<ZELDllGetClassObjectFunction>(dlsym(module, "ZELDllGetClassObject"));
    ASSERT_NE(entry, nullptr);
    auto marker = reinterpret_cast<int (*)()>(dlsym(module, "VORNAK_QELM2_INTERNAL_ZELXMLDebug"));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker(), 1);
    // The creators are only looked up, not called, so their signatures do not matter here. EXPECT
    // keeps the loop going, so one run names every missing export.
    for (const std::string& name : kCreators) EXPECT_NE(dlsym(module, name.c_str()), nullptr) << name;

    IClassFactory* classObject = nullptr;
    // Finding the symbol does not show that it works, so one request is made through the pointer;
    // on success the caller owns a reference to the class object.
    ASSERT_EQ(entry(CLSID_DEBUG_PP, IID_IClassFactory, reinterpret_cast<void**>(&classObject)), S_OK);
    // This must come before dlclose, because the code that Release runs lies in the module, which
    // may be unmapped once closed.
    classObject->Release();
    dlclose(module);
}

}  // namespace
