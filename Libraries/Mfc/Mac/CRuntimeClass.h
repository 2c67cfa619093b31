// The run-time class record of a CObject class: name, size, base record and factory.
#pragma once

#include <cstdint>

struct __CFString;
const __CFString* __CFStringMakeConstantString(const char* utf8);
class CObject;
class CString;

struct CRuntimeClass {
    const __CFString* m_className;
    int32_t m_objectSize;
    const CRuntimeClass* m_pBaseClass;
    CObject* (*m_pfnCreateObject)();

    bool IsDerivedFrom(const CRuntimeClass* base) const;
    CObject* CreateObject() const;

    static const CRuntimeClass* FromName(const CString& name);
    static void RegisterClass(const CRuntimeClass* record);
};

// Declares the run-time class of a class: its record, GetThisClass and GetRuntimeClass.
#define DECLARE_RUNTIME_CLASS(ClassName)                                    \
public:                                                                     \
    static const CRuntimeClass class##ClassName;                            \
    static const CRuntimeClass* GetThisClass() { return &class##ClassName; } \
    const CRuntimeClass* GetRuntimeClass() const override { return &class##ClassName; }

// As DECLARE_RUNTIME_CLASS, with a factory that makes the class by name.
#define DECLARE_CREATABLE_CLASS(ClassName) \
    DECLARE_RUNTIME_CLASS(ClassName)       \
    static CObject* CreateObject();

// Defines the record in the class's source under a record name, with the base's record.
#define DEFINE_RUNTIME_CLASS_RECORD_NAMED(ClassName, recordName, baseRecord, factory)          \
    const CRuntimeClass ClassName::class##ClassName = {                                         \
        __CFStringMakeConstantString(recordName), static_cast<int32_t>(sizeof(ClassName)),      \
        baseRecord, factory};

// As DEFINE_RUNTIME_CLASS_RECORD_NAMED, and registers the record when the library loads.
#define IMPLEMENT_RUNTIME_CLASS_RECORD_NAMED(ClassName, recordName, baseRecord, factory) \
    DEFINE_RUNTIME_CLASS_RECORD_NAMED(ClassName, recordName, baseRecord, factory)        \
    static const bool s_registered##ClassName = (CRuntimeClass::RegisterClass(&ClassName::class##ClassName), true);

#define IMPLEMENT_RUNTIME_CLASS_RECORD(ClassName, BaseClassName, factory) \
    IMPLEMENT_RUNTIME_CLASS_RECORD_NAMED(ClassName, #ClassName, &BaseClassName::class##BaseClassName, factory)

#define IMPLEMENT_RUNTIME_CLASS(ClassName, BaseClassName) \
    IMPLEMENT_RUNTIME_CLASS_RECORD(ClassName, BaseClassName, nullptr)

// A record that is not registered: IsKindOf knows the class, FromName does not find it.
#define IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(ClassName, BaseClassName) \
    DEFINE_RUNTIME_CLASS_RECORD_NAMED(ClassName, #ClassName, &BaseClassName::class##BaseClassName, nullptr)

#define IMPLEMENT_CREATABLE_CLASS(ClassName, BaseClassName)            \
    CObject* ClassName::CreateObject() { return new ClassName; }       \
    IMPLEMENT_RUNTIME_CLASS_RECORD(ClassName, BaseClassName, &ClassName::CreateObject)
