// Arrays of objects: fixed once made; each value is retained while the array holds it.
#pragma once

#include <CoreFoundation/CFBase.h>

typedef unsigned long CFTypeID;

struct __CFArray;
typedef const __CFArray* CFArrayRef;

CFTypeID CFArrayGetTypeID();
// A new array holding the count values (each retained); the callbacks are not used.
CFArrayRef CFArrayCreate(const void* allocator, const void** values, CFIndex count, const CFArrayCallBacks* callBacks);
CFIndex CFArrayGetCount(CFArrayRef array);
// The value at the index (not retained for the caller); null outside the array.
const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index);

extern const CFArrayCallBacks kCFTypeArrayCallBacks;
