/*
 * Shifts and prints the 64 flags through the joined 64-bit value, not word by word.
 */
#include "CktBitset.h"

#include "CString.h"

CktBitset& CktBitset::operator<<=(unsigned count)
{
    // C++ leaves a shift of a 64-bit value by 64 or more undefined, so such counts give 0 here.
    const uint64_t value = count < 64 ? GetValue() << count : 0;
    m_low = static_cast<uint32_t>(value);
    m_high = static_cast<uint32_t>(value >> 32);
    return *this;
}

CktBitset::operator CString() const
{
    static const char digits[] = "0123456789abcdef";
    char text[17];
    const uint64_t value = GetValue();
    for (int i = 0; i < 16; ++i)
        text[i] = digits[(value >> (60 - 4 * i)) & 0xF];
    text[16] = 0;
    // Made from UTF-8, which the string copies.
    return CString(static_cast<const char*>(text));
}
