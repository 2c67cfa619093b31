// The base of every object of the CoreFoundation stand-in (private to the layer).
#pragma once

#include <CoreFoundation/CFBase.h>
#include <atomic>

struct CFObjectBase {
    CFObjectBase() = default;
    CFObjectBase(const CFObjectBase&) = delete;
    CFObjectBase& operator=(const CFObjectBase&) = delete;
    virtual ~CFObjectBase() = default;

    virtual Boolean Equal(const CFObjectBase* other) const { return this == other; }
    virtual CFHashCode Hash() const { return reinterpret_cast<CFHashCode>(this); }
    // A new reference to a text describing the object.
    virtual CFStringRef CopyDescription() const;

    std::atomic<CFIndex> m_retainCount{1};
    bool m_constant = false;  // never freed (constant strings, predefined sets)
};

inline const CFObjectBase* CFObjectFromRef(CFTypeRef ref) { return static_cast<const CFObjectBase*>(ref); }
