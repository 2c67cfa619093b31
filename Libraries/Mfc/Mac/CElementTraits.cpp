#include "CElementTraits.h"

#include "CString.h"

#include <CoreFoundation/CFString.h>

#include <string>

namespace {

// FNV-1a over UTF-16 units.
uint32_t HashStringElementUnits(const char16_t* units, size_t count)
{
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < count; ++i) {
        hash ^= units[i];
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace

uint32_t CElementTraits<CString>::Hash(const CString& element)
{
    const int length = element.GetLength();
    if (length <= 0)
        return HashStringElementUnits(nullptr, 0);
    const char16_t* units = element.GetUTF16Ptr();
    bool ascii = true;
    for (int i = 0; i < length && ascii; ++i)
        ascii = units[i] < 0x80;
    if (ascii)
        return HashStringElementUnits(units, static_cast<size_t>(length));

    // Compare finds canonically equivalent texts equal (a precomposed letter and the letter
    // with a combining mark), so such texts hash the units of their canonical decomposition.
    CFMutableStringRef decomposed = CFStringCreateMutable(0);
    CFStringAppendCharacters(decomposed, units, length);
    CFStringNormalize(decomposed, kCFStringNormalizationFormD);
    std::u16string text(static_cast<size_t>(CFStringGetLength(decomposed)), u'\0');
    CFStringGetCharacters(decomposed, CFRange{0, static_cast<CFIndex>(text.size())}, text.data());
    CFRelease(decomposed);
    return HashStringElementUnits(text.data(), text.size());
}

bool CElementTraits<CString>::CompareElements(const CString& a, const CString& b)
{
    return a.Compare(b) == 0;
}

int CElementTraits<CString>::CompareElementsOrdered(const CString& a, const CString& b)
{
    return a.Compare(b);
}
