// The string object of the CoreFoundation stand-in (private to the layer).
#pragma once

#include "CFObjectBase.h"
#include <CoreFoundation/CFString.h>
#include <cstdint>
#include <string>
#include <string_view>

// An immutable string made from characters keeps them in the same allocation, from where the
// external pointer would be (zero-terminated); a string that is changed keeps them in an owned
// buffer made on its first change.
struct __CFString : CFObjectBase {
    ~__CFString() override;
    Boolean Equal(const CFObjectBase* other) const override;
    CFHashCode Hash() const override;
    CFStringRef CopyDescription() const override;

    // Strings live in the small-block allocator's slabs; those made with room behind them are
    // released whatever the size of the allocation.
    static void* operator new(size_t size);
    static void operator delete(void* memory);

    const UniChar* Data() const { return m_owned ? m_pOwned->c_str() : m_inline ? Inline() : m_external; }
    CFIndex Length() const { return m_owned ? static_cast<CFIndex>(m_pOwned->size()) : m_externalLength; }
    // External characters, or null when the string owns its storage.
    const UniChar* External() const { return m_owned ? nullptr : m_inline ? Inline() : m_external; }
    // Characters kept in the object's allocation start where the pointer would be.
    const UniChar* Inline() const { return reinterpret_cast<const UniChar*>(static_cast<const void*>(&m_external)); }
    static constexpr size_t InlineOffset = 24;
    std::u16string_view View() const { return std::u16string_view(Data(), static_cast<size_t>(Length())); }
    // The owned storage, copied from external characters first when needed.
    std::u16string& Owned();

    // Flags and length share the base's padding: the object takes 32 bytes.
    bool m_mutable : 1 = false;
    bool m_externalZeroTerminated : 1 = true;
    bool m_owned : 1 = false;  // m_pOwned is the storage; otherwise m_external, never null
    bool m_inline : 1 = false;  // not owned: the characters take the place of m_external
    CFCharactersDeallocator m_deallocator : 1 = kCFDeallocateNone;
    uint32_t m_externalLength = 0;  // longer external texts are copied into owned storage
    union {
        const UniChar* m_external = u"";  // characters the string does not copy
        std::u16string* m_pOwned;
    };
};

static_assert(sizeof(__CFString) == 32);

__CFString* CFStringMakeOwned(std::u16string text, bool isMutable);
// An immutable string of a copy of the characters.
__CFString* CFStringMakeCopy(const UniChar* chars, size_t count);
inline std::u16string_view CFStringView(CFStringRef string)
{
    return string ? string->View() : std::u16string_view();
}
