// The module's entry point and class objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZELComponent.h"
#include "ZELError.h"
#include "ZELFactoryDebug.h"
#include "ZELPP.h"
#include "ZELSAX.h"
#include "ZELXSLT.h"

// Checks the way from a class id to a working debug factory: the module's entry point hands out an
// IClassFactory, and CreateInstance on that object makes the factory itself. The ClassObject
// helper does the first step for tests that need a class object, while tests of the entry point's
// own refusals call it directly. The refusal tests compare both the HRESULT and what is left in
// the out pointer, since an unknown class leaves it alone but a missing interface or aggregation
// sets it to null.
extern "C" HRESULT ZELDllGetClassObject(const CLSID& clsid, const IID& iid, void** out);

namespace {

ZELVar<IClassFactory> ClassObject(const CLSID& clsid)
{
    IClassFactory* factory = nullptr;
    // ASSERT macros need a function returning void, so a failure is recorded here and the caller
    // compares the handle with null.
    EXPECT_EQ(ZELDllGetClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    ZELVar<IClassFactory> handle;
    // IClassFactory is not a runtime interface: hold it by hand.
    return handle.Adopt(factory);
}

// One row per debug class: the class id to ask for, the interface to create it with, and the
// implementation class name that must come back.
struct EntryCase {
    const char* name;
    const CLSID* clsid;
    const IID* iid;
    const char* factoryClass;
};

const std::vector<EntryCase> kEntries = {
    {"SAX", &CLSID_DEBUG_SAX, &IID_ZELIXMLSAX2Factory, "ZELXMLDbgSAXFactoryImpl"},
    {"DOM", &CLSID_DEBUG_DOM, &IID_ZELIXMLDOMDocumentBuilder, "ZELXMLDbgDOMDocumentBuilderImpl"},
    {"XSLT", &CLSID_XSLT_DEBUG, &IID_ZELIXMLXSLFactory, "ZELXMLDbgXSLFactoryImpl"},
    {"PP", &CLSID_DEBUG_PP, &IID_ZELIXMLPPFactory2, "ZELXMLPPDbgFactory2Impl"},
};

TEST(ZELDllGetClassObject, EachDebugClassGivesAClassObjectCreatingItsFactory)
{
    for (const EntryCase& c : kEntries) {
        ZELVar<IClassFactory> classObject = ClassObject(*c.clsid);
        ASSERT_NE(classObject, nullptr) << c.name;
        ZELBaseUnknown* face = nullptr;
        ASSERT_EQ(classObject->CreateInstance(nullptr, *c.iid, reinterpret_cast<void**>(&face)), S_OK) << c.name;
        // CreateInstance already counted a reference for the caller, so the handle adopts it
        // rather than adding another.
        ZELBaseUnknown_var factory = ZELBaseUnknown_var::Adopt(face);
        EXPECT_STREQ(factory->GetImpl()->IsA(), c.factoryClass) << c.name;
        EXPECT_STREQ(factory->GetImpl()->GetMetaObject()->GetFWname(), "Valdrune") << c.name;
        // Locks and unlocks are paired, so a pass leaves no server lock behind.
        EXPECT_EQ(classObject->LockServer(1), S_OK);
        EXPECT_EQ(classObject->LockServer(0), S_OK);
    }
}

TEST(ZELDllGetClassObject, UnknownClassIsNotImplementedAndLeavesOutAlone)
{
    const CLSID unknown = {0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    // A made-up, non-null address that is compared but not dereferenced: if the call wrote
    // anything, even null, the comparison below would show it.
    void* out = reinterpret_cast<void*>(0x1234);
    EXPECT_EQ(ZELDllGetClassObject(unknown, IID_IClassFactory, &out), E_NOTIMPL);
    EXPECT_EQ(out, reinterpret_cast<void*>(0x1234));
    // An id that has a name of its own is refused just like the invented one, because this module
    // does not serve it.
    EXPECT_EQ(ZELDllGetClassObject(CLSID_MSXML4_DOM, IID_IClassFactory, &out), E_NOTIMPL);
}

TEST(ZELDllGetClassObject, ClassObjectLacksOtherInterfaces)
{
    void* out = reinterpret_cast<void*>(0x1234);
    // The class id is known here, but the interface belongs to the factory and not to its class
    // object. Unlike the unknown class, this failure overwrites the out pointer with null.
    EXPECT_EQ(ZELDllGetClassObject(CLSID_DEBUG_SAX, IID_ZELIXMLSAX2Factory, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);  // and the class object was freed (the sanitizer build checks)
}

TEST(ZELClassObject, RefusesAggregationAndCreatesNothing)
{
    ZELVar<IClassFactory> classObject = ClassObject(CLSID_DEBUG_PP);
    ASSERT_NE(classObject, nullptr);
    ZELBaseUnknown* outer = nullptr;
    // Aggregation needs a non-null outer object, and the class object's own base interface serves.
    // The query adds a reference, which is released by hand at the end.
    ASSERT_EQ(classObject->QueryInterface(IID_ZELBaseUnknown, reinterpret_cast<void**>(&outer)), S_OK);
    void* out = reinterpret_cast<void*>(0x1234);
    EXPECT_EQ(classObject->CreateInstance(outer, IID_ZELIXMLPPFactory2, &out), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(out, nullptr);
    outer->Release();
}

TEST(ZELClassObject, InterfaceTheFactoryLacksFailsAndFreesIt)
{
    ZELVar<IClassFactory> classObject = ClassObject(CLSID_DEBUG_SAX);
    ASSERT_NE(classObject, nullptr);
    void* out = nullptr;
    // The class is the SAX one but the interface is a PP one, so the request fails at the
    // factory's interface query.
    EXPECT_EQ(classObject->CreateInstance(nullptr, IID_ZELIXMLPPFactory2, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
}

TEST(ZELClassObject, FactoryAnswersAllItsInterfaces)
{
    ZELVar<IClassFactory> classObject = ClassObject(CLSID_DEBUG_PP);
    ZELBaseUnknown* face = nullptr;
    ASSERT_EQ(classObject->CreateInstance(nullptr, IID_ZELIXMLPPFactory, reinterpret_cast<void**>(&face)), S_OK);
    ZELBaseUnknown_var factory = ZELBaseUnknown_var::Adopt(face);
    // Building a handle of another interface type asks the object for that interface and gives
    // null when it has none, as the SAX line below shows.
    EXPECT_NE(ZELIXMLPPFactory2_var(factory), nullptr);
    EXPECT_NE(ZELIXMLPPFactoryDbg_var(factory), nullptr);
    EXPECT_NE(ZELIXMLPPFactory2Dbg_var(factory), nullptr);
    EXPECT_EQ(ZELIXMLSAX2Factory_var(factory), nullptr);
}

}  // namespace
