// The debug module, loaded once from beside this library or from ZELXML_DEBUG_MODULE, and its objects.
#include "ZELDebugModule.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "ZELComponent.h"
#include "ZELEnv.h"
#include "ZELError.h"
#include "ZELXMLLoader.h"

namespace {

// Asks the dynamic linker which file holds ZELCreateDebugObject and swaps the file name:
// /opt/x/libtool.so gives /opt/x/libZELXMLDebug.so. Without a directory to go by, the bare name is
// returned and dlopen looks for it on its own search path.
std::string ModuleBesideThisLibrary()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ZELCreateDebugObject), &info) && info.dli_fname) {
        std::string self = info.dli_fname;
        const size_t slash = self.rfind('/');
        if (slash != std::string::npos) return self.substr(0, slash + 1) + "libZELXMLDebug.so";
    }
    return "libZELXMLDebug.so";
}

// Prints and records the message, then returns the code, so a caller can report and leave in one
// statement.
HRESULT Fail(const std::string& message)
{
    std::fprintf(stderr, "zelxml: %s\n", message.c_str());
    ZELError::ZELSetLastError(ZEL_E_DEBUG_MODULE, ZELUnicodeString(message.c_str()));
    return ZEL_E_DEBUG_MODULE;
}

struct LoadedModule {
    ZELDllGetClassObjectFunction entry = nullptr;
    std::string error;
};

// The module's end of its trace record, once the module is loaded.
using CloseRecordFunction = int (*)();
// Atomic because ZELCloseTraceRecord reads it without going through Module(), possibly while
// another thread is still loading. Null until a load has found the function.
std::atomic<CloseRecordFunction> closeRecord{nullptr};
// The module's reading of a trace filter: 1 when it reads it, else 0 with the reason
// in `why` (cut to `size` bytes, NUL included).
using CheckFilterFunction = int (*)(const char* expression, char* why, size_t size);
std::atomic<CheckFilterFunction> checkFilter{nullptr};

// Loaded once; a failed load is remembered so every later request reports it too.
const LoadedModule& Module()
{
    // The initialiser of a function-local static runs once; threads arriving meanwhile wait for
    // it, so both pointers above are stored before Module() returns to anyone.
    static const LoadedModule module = [] {
        LoadedModule loaded;
        const std::string path = ZELDebugModulePath();
        // The handle is never closed, which keeps the function pointers taken from it valid.
        // RTLD_NOW makes unresolved functions fail here rather than at a later call.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (!handle) {
            // dlerror clears its message when read, so it is called once and kept.
            const char* why = dlerror();
            loaded.error = "cannot load the debug module " + path + ": " + (why ? why : "unknown error");
            return loaded;
        }
        loaded.entry = reinterpret_cast<ZELDllGetClassObjectFunction>(dlsym(handle, "ZELDllGetClassObject"));
        if (!loaded.entry) loaded.error = path + " is not a debug module: it has no ZELDllGetClassObject";
        // This export and the next are optional: a missing one leaves null and sets no error.
        closeRecord.store(reinterpret_cast<CloseRecordFunction>(dlsym(handle, "ZELDllCloseTraceRecord")));
        checkFilter.store(reinterpret_cast<CheckFilterFunction>(dlsym(handle, "ZELDllCheckTraceFilter")));
        return loaded;
    }();
    return module;
}

}  // namespace

const char* ZELDebugModulePath()
{
    // Read from the environment once; later changes have no effect, and the returned pointer stays
    // valid.
    static const std::string path = [] {
        const char* configured = ZELGetEnv("ZELXML_DEBUG_MODULE");
        // A variable set to the empty string counts as unset.
        return configured && *configured ? std::string(configured) : ModuleBesideThisLibrary();
    }();
    return path.c_str();
}

HRESULT ZELCreateDebugObject(const CLSID& clsid, const IID& iid, void** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    const LoadedModule& module = Module();
    if (!module.entry) return Fail(module.error);

    IClassFactory* classObject = nullptr;
    HRESULT hr = module.entry(clsid, IID_IClassFactory, reinterpret_cast<void**>(&classObject));
    // Success with a null class object is refused too, as it would be dereferenced below.
    if (FAILED(hr) || !classObject) {
        char text[96];
        std::snprintf(text, sizeof text, "the debug module has no class object for this entry (0x%08X)",
                      static_cast<unsigned>(hr));
        return Fail(text);
    }
    hr = classObject->CreateInstance(nullptr, iid, out);
    // Released before the result is examined, so both outcomes drop the reference.
    classObject->Release();
    if (FAILED(hr)) {
        char text[96];
        std::snprintf(text, sizeof text, "the debug module refused to create the entry object (0x%08X)",
                      static_cast<unsigned>(hr));
        return Fail(text);
    }
    return S_OK;
}

HRESULT ZELCloseTraceRecord()
{
    // A module never loaded traced nothing, so it has no record to end.
    const CloseRecordFunction close = closeRecord.load();
    // The module answers with an errno value, 0 meaning success.
    const int error = close ? close() : 0;
    if (error == 0) return S_OK;
    const std::string message = std::string("the trace record could not be written: ") + std::strerror(error);
    ZELError::ZELSetLastError(E_FAIL, ZELUnicodeString(message.c_str()));
    return E_FAIL;
}

HRESULT ZELCheckTraceFilter(const char* expression)
{
    const LoadedModule& module = Module();
    if (!module.entry) return Fail(module.error);
    // Read only after Module(), which fills it.
    const CheckFilterFunction check = checkFilter.load();
    if (!check) return Fail(std::string(ZELDebugModulePath()) + " reads no trace filter: it has no ZELDllCheckTraceFilter");
    char why[512] = "";
    // A null expression is checked as an empty one.
    if (check(expression ? expression : "", why, sizeof why)) return S_OK;
    // An unreadable filter is the caller's error, so it bypasses Fail: nothing is printed here and
    // the code differs.
    ZELError::ZELSetLastError(E_INVALIDARG, ZELUnicodeString(why));
    return E_INVALIDARG;
}
