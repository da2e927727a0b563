// The test interfaces' identifiers and descriptors, their implementations and load-time registration.
#include "ZELTestInterfaces.h"

#include "ZELClassRegistry.h"

// Implements the test classes and registers them during static initialization, so a test program
// that links this code can query them from its first test. The dictionary entries pair an
// implementation's descriptor with an interface's and with the function that makes the face, a tie
// or the BOA object itself. The counters are plain ints without locking, so counted objects belong
// on one thread at a time.
int ZELTestLifetimes::constructed = 0;
int ZELTestLifetimes::destroyed = 0;

ZEL_DEFINE_INTERFACE(ZELITestGreeter, ZELBaseUnknown,
                     {0x1E57A001, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}})
ZEL_DEFINE_INTERFACE(ZELITestLoudGreeter, ZELITestGreeter,
                     {0x1E57A001, 0x0002, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x02}})
ZEL_DEFINE_INTERFACE(ZELITestCounter, ZELBaseUnknown,
                     {0x1E57A001, 0x0003, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x03}})

const CLSID CLSID_ZELTestCounter = {0x1E57A001, 0x0004, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x04}};

ZEL_DEFINE_CLASS(ZELTestGreeterImpl, ZELBaseUnknown::MetaObject(), "ZELnull")
ZEL_DEFINE_CLASS(ZELTestLoudGreeterImpl, ZELTestGreeterImpl::ClassMetaObject(), "ZELnull")
ZEL_DEFINE_CLASS(ZELTestCounterImpl, ZELITestCounter::MetaObject(), "ZELnull")

HRESULT ZELTestGreeterImpl::Greet(const ZELUnicodeString& who, ZELUnicodeString& greeting)
{
    greeting = "hello ";
    greeting.Append(who);
    return S_OK;
}

HRESULT ZELTestLoudGreeterImpl::Greet(const ZELUnicodeString& who, ZELUnicodeString& greeting)
{
    greeting = "HELLO ";
    greeting.Append(who);
    // The greeting is filled in even when the result is a failure.
    return volume > 0 ? S_OK : E_FAIL;
}

HRESULT ZELTestLoudGreeterImpl::SetVolume(int v)
{
    volume = v;
    return S_OK;
}

HRESULT ZELTestCounterImpl::Next(int& value)
{
    value = next_++;
    return S_OK;
}

namespace {

HRESULT CreateCounter(const IID& iid, void** out)
{
    // The object starts with one reference and a successful query adds the caller's. Release then
    // drops the first: the caller is left as sole owner, or, after a failed query, the count
    // reaches 0 and the object is freed.
    ZELTestCounterImpl* counter = new ZELTestCounterImpl;
    HRESULT hr = counter->QueryInterface(iid, out);
    counter->Release();
    return hr;
}

// Load-time registration, as a component does it.
const bool registered = [] {
    ZELFillDictionary(ZELTestGreeterImpl::ClassMetaObject(), ZELITestGreeter::MetaObject(),
                      &ZELCreateTie<TIE_ZELITestGreeter, ZELTestGreeterImpl>, nullptr, 1);
    ZELFillDictionary(ZELTestLoudGreeterImpl::ClassMetaObject(), ZELITestLoudGreeter::MetaObject(),
                      &ZELCreateTie<TIE_ZELITestLoudGreeter, ZELTestLoudGreeterImpl>, nullptr, 1);
    ZELFillDictionary(ZELTestCounterImpl::ClassMetaObject(), ZELITestCounter::MetaObject(),
                      &ToCreateBOA<ZELITestCounter, ZELTestCounterImpl>, nullptr, 1);
    ZELRegisterClass(CLSID_ZELTestCounter, &CreateCounter);
    return true;
}();

}  // namespace
