// The root of the class tree and the run-time class record that dynamic creation and IsKindOf use.
#pragma once

#include "platform/base/types.h"

// Gives a class a static record with its name, size, optional factory and a pointer to its base's
// record, so that type tests and creation by class need no compiler RTTI. The DECLARE macros add
// the record and its virtual getter to a class, and the IMPLEMENT macros define them. IsKindOf
// asks the virtual getter for the object's most derived record, then follows the base pointers
// until it meets the wanted record or runs out.
class CObject;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;

    // A new object of this class, or nullptr when the class cannot be created dynamically.
    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    BOOL IsDerivedFrom(const CRuntimeClass* base) const {
        // Records are compared by address, not by name. The walk starts at this record, so a class
        // counts as derived from itself, and a null base gives FALSE.
        for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
            if (c == base) return TRUE;
        return FALSE;
    }
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)         \
public:                                     \
    static CRuntimeClass class##class_name; \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

// The base pointer is only an address, so it can be set before the base's own record in another
// source file is initialised.
#define IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, create_fn)                                     \
    CRuntimeClass class_name::class##class_name = {#class_name, int(sizeof(class_name)), 0xFFFF, create_fn, \
                                                   RUNTIME_CLASS(base_class_name)};                         \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)           \
    CObject* class_name::CreateObject() { return new class_name; } \
    IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, class_name::CreateObject)

class CObject {
public:
    static CRuntimeClass classCObject;

    virtual ~CObject() = default;
    virtual CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
    BOOL IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

inline CRuntimeClass CObject::classCObject = {"CObject", int(sizeof(CObject)), 0xFFFF, nullptr, nullptr};
