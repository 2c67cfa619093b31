// The string object of the CoreFoundation stand-in (private to the layer).
#pragma once

#include "CFObjectBase.h"
#include <CoreFoundation/CFString.h>
#include <string>
#include <string_view>

struct __CFString : CFObjectBase {
    ~__CFString() override;
    Boolean Equal(const CFObjectBase* other) const override;
    CFHashCode Hash() const override;
    CFStringRef CopyDescription() const override;

    const UniChar* Data() const { return m_external ? m_external : m_owned.c_str(); }
    CFIndex Length() const { return m_external ? m_externalLength : static_cast<CFIndex>(m_owned.size()); }
    std::u16string_view View() const { return std::u16string_view(Data(), static_cast<size_t>(Length())); }
    // The owned storage, copied from external characters first when needed.
    std::u16string& Owned();

    bool m_mutable = false;
    std::u16string m_owned;
    const UniChar* m_external = nullptr;  // characters the string does not copy
    CFIndex m_externalLength = 0;
    bool m_externalZeroTerminated = false;
    CFCharactersDeallocator m_deallocator = kCFDeallocateNone;
};

__CFString* CFStringMakeOwned(std::u16string text, bool isMutable);
inline std::u16string_view CFStringView(CFStringRef string)
{
    return string ? string->View() : std::u16string_view();
}
