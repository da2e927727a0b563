// Scripted fakes of any interface without overloaded operations, for the DOM tests:
// a fake real node, list, map or expression whose every answer a test chooses.
//
//     ZEL_FAKE_INTERFACE(ZELIDOMElement)                   // once, at file scope
//     ZELVar<ZELFake<ZELIDOMElement>> element = ZELFake<ZELIDOMElement>::New();
//     element->On("GetNodeType").Number(1);                // S_OK, out type 1
//     element->On("GetTagName").Text("book");
//     element->On("GetFirstChild");                        // S_OK, null out handle
//     element->On("GetAttribute").Fail(E_FAIL);
//     element->On("Item", "2").Object(child);              // only for input "2"
//
// An operation without an answer fails with E_NOTIMPL. A failing answer leaves the out
// parameters alone, and records its message as the last error when it has one
// (Fail(E_FAIL, "why")), as a real object does; a succeeding one fills them from the
// answer by type: strings from Text, handles from Object (by query, so an object
// lacking the handle's interface gives null), numbers and booleans from Number, string
// lists from List. Every call is recorded with its inputs as text (strings as they
// are, handles as their address or "null", numbers in decimal), so a test can check
// what reached the real object.
//
// A fake answers queries for its own interface and every interface that one derives
// from, unless told otherwise (Answer), and can offer further interfaces through other
// objects (Face). Answers hold counted references: a test must not make a cycle.
// Fakes count themselves (ZELFakeLiveCount), so a test can check that all are gone.
#pragma once

#include <cstdint>
#include <map>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ZELBaseUnknown.h"
#include "ZELError.h"
#include "ZELExpectedTrace.h"
#include "ZELListValZELUnicodeString.h"
#include "ZELMetaClass.h"
#include "ZELUnicodeString.h"
#include "ZELVar.h"

// How many fakes exist right now.
int ZELFakeLiveCount();

struct ZELFakeAnswer {
    HRESULT hr = S_OK;
    ZELUnicodeString message;  // recorded as the last error of a failing answer
    ZELUnicodeString text;
    ZELBaseUnknown_var object;
    int64_t number = 0;
    ZELListValZELUnicodeString list;
    bool runsOutOfMemory = false;  // throws std::bad_alloc, as a real object might

    // Lets std::bad_alloc out, as an object written without care for a failed allocation.
    ZELFakeAnswer& RunOutOfMemory()
    {
        runsOutOfMemory = true;
        return *this;
    }
    ZELFakeAnswer& Result(HRESULT result)
    {
        hr = result;
        return *this;
    }
    ZELFakeAnswer& Fail(HRESULT result) { return Result(result); }
    // Fails with `result` and records `text` as its last error, as a real object does.
    ZELFakeAnswer& Fail(HRESULT result, const ZELUnicodeString& text)
    {
        message = text;
        return Result(result);
    }
    ZELFakeAnswer& Text(const ZELUnicodeString& value)
    {
        text = value;
        return *this;
    }
    template <class Itf>
    ZELFakeAnswer& Object(const ZELVar<Itf>& value)
    {
        object = ZELBaseUnknown_var(static_cast<ZELBaseUnknown*>(value.GetPointer()));
        return *this;
    }
    ZELFakeAnswer& Number(int64_t value)
    {
        number = value;
        return *this;
    }
    ZELFakeAnswer& List(const ZELListValZELUnicodeString& value)
    {
        list = value;
        return *this;
    }
};

struct ZELFakeCall {
    std::string operation;
    std::vector<std::string> inputs;
};

// What a fake answers and what it was asked.
class ZELFakeScript {
public:
    // The answer of `operation` for any inputs, or only for inputs that read `inputs`
    // (joined by ","), which wins over the former.
    ZELFakeAnswer& On(const std::string& operation, const std::string& inputs = "*")
    {
        return answers_[{operation, inputs}];
    }
    void Forget() { answers_.clear(); }

    // The query for `iid` answers `hr` with no object (E_NOINTERFACE: the interface is
    // lacking; a success code: an empty answer).
    void Answer(const IID& iid, HRESULT hr) { queries_[iid] = hr; }
    // The query for `iid` is answered by `face`.
    template <class Itf>
    void Face(const IID& iid, const ZELVar<Itf>& face)
    {
        faces_[iid] = ZELBaseUnknown_var(static_cast<ZELBaseUnknown*>(face.GetPointer()));
    }

    const std::vector<ZELFakeCall>& Calls() const { return calls_; }
    // The recorded calls of one operation.
    std::vector<ZELFakeCall> CallsOf(const std::string& operation) const
    {
        std::vector<ZELFakeCall> found;
        for (const ZELFakeCall& call : calls_)
            if (call.operation == operation) found.push_back(call);
        return found;
    }

    // Runs one call of an operation whose declared parameter types are Params.
    template <class... Params, class... Args>
    HRESULT Respond(const char* operation, Args&... args)
    {
        ZELFakeCall call{operation, {}};
        (RecordInput<Params>(call, args), ...);
        std::string joined;
        for (size_t i = 0; i < call.inputs.size(); ++i) joined += (i ? "," : "") + call.inputs[i];
        calls_.push_back(call);
        const ZELFakeAnswer* answer = Find(operation, joined);
        if (!answer) return E_NOTIMPL;
        if (answer->runsOutOfMemory) throw std::bad_alloc();
        if (SUCCEEDED(answer->hr)) (FillOutput<Params>(*answer, args), ...);
        if (FAILED(answer->hr) && !answer->message.IsEmpty()) return ZELFail(answer->hr, answer->message);
        return answer->hr;
    }

    // The query part a fake adds to its own interfaces; S_FALSE when it has no say.
    HRESULT Query(const IID& iid, void** out) const
    {
        auto query = queries_.find(iid);
        if (query != queries_.end()) return query->second;
        auto face = faces_.find(iid);
        if (face != faces_.end()) return face->second->QueryInterface(iid, out);
        return S_FALSE;
    }
    bool Decides(const IID& iid) const { return queries_.count(iid) || faces_.count(iid); }

private:
    template <class P>
    static constexpr bool kIsOut = std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;

    const ZELFakeAnswer* Find(const std::string& operation, const std::string& inputs) const
    {
        auto exact = answers_.find({operation, inputs});
        if (exact != answers_.end()) return &exact->second;
        auto any = answers_.find({operation, "*"});
        return any == answers_.end() ? nullptr : &any->second;
    }

    static std::string InputText(const ZELUnicodeString& value) { return std::string(value.View()); }
    static std::string InputText(const ZELListValZELUnicodeString& value)
    {
        std::string text = "[";
        for (int i = 1; i <= value.Size(); ++i) text += (i > 1 ? "|" : "") + std::string(value[i].View());
        return text + "]";
    }
    template <class Itf>
    static std::string InputText(const ZELVar<Itf>& value)
    {
        return value ? ExpectedPointer(value.GetPointer()) : "null";
    }
    template <class T>
        requires std::is_arithmetic_v<T>
    static std::string InputText(T value)
    {
        return std::to_string(static_cast<int64_t>(value));
    }

    template <class P, class A>
    static void RecordInput(ZELFakeCall& call, A& arg)
    {
        if constexpr (!kIsOut<P>) call.inputs.push_back(InputText(arg));
    }

    static void Fill(ZELUnicodeString& out, const ZELFakeAnswer& answer) { out = answer.text; }
    static void Fill(ZELListValZELUnicodeString& out, const ZELFakeAnswer& answer) { out = answer.list; }
    template <class Itf>
    static void Fill(ZELVar<Itf>& out, const ZELFakeAnswer& answer)
    {
        out.__CastTo(answer.object.GetPointer());
    }
    template <class T>
        requires std::is_arithmetic_v<T>
    static void Fill(T& out, const ZELFakeAnswer& answer)
    {
        out = static_cast<T>(answer.number);
    }

    template <class P, class A>
    static void FillOutput(const ZELFakeAnswer& answer, A& arg)
    {
        if constexpr (kIsOut<P>) Fill(arg, answer);
    }

    std::map<std::pair<std::string, std::string>, ZELFakeAnswer> answers_;
    std::map<IID, HRESULT> queries_;
    std::map<IID, ZELBaseUnknown_var> faces_;
    std::vector<ZELFakeCall> calls_;
};

namespace ZELFakeDetail {
void CountConstruction();
void CountDestruction();

template <class Member>
struct Signature;
template <class Class, class... Params>
struct Signature<HRESULT (Class::*)(Params...)> {
    template <class... Args>
    static HRESULT Respond(ZELFakeScript& script, const char* operation, Args&... args)
    {
        return script.template Respond<Params...>(operation, args...);
    }
};

// Calls Signature<Member>::Respond with the arguments it is applied to.
template <class Member>
struct Responder {
    ZELFakeScript& script;
    const char* operation;
    template <class... Args>
    HRESULT operator()(Args&... args) const
    {
        return Signature<Member>::Respond(script, operation, args...);
    }
};
}  // namespace ZELFakeDetail

template <class Itf>
class ZELFake;

#define ZEL_FAKE_OPERATION(Name, Params, Args)                                                     \
    HRESULT Name Params override                                                                   \
    {                                                                                              \
        return ZELFakeDetail::Responder<decltype(&Face::Name)>{script_, #Name} Args;               \
    }

#define ZEL_FAKE_INTERFACE(Itf)                                                                    \
    template <>                                                                                    \
    class ZELFake<Itf> final : public Itf {                                                        \
    public:                                                                                        \
        typedef Itf Face;                                                                          \
        static ZELVar<ZELFake> New() { return ZELVar<ZELFake>::Adopt(new ZELFake); }               \
        static const char* InterfaceName() { return "ZELFake<" #Itf ">"; }                        \
        static const IID& GetIID() { return Itf::GetIID(); }                                       \
        ZELFakeAnswer& On(const std::string& operation, const std::string& inputs = "*")           \
        {                                                                                          \
            return script_.On(operation, inputs);                                                  \
        }                                                                                          \
        ZELFakeScript& Script() { return script_; }                                                \
        using ZELBaseUnknown::QueryInterface;                                                      \
        HRESULT QueryInterface(const IID& iid, void** out) override                                \
        {                                                                                          \
            if (!out) return E_POINTER;                                                            \
            *out = nullptr;                                                                        \
            if (script_.Decides(iid)) return script_.Query(iid, out);                              \
            bool mine = iid == IID_IUnknown || iid == IID_IDispatch;                               \
            for (const ZELMetaClass* d = Itf::MetaObject(); d && !mine; d = d->GetBase())          \
                mine = d->HasIID() && d->GetIID() == iid;                                          \
            if (!mine) return E_NOINTERFACE;                                                       \
            AddRef();                                                                              \
            *out = static_cast<Itf*>(this);                                                        \
            return S_OK;                                                                           \
        }                                                                                          \
        Itf##_ALL(ZEL_FAKE_OPERATION)                                                              \
                                                                                                   \
    private:                                                                                       \
        ZELFake() { ZELFakeDetail::CountConstruction(); }                                          \
        ~ZELFake() override { ZELFakeDetail::CountDestruction(); }                                 \
        ZELFakeScript script_;                                                                     \
    };
