// The composed character sequences of one string, found with one break iterator over the whole
// string: asking for them in order, from the start to the end, costs in proportion to the string.
#pragma once

#include <CoreFoundation/CFString.h>

#include <memory>

class TlComposedCharacters {
public:
    // The string is read where it lies: it must stay alive and unchanged while this lasts.
    explicit TlComposedCharacters(CFStringRef string);
    ~TlComposedCharacters();
    TlComposedCharacters(const TlComposedCharacters&) = delete;
    TlComposedCharacters& operator=(const TlComposedCharacters&) = delete;

    // The sequence that holds the index, as CFStringGetRangeOfComposedCharactersAtIndex gives it.
    CFRange RangeAtIndex(CFIndex index);

private:
    struct Breaks;
    std::unique_ptr<Breaks> m_breaks;
};
