// Number and boolean objects, and the type identifiers that tell the kinds of objects apart.
#pragma once

#include <CoreFoundation/CFBase.h>

typedef unsigned long CFTypeID;

// The kind of an object: one of the ...GetTypeID values, or 0 for a kind without an identifier
// here (or a null object).
CFTypeID CFGetTypeID(CFTypeRef object);
CFTypeID CFStringGetTypeID();
CFTypeID CFNumberGetTypeID();
CFTypeID CFBooleanGetTypeID();

struct __CFNumber;
typedef const __CFNumber* CFNumberRef;

// The kinds of value a number is made from and read into.
enum CFNumberType : CFIndex {
    kCFNumberSInt32Type = 3
};

// A new number from the value at valuePtr; null for an unknown type or a null pointer.
CFNumberRef CFNumberCreate(CFNumberType type, const void* valuePtr);
// Stores the number at valuePtr as the given type; false (nothing stored) for an unknown type.
Boolean CFNumberGetValue(CFNumberRef number, CFNumberType type, void* valuePtr);

struct __CFBoolean;
typedef const __CFBoolean* CFBooleanRef;

// The two boolean objects; never freed.
extern const CFBooleanRef kCFBooleanTrue;
extern const CFBooleanRef kCFBooleanFalse;

Boolean CFBooleanGetValue(CFBooleanRef boolean);
