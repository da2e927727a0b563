// Class descriptors: the runtime's description of implementation classes, interfaces
// and ties. A descriptor is created once and lives for the process.
#pragma once

#include <cstddef>

#include "ZELGuid.h"

enum ENUMTypeOfClass {
    ZELTypeImplementation = 1,
    ZELTypeTie = 6,
    ZELTypeInterface = 8,
};

class ZELMetaClass {
public:
    // `iid` may be null (implementation classes have none).
    ZELMetaClass(const IID* iid, const char* name, const ZELMetaClass* base,
                 const ZELMetaClass* implementation, ENUMTypeOfClass typeOfClass);
    ZELMetaClass(const ZELMetaClass&) = delete;
    ZELMetaClass& operator=(const ZELMetaClass&) = delete;

    const char* GetName() const { return name_; }
    const ZELMetaClass* GetBase() const { return base_; }
    const ZELMetaClass* GetImplementation() const { return implementation_; }
    ENUMTypeOfClass GetTypeOfClass() const { return typeOfClass_; }
    bool HasIID() const { return hasIID_; }
    const IID& GetIID() const { return iid_; }

    const char* GetFWname() const { return framework_; }
    void SetFWname(const char* framework) { framework_ = framework; }
    const char* GetLateType() const { return lateType_; }
    void SetLateType(const char* lateType) { lateType_ = lateType; }
    size_t GetInstanceSize() const { return instanceSize_; }
    void SetInstanceSize(size_t size) { instanceSize_ = size; }

    // True when this descriptor or one of its bases is named `name`.
    int IsAKindOf(const char* name) const;
    // True when this descriptor or one of its bases is `other`.
    bool Inherits(const ZELMetaClass* other) const;

private:
    IID iid_{};
    bool hasIID_ = false;
    const char* name_;
    const ZELMetaClass* base_;
    const ZELMetaClass* implementation_;
    ENUMTypeOfClass typeOfClass_;
    const char* framework_ = "";
    const char* lateType_ = "";
    size_t instanceSize_ = 0;
};

// The framework every class and interface descriptor of these libraries names.
inline constexpr const char kZELFrameworkName[] = "Valdrune";

// The shared descriptor of an implementation class, created on the first call for
// `className`; later calls return the same descriptor. Strings must be static.
const ZELMetaClass* fct_RetrieveMetaObject(const char* className, ENUMTypeOfClass typeOfClass,
                                           const ZELMetaClass* base, const char* lateType,
                                           const char* framework, size_t instanceSize);
