// A 128-bit identifier: 16 bytes in order, with the text form 8-4-4-4-12 in upper-case
// hexadecimal, without braces.
#pragma once

class CString;
struct CFUUIDBytes;

class CktGuid {
public:
    // 16 zero bytes.
    static const CktGuid c_nullGuid;

    // A new random GUID.
    CktGuid();
    CktGuid(const CktGuid& other) = default;
    CktGuid(const CFUUIDBytes& bytes);
    // The GUID the text spells (StringToGuid).
    CktGuid(const CString& text);
    CktGuid& operator=(const CktGuid& other) = default;

    static CktGuid CreateGuid();
    // The 8-4-4-4-12 form, in either case, optionally in braces. A text that spells no GUID
    // gives the null GUID.
    static CktGuid StringToGuid(const CString& text);
    static CString GuidToString(const CFUUIDBytes& guid);
    static CString GuidToStringWithBraces(const CFUUIDBytes& guid);
    static bool AreGuidsEqual(const CFUUIDBytes& a, const CFUUIDBytes& b);
    static bool IsNullGuid(const CFUUIDBytes& guid);

    bool IsNull() const;
    operator CString() const;
    // The 16 bytes as the platform holds a UUID.
    operator const CFUUIDBytes&() const { return GetBytes(); }
    const CFUUIDBytes& GetBytes() const { return *reinterpret_cast<const CFUUIDBytes*>(m_bytes); }

private:
    struct NullTag {};
    constexpr explicit CktGuid(NullTag) : m_bytes{} {}

    unsigned char m_bytes[16];
};
