// Two small interfaces, a tie implementation and a BOA implementation, with counters
// of their constructions and destructions so tests can check lifetimes balance.
#pragma once

#include "ZELClass.h"
#include "ZELInterface.h"
#include "ZELUnicodeString.h"

#define ZELITestGreeter_OPS(X) \
    X(Greet, (const ZELUnicodeString& who, ZELUnicodeString& greeting), (who, greeting))
#define ZELITestGreeter_ALL(X) ZELBaseUnknown_ALL(X) ZELITestGreeter_OPS(X)
ZEL_DECLARE_INTERFACE(ZELITestGreeter, ZELBaseUnknown)

#define ZELITestLoudGreeter_OPS(X) X(SetVolume, (int volume), (volume))
#define ZELITestLoudGreeter_ALL(X) ZELITestGreeter_ALL(X) ZELITestLoudGreeter_OPS(X)
ZEL_DECLARE_INTERFACE(ZELITestLoudGreeter, ZELITestGreeter)

#define ZELITestCounter_OPS(X) X(Next, (int& value), (value))
#define ZELITestCounter_ALL(X) ZELBaseUnknown_ALL(X) ZELITestCounter_OPS(X)
ZEL_DECLARE_INTERFACE(ZELITestCounter, ZELBaseUnknown)

struct ZELTestLifetimes {
    static int constructed;
    static int destroyed;
    static void Reset() { constructed = destroyed = 0; }
    static int Alive() { return constructed - destroyed; }
};

// Offers ZELITestGreeter through a tie.
class ZELTestGreeterImpl : public ZELBaseUnknown {
    ZEL_DECLARE_CLASS(ZELTestGreeterImpl)

public:
    ZELTestGreeterImpl() { ++ZELTestLifetimes::constructed; }
    virtual HRESULT Greet(const ZELUnicodeString& who, ZELUnicodeString& greeting);

protected:
    ~ZELTestGreeterImpl() override { ++ZELTestLifetimes::destroyed; }
};

// Registered only for ZELITestLoudGreeter; answers ZELITestGreeter through its base.
class ZELTestLoudGreeterImpl : public ZELTestGreeterImpl {
    ZEL_DECLARE_CLASS(ZELTestLoudGreeterImpl)

public:
    HRESULT Greet(const ZELUnicodeString& who, ZELUnicodeString& greeting) override;
    virtual HRESULT SetVolume(int volume);
    int volume = 1;
};

// A BOA class: derives from its interface.
class ZELTestCounterImpl : public ZELITestCounter {
    ZEL_DECLARE_CLASS(ZELTestCounterImpl)

public:
    ZELTestCounterImpl() { ++ZELTestLifetimes::constructed; }
    HRESULT Next(int& value) override;

protected:
    ~ZELTestCounterImpl() override { ++ZELTestLifetimes::destroyed; }

private:
    int next_ = 0;
};

extern const CLSID CLSID_ZELTestCounter;
