// Base types of the CoreFoundation stand-in: reference-counted objects, ranges, comparison results.
#pragma once

#include <cstdint>

typedef bool Boolean;
typedef long CFIndex;
typedef unsigned long CFOptionFlags;
typedef unsigned long CFHashCode;
typedef char16_t UniChar;
typedef uint32_t UTF32Char;
typedef const void* CFTypeRef;

struct CFRange {
    CFIndex location;
    CFIndex length;
};
inline CFRange CFRangeMake(CFIndex location, CFIndex length) { return CFRange{location, length}; }

enum CFComparisonResult : int {
    kCFCompareLessThan = -1,
    kCFCompareEqualTo = 0,
    kCFCompareGreaterThan = 1
};

// Every object of this layer starts with one reference, held by its creator.
CFTypeRef CFRetain(CFTypeRef object);
void CFRelease(CFTypeRef object);
CFIndex CFGetRetainCount(CFTypeRef object);
Boolean CFEqual(CFTypeRef a, CFTypeRef b);
CFHashCode CFHash(CFTypeRef object);

struct __CFString;
typedef const __CFString* CFStringRef;
typedef __CFString* CFMutableStringRef;

// A description of any object of this layer (strings describe themselves); a new reference.
CFStringRef CFCopyDescription(CFTypeRef object);

// Callback tables for collections of foreign reference-counted objects.
typedef const void* (*CFRetainCallBack)(const void* allocator, const void* value);
typedef void (*CFReleaseCallBack)(const void* allocator, const void* value);
typedef CFStringRef (*CFCopyDescriptionCallBack)(const void* value);
typedef Boolean (*CFEqualCallBack)(const void* a, const void* b);
typedef CFHashCode (*CFHashCallBack)(const void* value);

struct CFArrayCallBacks {
    CFIndex version;
    CFRetainCallBack retain;
    CFReleaseCallBack release;
    CFCopyDescriptionCallBack copyDescription;
    CFEqualCallBack equal;
};
struct CFSetCallBacks {
    CFIndex version;
    CFRetainCallBack retain;
    CFReleaseCallBack release;
    CFCopyDescriptionCallBack copyDescription;
    CFEqualCallBack equal;
    CFHashCallBack hash;
};
typedef CFSetCallBacks CFDictionaryKeyCallBacks;
typedef CFArrayCallBacks CFDictionaryValueCallBacks;
