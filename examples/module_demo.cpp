// Loads the debug module as the toolkit's loader does, creates the debug pull-parser
// factory through its class object, and calls it before it has a real factory: the
// trace shows the call's header and its failure, as a user of an unconfigured factory
// would see it.
#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "ZELComponent.h"
#include "ZELPP.h"

int main(int argc, char** argv)
{
    std::string path = argc > 1 ? argv[1] : "libZELXMLDebug.so";
    void* module = dlopen(path.c_str(), RTLD_NOW);
    if (!module) {
        std::fprintf(stderr, "cannot load the debug module: %s\n", dlerror());
        return 1;
    }
    auto entry = reinterpret_cast<ZELDllGetClassObjectFunction>(dlsym(module, "ZELDllGetClassObject"));
    if (!entry) {
        std::fprintf(stderr, "%s has no ZELDllGetClassObject\n", path.c_str());
        return 1;
    }
    IClassFactory* classObject = nullptr;
    HRESULT hr = entry(CLSID_DEBUG_PP, IID_IClassFactory, reinterpret_cast<void**>(&classObject));
    if (FAILED(hr)) {
        std::fprintf(stderr, "no class object for the pull-parser factory: 0x%08X\n", static_cast<unsigned>(hr));
        return 1;
    }
    ZELIXMLPPFactory2_var factory;
    hr = classObject->CreateInstance(nullptr, ZELIXMLPPFactory2::GetIID(), factory.OutPointer());
    classObject->Release();
    if (FAILED(hr)) {
        std::fprintf(stderr, "cannot create the debug pull-parser factory: 0x%08X\n", static_cast<unsigned>(hr));
        return 1;
    }

    ZELIXMLPPReader_var reader;
    hr = factory->CreateReader(ZELISAXInputSource_var(), reader, ZELListValZELUnicodeString(),
                               ZELListValZELUnicodeString(), ZELISAXEntityResolver_var());
    std::printf("\nCreateReader returned 0x%08X: the factory has no real factory yet.\n", static_cast<unsigned>(hr));
    factory = nullptr;
    return 0;
}
