/*
 * Implements number and boolean objects and tells the kinds of object apart at run time. Numbers
 * hold a 32-bit signed integer, the one number type accepted for creating and reading. Booleans
 * are two static objects, so comparing them by identity is enough. CFGetTypeID finds the kind by
 * dynamic casts, and the other type functions return the matching constants.
 */
#include "CFArrayInternal.h"
#include "CFStringInternal.h"
#include <CoreFoundation/CFArray.h>
#include <CoreFoundation/CFNumber.h>

#include <cstdio>
#include <cstring>

struct __CFNumber : CFObjectBase {
    explicit __CFNumber(int32_t value) : m_value(value) {}

    Boolean Equal(const CFObjectBase* other) const override
    {
        // The cast gives null for a null or for another kind of object, so both compare as
        // unequal.
        auto* number = dynamic_cast<const __CFNumber*>(other);
        return number && number->m_value == m_value;
    }
    // Going through uint32_t avoids sign extension: -1 hashes to 4294967295. Equal numbers get
    // equal hashes.
    CFHashCode Hash() const override { return static_cast<CFHashCode>(static_cast<uint32_t>(m_value)); }
    CFStringRef CopyDescription() const override
    {
        // The longest text, "-2147483648", takes 11 characters and a terminator.
        char text[16];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(m_value));
        return CFStringCreateWithCString(text, kCFStringEncodingUTF8);
    }

    int32_t m_value;
};

struct __CFBoolean : CFObjectBase {
    // Marked constant because these are static objects, which must never be deleted when a count
    // runs out.
    explicit __CFBoolean(bool value) : m_value(value) { m_constant = true; }

    CFHashCode Hash() const override { return m_value ? 1 : 0; }
    CFStringRef CopyDescription() const override
    {
        return CFStringCreateWithCString(m_value ? "true" : "false", kCFStringEncodingUTF8);
    }

    bool m_value;
};

namespace {

enum : CFTypeID {
    kCFNumberTypeIDString = 7,
    kCFNumberTypeIDNumber = 22,
    kCFNumberTypeIDBoolean = 21,
    kCFNumberTypeIDArray = 19
};

__CFBoolean sCFBooleanTrueObject(true);
__CFBoolean sCFBooleanFalseObject(false);

}  // namespace

const CFBooleanRef kCFBooleanTrue = &sCFBooleanTrueObject;
const CFBooleanRef kCFBooleanFalse = &sCFBooleanFalseObject;

// Gives 0 for null and for kinds not tested here, such as a locale or a formatter.
CFTypeID CFGetTypeID(CFTypeRef object)
{
    const CFObjectBase* base = CFObjectFromRef(object);
    if (!base)
        return 0;
    if (dynamic_cast<const __CFString*>(base))
        return kCFNumberTypeIDString;
    if (dynamic_cast<const __CFNumber*>(base))
        return kCFNumberTypeIDNumber;
    if (dynamic_cast<const __CFBoolean*>(base))
        return kCFNumberTypeIDBoolean;
    if (dynamic_cast<const __CFArray*>(base))
        return kCFNumberTypeIDArray;
    return 0;
}

CFTypeID CFStringGetTypeID()
{
    return kCFNumberTypeIDString;
}

CFTypeID CFNumberGetTypeID()
{
    return kCFNumberTypeIDNumber;
}

CFTypeID CFArrayGetTypeID()
{
    return kCFNumberTypeIDArray;
}

CFTypeID CFBooleanGetTypeID()
{
    return kCFNumberTypeIDBoolean;
}

CFNumberRef CFNumberCreate(CFNumberType type, const void* valuePtr)
{
    if (!valuePtr || type != kCFNumberSInt32Type)
        return nullptr;
    int32_t value;
    // Copying bytes puts no alignment demand on the caller's pointer.
    std::memcpy(&value, valuePtr, sizeof value);
    return new __CFNumber(value);
}

Boolean CFNumberGetValue(CFNumberRef number, CFNumberType type, void* valuePtr)
{
    if (!number || !valuePtr || type != kCFNumberSInt32Type)
        return false;
    std::memcpy(valuePtr, &number->m_value, sizeof number->m_value);
    return true;
}

// Null reads as false, so a caller cannot tell it from kCFBooleanFalse.
Boolean CFBooleanGetValue(CFBooleanRef boolean)
{
    return boolean && boolean->m_value;
}
