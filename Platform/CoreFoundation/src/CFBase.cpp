/*
 * Counts references and forwards the generic operations to the object. Retain and release work on
 * one counter and leave objects marked constant alone; equality, hashing and description handle
 * null here, then call the object's own methods.
 */
#include "CFObjectBase.h"
#include <CoreFoundation/CFString.h>
#include <cstdio>
#include <sys/single_threaded.h>

CFStringRef CFObjectBase::CopyDescription() const
{
    char text[64];
    std::snprintf(text, sizeof text, "<CFType %p>", static_cast<const void*>(this));
    return CFStringCreateWithCString(text, kCFStringEncodingUTF8);
}

CFTypeRef CFRetain(CFTypeRef object)
{
    if (object) {
        auto* base = const_cast<CFObjectBase*>(CFObjectFromRef(object));
        if (base->m_constant)
            return object;
        // A process with one thread counts without atomic operations.
        if (__libc_single_threaded != 0)
            base->m_retainCount.store(base->m_retainCount.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        else
            base->m_retainCount.fetch_add(1, std::memory_order_relaxed);
    }
    return object;
}

void CFRelease(CFTypeRef object)
{
    if (!object)
        return;
    auto* base = const_cast<CFObjectBase*>(CFObjectFromRef(object));
    if (base->m_constant)
        return;
    CFIndex count;
    if (__libc_single_threaded != 0) {
        count = base->m_retainCount.load(std::memory_order_relaxed);
        base->m_retainCount.store(count - 1, std::memory_order_relaxed);
    } else {
        // The release half publishes this thread's writes to the object, and the acquire half lets
        // the thread that drops the last reference see them before it deletes.
        count = base->m_retainCount.fetch_sub(1, std::memory_order_acq_rel);
    }
    // In both branches count is the value before the decrement, so 1 means the last reference has
    // just gone.
    if (count == 1)
        delete base;
}

CFIndex CFGetRetainCount(CFTypeRef object)
{
    return object ? CFObjectFromRef(object)->m_retainCount.load(std::memory_order_relaxed) : 0;
}

Boolean CFEqual(CFTypeRef a, CFTypeRef b)
{
    // Also makes two nulls equal; Equal is reached only with two non-null, distinct objects.
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    return CFObjectFromRef(a)->Equal(CFObjectFromRef(b));
}

CFHashCode CFHash(CFTypeRef object)
{
    return object ? CFObjectFromRef(object)->Hash() : 0;
}

CFStringRef CFCopyDescription(CFTypeRef object)
{
    return object ? CFObjectFromRef(object)->CopyDescription() : nullptr;
}
