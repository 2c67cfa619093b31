/*
 * Holds a fixed list of counted objects: creation takes one reference per element, destruction
 * gives each back, and equality compares element by element through CFEqual. The accessors take a
 * null array as an empty one.
 */
#include "CFArrayInternal.h"
#include <CoreFoundation/CFArray.h>
#include <CoreFoundation/CFNumber.h>

const CFArrayCallBacks kCFTypeArrayCallBacks = {0, nullptr, nullptr, nullptr, nullptr};

__CFArray::~__CFArray()
{
    for (CFTypeRef value : m_values)
        CFRelease(value);
}

Boolean __CFArray::Equal(const CFObjectBase* other) const
{
    // An object of another type fails the cast and so is unequal.
    auto* array = dynamic_cast<const __CFArray*>(other);
    if (!array || array->m_values.size() != m_values.size())
        return false;
    for (size_t i = 0; i < m_values.size(); ++i) {
        if (!CFEqual(m_values[i], array->m_values[i]))
            return false;
    }
    return true;
}

CFArrayRef CFArrayCreate(const void* /*allocator*/, const void** values, CFIndex count,
                         const CFArrayCallBacks* /*callBacks*/)
{
    auto* array = new __CFArray;
    for (CFIndex i = 0; values && i < count; ++i) {
        // Null entries are dropped and later ones move up: {a, null, b} with count 3 gives an
        // array of 2, with b at index 1.
        if (values[i])
            array->m_values.push_back(CFRetain(values[i]));
    }
    return array;
}

CFIndex CFArrayGetCount(CFArrayRef array)
{
    return array ? static_cast<CFIndex>(array->m_values.size()) : 0;
}

const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index)
{
    if (!array || index < 0 || static_cast<size_t>(index) >= array->m_values.size())
        return nullptr;
    return array->m_values[static_cast<size_t>(index)];
}
