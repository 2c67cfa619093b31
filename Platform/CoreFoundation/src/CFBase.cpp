#include "CFObjectBase.h"
#include <CoreFoundation/CFString.h>
#include <cstdio>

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
        if (!base->m_constant)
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
    if (base->m_retainCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete base;
}

CFIndex CFGetRetainCount(CFTypeRef object)
{
    return object ? CFObjectFromRef(object)->m_retainCount.load(std::memory_order_relaxed) : 0;
}

Boolean CFEqual(CFTypeRef a, CFTypeRef b)
{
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
