// The client's call stack: walked by libunwind, each address read once by libdw and kept.
#include "ZELClientStack.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <elfutils/libdw.h>
#include <elfutils/libdwfl.h>
#include <libunwind.h>
#include <pthread.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "ZELEnv.h"
#include "ZELInterfaceOperations.h"
#include "ZELTraceOutput.h"
#include "ZELTraceRecord.h"
#include "ZELTraceSettings.h"
#include "ZELTraceThread.h"

std::atomic<uint32_t> ZELClientStack::state_{ZELClientStack::kUnread};

namespace {

// The most return addresses walked: past the deepest nesting of the libraries that
// lie between a client's line and a traced call.
constexpr int kMostAddresses = 1024;

// What a frame is to the stack shown.
enum class FrameKind : uint8_t {
    Client,     // shown
    Library,    // the module, the toolkit, the runtime, the interfaces, libxml2, libxslt: left out
    CRuntime,   // libc, libstdc++, ...: left out where a left-out frame called into it
};

struct Frame {
    FrameKind kind = FrameKind::Client;
    bool read = false;  // `text` was made
    std::string text;
};

std::string_view BaseName(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool StartsWithAny(std::string_view name, std::initializer_list<std::string_view> prefixes)
{
    for (const std::string_view prefix : prefixes)
        if (name.substr(0, prefix.size()) == prefix) return true;
    return false;
}

// The load address of the file holding `address`; null when none does.
const void* FileBase(const void* address)
{
    Dl_info info{};
    return dladdr(address, &info) ? info.dli_fbase : nullptr;
}

// Debug information in the file itself or by build id under /usr/lib/debug: never
// through a debuginfod server, which the standard search asks when DEBUGINFOD_URLS
// is set (a trace fetches nothing).
int FindLocalDebuginfo(Dwfl_Module* module, void** userdata, const char* moduleName, Dwarf_Addr base,
                       const char* fileName, const char* debugLinkFile, GElf_Word debugLinkCrc, char** debuginfoFileName)
{
    return dwfl_build_id_find_debuginfo(module, userdata, moduleName, base, fileName, debugLinkFile, debugLinkCrc,
                                        debuginfoFileName);
}

char* debuginfoPath = nullptr;
const Dwfl_Callbacks kCallbacks = {
    dwfl_linux_proc_find_elf,
    FindLocalDebuginfo,
    nullptr,
    &debuginfoPath,
};

void AppendHex(std::string& out, uint64_t value)
{
    char digits[20];
    const char* const end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
    out.append("0x", 2);
    out.append(digits, static_cast<size_t>(end - digits));
}

// The frames seen so far by return address, with what they are and, once shown, their
// text; the files of the process as libdw read them. One lock for both: libdw is not
// safe for threads, and a frame is read once.
class Frames {
public:
    Frames()
    {
        for (const void* own : {reinterpret_cast<const void*>(&ZELClientStack::Frames),
                                reinterpret_cast<const void*>(&ZELGetEnv),
                                reinterpret_cast<const void*>(&ZELToolkitInterfaceOperations)})
            if (const void* base = FileBase(own)) ownBases_.push_back(base);
    }

    std::mutex lock;

    Frame& Of(uintptr_t returnAddress)
    {
        auto [entry, made] = frames_.try_emplace(returnAddress);
        if (made) entry->second.kind = KindOf(returnAddress);
        return entry->second;
    }

    const std::string& TextOf(uintptr_t returnAddress, Frame& frame)
    {
        if (!frame.read) {
            frame.text = Read(returnAddress);
            frame.read = true;
        }
        return frame.text;
    }

private:
    FrameKind KindOf(uintptr_t returnAddress) const
    {
        Dl_info info{};
        if (!dladdr(reinterpret_cast<const void*>(returnAddress - 1), &info)) return FrameKind::Client;
        for (const void* base : ownBases_)
            if (info.dli_fbase == base) return FrameKind::Library;
        const std::string_view name = BaseName(info.dli_fname ? info.dli_fname : "");
        if (StartsWithAny(name, {"libZELXMLToolkit.so", "libZELRuntime.so", "libZELXMLItf.so", "libZELXMLDebug.so",
                                 "libxml2.so", "libxslt.so", "libexslt.so"}))
            return FrameKind::Library;
        if (StartsWithAny(name, {"libc.so", "libstdc++.so", "libgcc_s.so", "libm.so", "libpthread.so", "ld-linux",
                                 "libunwind"}))
            return FrameKind::CRuntime;
        return FrameKind::Client;
    }

    Dwfl_Module* ModuleOf(Dwarf_Addr address)
    {
        if (!dwfl_) {
            dwfl_.reset(dwfl_begin(&kCallbacks));
            if (!dwfl_) return nullptr;
            Report();
        }
        Dwfl_Module* module = dwfl_addrmodule(dwfl_.get(), address);
        if (!module) {
            Report();  // a file loaded since the last look
            module = dwfl_addrmodule(dwfl_.get(), address);
        }
        return module;
    }
    void Report()
    {
        dwfl_report_begin(dwfl_.get());
        dwfl_linux_proc_report(dwfl_.get(), getpid());
        dwfl_report_end(dwfl_.get(), nullptr, nullptr);
    }

    // "function at file:line", "function in module+0xOFFSET", "module+0xOFFSET".
    std::string Read(uintptr_t returnAddress)
    {
        std::string text;
        const Dwarf_Addr call = returnAddress - 1;  // within the call instruction
        Dwfl_Module* module = ModuleOf(call);
        if (!module) {
            AppendHex(text, returnAddress);
            return text;
        }
        const char* moduleName = dwfl_module_info(module, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        Dwarf_Addr bias = 0;
        dwfl_module_getelf(module, &bias);
        GElf_Off offset = 0;
        GElf_Sym symbol{};
        const char* const symbolName = dwfl_module_addrinfo(module, call, &offset, &symbol, nullptr, nullptr, nullptr);
        const std::string function = Demangled(symbolName);
        int line = 0;
        const char* const file = SourceOf(module, call, line);
        const auto appendPlace = [&] {
            text.append(moduleName ? moduleName : "?");
            text.push_back('+');
            AppendHex(text, returnAddress - bias);
        };
        if (file && line > 0) {
            if (function.empty()) appendPlace();
            else text.append(function);
            text.append(" at ");
            text.append(file);
            text.push_back(':');
            text.append(std::to_string(line));
        } else if (!function.empty()) {
            text.append(function);
            text.append(" in ");
            appendPlace();
        } else {
            appendPlace();
        }
        return text;
    }

    // The file and line of `address` in `module`'s line table; null when it has none.
    // The units are asked one by one when the module has no table of their address
    // ranges (.debug_aranges, which clang does not write unless asked).
    static const char* SourceOf(Dwfl_Module* module, Dwarf_Addr address, int& line)
    {
        if (Dwfl_Line* source = dwfl_module_getsrc(module, address))
            return dwfl_lineinfo(source, nullptr, &line, nullptr, nullptr, nullptr);
        Dwarf_Addr bias = 0;
        for (Dwarf_Die* unit = dwfl_module_nextcu(module, nullptr, &bias); unit;
             unit = dwfl_module_nextcu(module, unit, &bias)) {
            if (dwarf_haspc(unit, address - bias) <= 0) continue;
            Dwarf_Line* source = dwarf_getsrc_die(unit, address - bias);
            if (!source || dwarf_lineno(source, &line) != 0) return nullptr;
            return dwarf_linesrc(source, nullptr, nullptr);
        }
        return nullptr;
    }

    // The symbol's name as the source spells it, without its version ("@@GLIBC_2.34")
    // and without its parameters, which the file and line tell apart.
    static std::string Demangled(const char* symbolName)
    {
        if (!symbolName) return std::string();
        std::string_view name(symbolName);
        name = name.substr(0, name.find('@'));
        const std::string plain(name);
        int status = 0;
        const std::unique_ptr<char, decltype(&std::free)> demangled(
            abi::__cxa_demangle(plain.c_str(), nullptr, nullptr, &status), &std::free);
        if (status != 0 || !demangled) return plain;
        return std::string(WithoutParameters(demangled.get()));
    }

    // "ns::Run" of "ns::Run(int, char const*) const": the last parenthesised list at the
    // end, and what qualifies it, cut; a name that does not end so stays whole.
    static std::string_view WithoutParameters(std::string_view name)
    {
        for (const std::string_view qualifier : {" const", " volatile", " &&", " &"})
            while (name.size() > qualifier.size() && name.substr(name.size() - qualifier.size()) == qualifier)
                name.remove_suffix(qualifier.size());
        if (name.empty() || name.back() != ')') return name;
        int depth = 0;
        for (size_t i = name.size(); i-- > 0;) {
            if (name[i] == ')') ++depth;
            else if (name[i] == '(' && --depth == 0) return i > 0 ? name.substr(0, i) : name;
        }
        return name;
    }

    struct EndDwfl {
        void operator()(Dwfl* dwfl) const { dwfl_end(dwfl); }
    };
    std::vector<const void*> ownBases_;
    std::unordered_map<uintptr_t, Frame> frames_;  // never erased: texts handed out stay
    std::unique_ptr<Dwfl, EndDwfl> dwfl_;
};

// Never destroyed: a call traced while the process ends may still show its stack.
// fork() keeps its lock out of other threads' hands, so the child's copy is whole.
Frames& TheFrames()
{
    static Frames* const frames = [] {
        auto* made = new Frames;
        pthread_atfork([] { TheFrames().lock.lock(); }, [] { TheFrames().lock.unlock(); },
                       [] { TheFrames().lock.unlock(); });
        return made;
    }();
    return *frames;
}

constexpr std::string_view kNoClientFrame = "(no frame of the client)";

}  // namespace

void ZELClientStack::ShowIfWanted(HRESULT hr, ZELTraceThread& thread, ZELRecordEvent* event)
{
    uint32_t state = state_.load(std::memory_order_relaxed);
    if (state == kUnread) [[unlikely]] {
        // A function-local static: read exactly once, concurrent first callers waiting.
        static const uint32_t resolved = [] {
            const ZELStackSetting setting = GetTraceStack();
            if (setting.frames == 0) return kNone;
            return setting.frames << kFramesShift | (setting.everyCall ? kEveryCall : 0);
        }();
        uint32_t expected = kUnread;
        state_.compare_exchange_strong(expected, resolved, std::memory_order_relaxed);
        state = state_.load(std::memory_order_relaxed);
    }
    if (state == kNone || ((state & kEveryCall) == 0 && SUCCEEDED(hr))) return;
    thread_local std::vector<std::string_view> frames;
    Frames(state >> kFramesShift, frames);
    if (frames.empty()) TraceStackFrame(thread, kNoClientFrame);
    for (const std::string_view frame : frames) TraceStackFrame(thread, frame);
    if (event) event->Stack(frames);
}

void ZELClientStack::Frames(uint32_t count, std::vector<std::string_view>& frames)
{
    frames.clear();
    void* addresses[kMostAddresses];
    const int walked = unw_backtrace(addresses, kMostAddresses);
    ::Frames& known = TheFrames();
    const std::lock_guard<std::mutex> held(known.lock);
    // The traced call is the module's: what it called into is not the client's.
    bool calledLeftOut = true;
    for (int i = 0; i < walked && frames.size() < count; ++i) {
        const auto returnAddress = reinterpret_cast<uintptr_t>(addresses[i]);
        Frame& frame = known.Of(returnAddress);
        if (frame.kind == FrameKind::Library || (frame.kind == FrameKind::CRuntime && calledLeftOut)) {
            calledLeftOut = true;
            continue;
        }
        calledLeftOut = false;
        frames.push_back(known.TextOf(returnAddress, frame));
    }
}
