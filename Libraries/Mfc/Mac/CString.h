// The one string type of the system: a value over one platform string, with UTF-16 code-unit
// lengths, indexes and search results (a character outside the BMP counts two).
#pragma once

#include <cstdarg>
#include <iosfwd>
#include <string>
#include <type_traits>

struct __CFString;
struct __CFCharacterSet;
struct CFRange;
struct HFSUniStr255;

// UTF-16 text literal of the system: _T("abc") is a constant char16_t array, which a CString
// keeps without copying its characters.
#ifndef _T
#define _T(text) u"" text
#endif

namespace CStringDetail {
// Zero-terminated UTF-16 text as a constructor takes it: a pointer, or an array (a reference to
// one, as a forwarding reference deduces it).
template <typename Text>
inline constexpr bool kIsUTF16Text = std::is_same_v<std::remove_cv_t<Text>, const char16_t*>
                                     || std::is_same_v<std::remove_cv_t<Text>, char16_t*>
                                     || (std::is_array_v<Text> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<Text>>, char16_t>);
}  // namespace CStringDetail

class CString {
public:
    CString();
    CString(const CString& other);
    CString(CString&& other) noexcept;
    CString(const __CFString* string);
    // Zero-terminated UTF-16 text (a null pointer: the empty string). A literal, or another
    // constant array of static storage such as the name constants, is kept without a copy; the
    // characters of any other array or of a pointer are copied, so a string made from a buffer
    // outlives it. A constant local array filled from a literal is kept too: a string that is to
    // outlive it is made from a pointer to it.
    template <typename Text>
        requires CStringDetail::kIsUTF16Text<std::remove_reference_t<Text>>
    CString(Text&& text) : m_nativeString(FromUTF16(text))
    {
    }
    // Copies of the characters.
    CString(const char16_t* text, unsigned long count);
    CString(const HFSUniStr255& name);
    // One unit.
    CString(const char16_t& unit);
    CString(const char& byte);  // widened as a signed value
    // UTF-8 (or bytes in a platform string encoding).
    CString(const char* utf8);
    CString(const char* utf8, unsigned long length);
    CString(const char* bytes, unsigned long length, unsigned long encoding, bool external);
    ~CString();

    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;

    void SetFrom(const CString& other);
    void SetFrom(const __CFString* string);
    void SetFrom(const char* bytes, int length);
    void SetFrom(const char* bytes, int length, unsigned long encoding, bool external);
    // Copies of the characters.
    void SetFrom(const char16_t* text, int count);
    void SetFrom(const char16_t* text);
    void Empty();

    // Takes over the given reference without retaining it; releases the one held before.
    void ChangeNativeString(const __CFString* string) const;
    const __CFString* GetNativeString() const { return m_nativeString; }

    int GetLength() const;
    bool IsEmpty() const;
    char16_t GetAt(long index) const;
    char16_t operator[](long index) const { return GetAt(index); }
    void SetAt(int index, char16_t unit);
    // The units followed by a zero unit; valid until the string next changes.
    const char16_t* GetUTF16Ptr() const;
    bool GetHFSUniStr255(HFSUniStr255& out) const;

    int Compare(const CString& other) const;
    int CompareNoCase(const CString& other) const;
    bool operator==(const CString& other) const { return Compare(other) == 0; }
    bool operator!=(const CString& other) const { return Compare(other) != 0; }
    bool operator<(const CString& other) const { return Compare(other) < 0; }
    bool operator>(const CString& other) const { return Compare(other) > 0; }
    bool operator<=(const CString& other) const { return Compare(other) <= 0; }
    bool operator>=(const CString& other) const { return Compare(other) >= 0; }
    bool operator==(const char16_t* text) const;
    bool operator!=(const char16_t* text) const { return !(*this == text); }

    int Find(const CString& text, int start = 0) const;
    int FindNoCase(const CString& text, int start = 0) const;
    int ReverseFind(const CString& text, int start = -1) const;
    int ReverseFindNoCase(const CString& text, int start = -1) const;
    int FindOneOf(const CString& chars, int start = 0) const;
    int ReverseFindOneOf(const CString& chars, int start = -1) const;
    int FindOneNotOf(const CString& chars, int start = 0) const;
    int ReverseFindOneNotOf(const CString& chars, int start = -1) const;
    bool FindCharacterInSet(const __CFCharacterSet* set, long start, bool backwards, CFRange& found) const;
    bool FindCharacterNotInSet(const __CFCharacterSet* set, long start, bool backwards, CFRange& found) const;
    CString SpanExcluding(const CString& chars) const;

    CString Left(unsigned count) const;
    CString Right(unsigned count) const;
    CString Mid(unsigned start) const;
    CString Mid(unsigned start, unsigned count) const;
    CString Tokenize(const CString& delimiters, int& position) const;

    CString& operator+=(const CString& other);
    CString& operator+=(char16_t unit);
    CString& Append(const CString& other);
    CString operator+(const CString& other) const;
    CString operator+(const char& byte) const;
    CString operator+(const char16_t& unit) const;
    int Insert(int index, const CString& text);
    int Delete(int index, int count = 1);
    int Remove(char16_t unit);
    int Replace(const CString& oldText, const CString& newText);
    void MakeUpper();
    void MakeLower();
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim(const CString& chars);
    CString& TrimLeft(const CString& chars);
    CString& TrimRight(const CString& chars);
    CString& TrimLeft(const __CFCharacterSet* set);
    CString& TrimRight(const __CFCharacterSet* set);
    void RemoveLineFeeds();

    // Formats in the platform syntax (printf with %@ for a platform string). The format is taken
    // by reference, so the arguments go on through a pointer to it: va_start needs a last named
    // parameter that is not a reference.
    template <typename Text, typename... Arguments>
        requires(!std::is_arithmetic_v<Text> && std::is_convertible_v<const Text&, CString>)
    void Format(const Text& format, Arguments... arguments)
    {
        const CString& text = format;
        FormatFrom(&text, arguments...);
    }
    void FormatV(const CString& format, va_list arguments);
    template <typename Text, typename... Arguments>
        requires(!std::is_arithmetic_v<Text> && std::is_convertible_v<const Text&, CString>)
    void AppendFormat(const Text& format, Arguments... arguments)
    {
        const CString& text = format;
        AppendFormatFrom(&text, arguments...);
    }
    void AppendFormatV(const CString& format, va_list arguments);
    void Format(unsigned long id, void* bundle, ...);
    void FormatMessage(unsigned long id, void* bundle, ...);

    // Localized text of a key from a bundle's default strings table (null bundle: the main one).
    bool LoadString(const __CFString* key, void* bundle = nullptr);
    bool LoadString(unsigned long id, void* bundle = nullptr);
    static CString StringFromResource(const __CFString* key, void* bundle = nullptr);
    static CString StringFromResource(unsigned long id, void* bundle = nullptr);

    bool GetEnvironmentVariable(const CString& name);

    // UTF-8 text (empty when no platform string is held).
    std::string GetUTF8() const;

private:
    // The platform string of UTF-16 text: a constant array is kept when it holds one
    // zero-terminated text that fills it (a literal), or when its bound is unknown (an array
    // defined elsewhere, necessarily of static storage); anything else is copied up to its zero
    // unit or its bound.
    template <typename Text>
    static const __CFString* FromUTF16(Text& text)
    {
        if constexpr (!std::is_array_v<Text>) {
            return CopyText(text, ~0UL);
        } else {
            constexpr unsigned long bound = std::extent_v<Text>;
            if constexpr (std::is_const_v<std::remove_extent_t<Text>>)
                return KeepText(text, bound);
            else
                return CopyText(text, bound == 0 ? ~0UL : bound);
        }
    }
    static const __CFString* KeepText(const char16_t* text, unsigned long bound);
    static const __CFString* CopyText(const char16_t* text, unsigned long bound);

    void FormatFrom(const CString* format, ...);
    void AppendFormatFrom(const CString* format, ...);
    void Modify(__CFString* replacement);
    // The held string, first replaced by a mutable copy unless it is mutable and unshared.
    __CFString* AppendableNative();
    const __CFString* Native() const;

    mutable const __CFString* m_nativeString;
};

bool operator==(const char16_t* text, const CString& string);
bool operator!=(const char16_t* text, const CString& string);
CString operator+(const char16_t* text, const CString& string);

// A scoped, zero-terminated UTF-8 copy of a string.
class StUTF8Buffer {
public:
    explicit StUTF8Buffer(const CString& string);
    ~StUTF8Buffer();
    StUTF8Buffer(const StUTF8Buffer&) = delete;
    StUTF8Buffer& operator=(const StUTF8Buffer&) = delete;
    const char* Get() const { return m_pBuffer; }
    operator const char*() const { return m_pBuffer; }

private:
    char* m_pBuffer;
};

std::string& GetStdStringFromCString(const CString& string, std::string& out);
std::ostream& operator<<(std::ostream& stream, const CString& string);
