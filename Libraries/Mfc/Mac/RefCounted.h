// An intrusive reference count, with the callback tables that let such objects sit in
// platform collections.
#pragma once

#include <CoreFoundation/CFBase.h>
#include <cstdint>

class RefCounted {
public:
    virtual ~RefCounted() = default;
    virtual int32_t Retain() = 0;
    virtual int32_t Release() = 0;
    virtual bool Equal(RefCounted* other);
    // A new platform string; by default "RefCounted : <address in hex>".
    virtual CFStringRef CopyDescription();
    virtual CFHashCode Hash();
    virtual int32_t GetRefCount() const = 0;

    static const void* CFRetainCallBack(const void* allocator, const void* object);
    static void CFReleaseCallBack(const void* allocator, const void* object);
    static CFStringRef CFCopyDescriptionCallBack(const void* object);
    static Boolean CFEqualCallBack(const void* a, const void* b);
    static CFHashCode CFHashCallBack(const void* object);

    static const CFSetCallBacks kCFSetCallbacks;
    static const CFDictionaryKeyCallBacks kCFDictionaryKeyCallbacks;
    static const CFArrayCallBacks kCFArrayCallbacks;
    static const CFDictionaryValueCallBacks kCFDictionaryValueCallbacks;
};

class ConcreteRefCount : public RefCounted {
public:
    ConcreteRefCount() : m_refCount(1) {}
    ConcreteRefCount(const ConcreteRefCount& other) : RefCounted(other), m_refCount(other.GetRefCount()) {}
    ConcreteRefCount& operator=(const ConcreteRefCount&) = delete;

    int32_t Retain() override;
    // Deletes the object when the count reaches 0.
    int32_t Release() override;
    int32_t GetRefCount() const override;

private:
    int32_t m_refCount;
};
