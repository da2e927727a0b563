// Stub objects of any interface: every operation answers E_NOTIMPL, and they count
// themselves, so tests can put a real object of the right type into a handle (an out
// handle that must be emptied, an argument that must be passed on) and check it is
// released. ZEL_STUB_INTERFACE(Itf) declares ZELStub<Itf>.
#pragma once

#include "ZELBaseUnknown.h"
#include "ZELVar.h"

template <class... Args>
HRESULT ZELStubAnswer(Args&&...)
{
    return E_NOTIMPL;
}

#define ZEL_STUB_OPERATION(Name, Params, Args) \
    HRESULT Name Params override { return ZELStubAnswer Args; }

template <class Itf>
class ZELStub;

#define ZEL_STUB_INTERFACE(Itf)                                 \
    template <>                                                 \
    class ZELStub<Itf> final : public Itf {                     \
    public:                                                     \
        Itf##_ALL(ZEL_STUB_OPERATION)                           \
        static ZELVar<Itf> New() { return ZELVar<Itf>::Adopt(new ZELStub<Itf>); } \
                                                                \
    private:                                                    \
        ~ZELStub() override = default;                          \
    };
