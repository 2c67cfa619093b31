/*
 * Lets reference-counted C++ objects be held by Core Foundation collections. A collection calls
 * the static callbacks, which turn the stored pointer back into an object and forward to its
 * virtual methods, so overrides take effect there too. ConcreteRefCount supplies the actual count:
 * it starts at 1 for the creator, and the Release that brings it to 0 destroys the object.
 */
#include "RefCounted.h"

#include <CoreFoundation/CFString.h>

// These three are pure virtual in the class, so the bodies run only through an explicitly
// qualified call; a concrete subclass must supply its own.
int32_t RefCounted::Retain() { return 0; }
int32_t RefCounted::Release() { return 0; }
int32_t RefCounted::GetRefCount() const { return 0; }

// Equality is identity here, and Hash matches it by using the address. A subclass that overrides
// one must override the other, since equal objects need equal hashes in sets and dictionaries.
bool RefCounted::Equal(RefCounted* other)
{
    return this == other;
}

CFStringRef RefCounted::CopyDescription()
{
    return CFStringCreateWithFormat(CFSTR("RefCounted : %x"), static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)));
}

CFHashCode RefCounted::Hash()
{
    return reinterpret_cast<CFHashCode>(this);
}

static RefCounted* AsRefCounted(const void* object)
{
    // A cast from void* adjusts nothing, so the pointer put in a collection must have been
    // converted to RefCounted* first.
    return static_cast<RefCounted*>(const_cast<void*>(object));
}

const void* RefCounted::CFRetainCallBack(const void*, const void* object)
{
    AsRefCounted(object)->Retain();
    // The collection stores the pointer returned here.
    return object;
}

void RefCounted::CFReleaseCallBack(const void*, const void* object)
{
    AsRefCounted(object)->Release();
}

CFStringRef RefCounted::CFCopyDescriptionCallBack(const void* object)
{
    return AsRefCounted(object)->CopyDescription();
}

Boolean RefCounted::CFEqualCallBack(const void* a, const void* b)
{
    return AsRefCounted(a)->Equal(AsRefCounted(b));
}

CFHashCode RefCounted::CFHashCallBack(const void* object)
{
    return AsRefCounted(object)->Hash();
}

const CFSetCallBacks RefCounted::kCFSetCallbacks = {0, &RefCounted::CFRetainCallBack, &RefCounted::CFReleaseCallBack,
                                                    &RefCounted::CFCopyDescriptionCallBack, &RefCounted::CFEqualCallBack,
                                                    &RefCounted::CFHashCallBack};
const CFDictionaryKeyCallBacks RefCounted::kCFDictionaryKeyCallbacks = RefCounted::kCFSetCallbacks;
const CFArrayCallBacks RefCounted::kCFArrayCallbacks = {0, &RefCounted::CFRetainCallBack, &RefCounted::CFReleaseCallBack,
                                                        &RefCounted::CFCopyDescriptionCallBack, &RefCounted::CFEqualCallBack};
const CFDictionaryValueCallBacks RefCounted::kCFDictionaryValueCallbacks = RefCounted::kCFArrayCallbacks;

int32_t ConcreteRefCount::Retain()
{
    return ++m_refCount;
}

int32_t ConcreteRefCount::Release()
{
    // The count is kept in a local because the member is gone once the object deletes itself.
    int32_t count = --m_refCount;
    if (count <= 0)
        delete this;
    return count;
}

int32_t ConcreteRefCount::GetRefCount() const
{
    return m_refCount;
}
