/*
 * Holds UTF-16 text in string objects and creates, converts, reads, edits and parses it. The
 * characters live in one of three places: inside the object's own block, in a caller's buffer, or
 * in a heap std::u16string. Readers go through View() or Data() and need not know which. Editing
 * functions go through Owned(), which moves the text to the heap form on first use and may free
 * the old buffer, so pointers and views taken before an edit may be invalid after it. Byte input
 * passes through DecodeBytes, byte output through CFStringCreateBytes.
 */
#include "CFStringInternal.h"
#include "TlSmallBlockAllocator.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <bit>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

// Uses the same allocator as the larger blocks of CFStringMakeCopy, so deleting either kind ends
// in the one matching Free.
void* __CFString::operator new(size_t size)
{
    return TlSmallBlockAllocator::Allocate(size);
}

void __CFString::operator delete(void* memory)
{
    TlSmallBlockAllocator::Free(memory);
}

// Inline characters need nothing here, as they go with the object's block. A borrowed buffer is
// left alone unless it was handed over with kCFDeallocateMalloc.
__CFString::~__CFString()
{
    if (m_owned)
        delete m_pOwned;
    else if (m_deallocator == kCFDeallocateMalloc)
        std::free(const_cast<UniChar*>(m_external));
}

std::u16string& __CFString::Owned()
{
    if (!m_owned) {
        // The copy must be complete before the old buffer is freed and before m_pOwned is written:
        // inline characters start in the place of the object's last pointer, and storing a pointer
        // there could overwrite them.
        auto* owned = new std::u16string(External(), static_cast<size_t>(m_externalLength));
        if (m_deallocator == kCFDeallocateMalloc)
            std::free(const_cast<UniChar*>(m_external));
        m_externalLength = 0;
        m_externalZeroTerminated = false;
        m_deallocator = kCFDeallocateNone;
        m_pOwned = owned;
        m_owned = true;
        m_inline = false;
    }
    return *m_pOwned;
}

Boolean __CFString::Equal(const CFObjectBase* other) const
{
    // Null or an object of another type fails the cast and is unequal. Units are compared as they
    // are, so é and e followed by U+0301 differ here.
    auto* string = dynamic_cast<const __CFString*>(other);
    return string && string->View() == View();
}

CFHashCode __CFString::Hash() const
{
    return CFStringHash(this);
}

CFStringRef __CFString::CopyDescription() const
{
    return CFStringCreateCopy(this);
}

__CFString* CFStringMakeOwned(std::u16string text, bool isMutable)
{
    // An immutable text is copied into one compact block; a mutable one keeps the moved
    // std::u16string because it has to grow.
    if (!isMutable)
        return CFStringMakeCopy(text.data(), text.size());
    auto* string = new __CFString;
    string->m_pOwned = new std::u16string(std::move(text));
    string->m_owned = true;
    string->m_mutable = true;
    return string;
}

__CFString* CFStringMakeCopy(const UniChar* chars, size_t count)
{
    // m_externalLength has 32 bits, so a longer text cannot be inline and uses the heap form.
    if (count > UINT32_MAX) {
        auto* string = new __CFString;
        string->m_pOwned = new std::u16string(chars, count);
        string->m_owned = true;
        return string;
    }
    // One allocation: the object up to its pointer, then the characters and a zero unit.
    static_assert(sizeof(__CFString) == __CFString::InlineOffset + sizeof(void*));
    // The characters take the place of the object's last pointer. With 8-byte pointers, 3
    // characters need InlineOffset + 8 bytes, just the object's size; 5 need InlineOffset + 12,
    // which is 4 more.
    const size_t bytes = __CFString::InlineOffset + (count + 1) * sizeof(UniChar);
    void* memory = TlSmallBlockAllocator::Allocate(bytes > sizeof(__CFString) ? bytes : sizeof(__CFString));
    // The global form is named because the class declares its own operator new. The characters are
    // written only after construction, since the constructor may initialise the slot they occupy.
    auto* string = ::new (memory) __CFString;
    auto* units = static_cast<UniChar*>(static_cast<void*>(static_cast<char*>(memory) + __CFString::InlineOffset));
    if (count != 0)
        std::memcpy(units, chars, count * sizeof(UniChar));
    units[count] = 0;
    string->m_inline = true;
    string->m_externalLength = static_cast<uint32_t>(count);
    string->m_externalZeroTerminated = true;
    return string;
}

// Neither this nor the editing functions look at m_mutable. The caller must pass a string that was
// created mutable, or an object shared as immutable would change.
static __CFString* ToMutable(CFMutableStringRef string)
{
    return string;
}

CFStringRef __CFStringMakeConstantString(const char* utf8)
{
    // The table is never deleted, so its strings last until the process ends. One lock covers
    // lookup and insertion, so threads asking for the same text get the same object.
    static std::mutex lock;
    static auto* table = new std::unordered_map<std::string, __CFString*>;
    std::lock_guard<std::mutex> guard(lock);
    auto found = table->find(utf8);
    if (found != table->end())
        return found->second;
    CFStringRef made = CFStringCreateWithBytes(utf8, static_cast<CFIndex>(std::strlen(utf8)), kCFStringEncodingUTF8, false);
    // Invalid UTF-8 gives an empty string instead of null. The object is new in both cases, so
    // setting m_constant affects no string held elsewhere.
    auto* string = const_cast<__CFString*>(made ? made : CFStringMakeOwned(std::u16string(), false));
    string->m_constant = true;
    table->emplace(utf8, string);
    return string;
}

CFStringRef CFStringCreateWithCharacters(const UniChar* chars, CFIndex count)
{
    if (!chars || count <= 0)
        return CFStringMakeOwned(std::u16string(), false);
    return CFStringMakeCopy(chars, static_cast<size_t>(count));
}

CFStringRef CFStringCreateWithCharactersNoCopy(const UniChar* chars, CFIndex count, CFCharactersDeallocator deallocator)
{
    // With kCFDeallocateMalloc the buffer belongs to the string from this call on. It is freed
    // even when nothing of it is kept, here and in the oversized case below, or it would leak.
    if (!chars || count <= 0) {
        if (chars && deallocator == kCFDeallocateMalloc)
            std::free(const_cast<UniChar*>(chars));
        return CFStringMakeOwned(std::u16string(), false);
    }
    if (static_cast<unsigned long long>(count) > UINT32_MAX) {
        __CFString* string = CFStringMakeCopy(chars, static_cast<size_t>(count));
        if (deallocator == kCFDeallocateMalloc)
            std::free(const_cast<UniChar*>(chars));
        return string;
    }
    auto* string = new __CFString;
    string->m_external = chars;
    string->m_externalLength = static_cast<uint32_t>(count);
    // The unit after the last character may lie outside the buffer, so it is not read.
    // CFStringGetZeroTerminatedCharactersPtr therefore returns null for this string.
    string->m_externalZeroTerminated = false;
    string->m_deallocator = deallocator;
    return string;
}

CFStringRef CFStringCreateWithZeroTerminatedCharactersNoCopy(const UniChar* chars)
{
    if (!chars)
        return CFStringMakeOwned(std::u16string(), false);
    const size_t length = std::char_traits<char16_t>::length(chars);
    if (length > UINT32_MAX)
        return CFStringMakeCopy(chars, length);
    auto* string = new __CFString;
    string->m_external = chars;
    string->m_externalLength = static_cast<uint32_t>(length);
    string->m_externalZeroTerminated = true;
    return string;
}

CFMutableStringRef CFStringCreateMutableWithExternalCharactersNoCopy(UniChar* chars, CFIndex count, CFIndex capacity,
                                                                     CFCharactersDeallocator deallocator)
{
    auto* string = new __CFString;
    string->m_mutable = true;
    if (chars && static_cast<unsigned long long>(count) > UINT32_MAX) {
        string->Owned().assign(chars, static_cast<size_t>(count));
        if (deallocator == kCFDeallocateMalloc)
            std::free(chars);
    } else if (chars) {
        string->m_external = chars;
        string->m_externalLength = static_cast<uint32_t>(count);
        // The capacity is tested first because only then does chars[count] lie inside the buffer:
        // with count 4, index 4 is read if capacity is 5 but not if it is 4. Capacity has no other
        // use, as the first edit moves the text to the heap.
        string->m_externalZeroTerminated = capacity > count && chars[count] == 0;
        string->m_deallocator = deallocator;
    }
    return string;
}

// The ICU converter name of an encoding; null for the Unicode forms handled directly.
static const char* ConverterName(CFStringEncoding encoding)
{
    // Callers handle UTF-8 and host-order UTF-16 before asking here, and fail on null.
    switch (encoding) {
    case kCFStringEncodingMacRoman: return "macintosh";
    case kCFStringEncodingWindowsLatin1: return "windows-1252";
    case kCFStringEncodingISOLatin1: return "ISO-8859-1";
    case kCFStringEncodingASCII: return "US-ASCII";
    case kCFStringEncodingUTF16BE: return "UTF-16BE";
    case kCFStringEncodingUTF16LE: return "UTF-16LE";
    case kCFStringEncodingUTF32: return "UTF-32";
    case kCFStringEncodingUTF32BE: return "UTF-32BE";
    case kCFStringEncodingUTF32LE: return "UTF-32LE";
    default: return nullptr;
    }
}

static bool ConvertToUnicode(const char* name, const char* bytes, size_t count, std::u16string& out)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name, &status);
    if (U_FAILURE(status))
        return false;
    // By default ICU substitutes a character for malformed input; the stop callback makes it an
    // error instead.
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // More room than these encodings need: 5 single-byte characters get 12 units and fill 5. The
    // surplus is cut off below.
    out.resize(count * 2 + 2);
    int32_t written = ucnv_toUChars(converter, out.data(), static_cast<int32_t>(out.size()), bytes,
                                    static_cast<int32_t>(count), &status);
    ucnv_close(converter);
    if (U_FAILURE(status))
        return false;
    out.resize(static_cast<size_t>(written));
    return true;
}

static bool DecodeBytes(const char* bytes, size_t count, CFStringEncoding encoding, bool external, std::u16string& out)
{
    if (encoding == kCFStringEncodingUTF8) {
        // Without the external flag the mark stays in the text as U+FEFF. The UTF-16 branch below
        // drops its mark in either case.
        if (external && count >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0) {
            bytes += 3;
            count -= 3;
        }
        UErrorCode status = U_ZERO_ERROR;
        int32_t length = 0;
        // The first pass only measures, so U_BUFFER_OVERFLOW_ERROR is its normal outcome; another
        // failure means malformed bytes. C3 A9 measures as 1 unit. The second pass fills exactly
        // that length and ends with the not-terminated warning, which counts as success.
        u_strFromUTF8(nullptr, 0, &length, bytes, static_cast<int32_t>(count), &status);
        if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
            return false;
        out.resize(static_cast<size_t>(length));
        status = U_ZERO_ERROR;
        u_strFromUTF8(out.data(), length, &length, bytes, static_cast<int32_t>(count), &status);
        return status == U_ZERO_ERROR || status == U_STRING_NOT_TERMINATED_WARNING;
    }
    if (encoding == kCFStringEncodingUTF16) {
        if (count % 2)
            return false;
        // Host order unless a byte-order mark says otherwise.
        bool swap = false;
        if (count >= 2) {
            unsigned char b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
            if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF)) {
                bool little = b0 == 0xFF;
                // For FE FF 00 41 on a little-endian host, little is false and swap is true. The
                // copied unit 0x4100 then becomes 0x0041, the cast dropping the bits above 16.
                swap = little != (std::endian::native == std::endian::little);
                bytes += 2;
                count -= 2;
            }
        }
        out.resize(count / 2);
        std::memcpy(out.data(), bytes, count);
        if (swap)
            for (auto& unit : out)
                unit = static_cast<char16_t>((unit >> 8) | (unit << 8));
        return true;
    }
    const char* name = ConverterName(encoding);
    if (!name)
        return false;
    if (encoding == kCFStringEncodingASCII)
        for (size_t i = 0; i < count; ++i)
            if (static_cast<unsigned char>(bytes[i]) > 0x7F)
                return false;
    return ConvertToUnicode(name, bytes, count, out);
}

CFStringRef CFStringCreateWithBytes(const void* bytes, CFIndex count, CFStringEncoding encoding,
                                    Boolean isExternalRepresentation)
{
    if (count < 0 || (!bytes && count > 0))
        return nullptr;
    std::u16string text;
    // A count of 0 skips decoding, so it gives an empty string even for an encoding that
    // ConverterName does not know.
    if (count > 0 && !DecodeBytes(static_cast<const char*>(bytes), static_cast<size_t>(count), encoding,
                                  isExternalRepresentation, text))
        return nullptr;
    return CFStringMakeOwned(std::move(text), false);
}

CFStringRef CFStringCreateWithCString(const char* text, CFStringEncoding encoding)
{
    if (!text)
        return nullptr;
    return CFStringCreateWithBytes(text, static_cast<CFIndex>(std::strlen(text)), encoding, false);
}

// Replaces the contents of out. Except for host-order UTF-16, which is copied unit by unit, a lone
// surrogate or a character the encoding lacks makes it return false. The converter branch does not
// consult the external flag.
Boolean CFStringCreateBytes(CFStringRef string, CFStringEncoding encoding, Boolean external, std::string& out)
{
    out.clear();
    std::u16string_view text = CFStringView(string);
    if (encoding == kCFStringEncodingUTF8) {
        UErrorCode status = U_ZERO_ERROR;
        int32_t length = 0;
        u_strToUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
        if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
            return false;
        out.resize(static_cast<size_t>(length));
        status = U_ZERO_ERROR;
        u_strToUTF8(out.data(), length, &length, text.data(), static_cast<int32_t>(text.size()), &status);
        if (status != U_ZERO_ERROR && status != U_STRING_NOT_TERMINATED_WARNING)
            return false;
        if (external)
            out.insert(0, "\xEF\xBB\xBF");
        return true;
    }
    if (encoding == kCFStringEncodingUTF16) {
        if (external)
            out.append(std::endian::native == std::endian::little ? "\xFF\xFE" : "\xFE\xFF", 2);
        out.append(reinterpret_cast<const char*>(text.data()), text.size() * 2);
        return true;
    }
    const char* name = ConverterName(encoding);
    if (!name)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name, &status);
    if (U_FAILURE(status))
        return false;
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // Four bytes a unit covers UTF-32, the widest form: 2 units get 12 bytes, of which UTF-32LE
    // fills at most 8.
    out.resize(text.size() * 4 + 4);
    int32_t written = ucnv_fromUChars(converter, out.data(), static_cast<int32_t>(out.size()), text.data(),
                                      static_cast<int32_t>(text.size()), &status);
    ucnv_close(converter);
    if (U_FAILURE(status)) {
        out.clear();
        return false;
    }
    out.resize(static_cast<size_t>(written));
    return true;
}

CFStringRef CFStringCreateCopy(CFStringRef string)
{
    if (!string)
        return CFStringMakeOwned(std::u16string(), false);
    // Immutable text can be shared, so the copy is one more reference to the same object. A
    // mutable string is duplicated, or later edits would show in the copy.
    if (!string->m_mutable)
        return static_cast<CFStringRef>(CFRetain(string));
    return CFStringMakeCopy(string->Data(), static_cast<size_t>(string->Length()));
}

CFStringRef CFStringCreateWithSubstring(CFStringRef string, CFRange range)
{
    // substr throws std::out_of_range for a location past the end but shortens an overlong length:
    // location 3, length 10 in a 5-unit text gives 2 units.
    return CFStringMakeOwned(std::u16string(CFStringView(string).substr(static_cast<size_t>(range.location),
                                                                        static_cast<size_t>(range.length))),
                             false);
}

CFMutableStringRef CFStringCreateMutable(CFIndex)
{
    return CFStringMakeOwned(std::u16string(), true);
}

CFMutableStringRef CFStringCreateMutableCopy(CFIndex, CFStringRef string)
{
    return CFStringMakeOwned(std::u16string(CFStringView(string)), true);
}

Boolean CFStringIsMutable(CFStringRef string)
{
    return string != nullptr && string->m_mutable && !string->m_constant;
}

CFIndex CFStringGetLength(CFStringRef string)
{
    return string ? string->Length() : 0;
}

UniChar CFStringGetCharacterAtIndex(CFStringRef string, CFIndex index)
{
    // Nothing is checked here: the caller must pass a string and an index from 0 to length - 1.
    return string->Data()[index];
}

void CFStringGetCharacters(CFStringRef string, CFRange range, UniChar* buffer)
{
    if (range.length > 0)
        std::memcpy(buffer, string->Data() + range.location, static_cast<size_t>(range.length) * sizeof(UniChar));
}

const UniChar* CFStringGetCharactersPtr(CFStringRef string)
{
    return string ? string->Data() : nullptr;
}

const UniChar* CFStringGetZeroTerminatedCharactersPtr(CFStringRef string)
{
    if (!string)
        return nullptr;
    // Null here means that no zero unit is known to follow the characters, so the caller has to
    // copy them. An owned string needs no test, since std::u16string keeps a zero after its data.
    if (const UniChar* external = string->External())
        return string->m_externalZeroTerminated ? external : nullptr;
    return string->Data();
}

CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding)
{
    switch (encoding) {
    // A single unit takes up to 3 bytes and a surrogate pair 4 for its two units, so 10 units fit
    // in 30 bytes. The terminator that CFStringGetCString adds is not counted.
    case kCFStringEncodingUTF8: return length * 3;
    case kCFStringEncodingUTF16:
    case kCFStringEncodingUTF16BE:
    case kCFStringEncodingUTF16LE: return length * 2;
    case kCFStringEncodingUTF32:
    case kCFStringEncodingUTF32BE:
    case kCFStringEncodingUTF32LE: return length * 4;
    default: return length;
    }
}

Boolean CFStringGetCString(CFStringRef string, char* buffer, CFIndex bufferSize, CFStringEncoding encoding)
{
    if (!buffer || bufferSize <= 0)
        return false;
    std::string bytes;
    // One byte is kept for the terminator, so 5 bytes of text need a buffer of 6. On failure the
    // buffer holds an empty string, not a shortened one.
    if (!CFStringCreateBytes(string, encoding, false, bytes) || static_cast<CFIndex>(bytes.size()) >= bufferSize) {
        buffer[0] = 0;
        return false;
    }
    std::memcpy(buffer, bytes.data(), bytes.size());
    buffer[bytes.size()] = 0;
    return true;
}

std::string CFStringGetUTF8(CFStringRef string)
{
    std::string bytes;
    // The result is not passed on: a text with a lone surrogate comes back empty.
    CFStringCreateBytes(string, kCFStringEncodingUTF8, false, bytes);
    return bytes;
}

std::u16string CFStringGetUTF16(CFStringRef string)
{
    return std::u16string(CFStringView(string));
}

CFHashCode CFStringHash(CFStringRef string)
{
    // FNV-1a over the units: stable across runs and platforms.
    uint32_t hash = 2166136261u;
    // Reads through the view, so equal texts hash alike whatever their storage, as Equal requires.
    for (char16_t unit : CFStringView(string)) {
        hash ^= static_cast<uint32_t>(unit);
        hash *= 16777619u;
    }
    return hash;
}

void CFStringAppend(CFMutableStringRef string, CFStringRef appended)
{
    if (!appended)
        return;
    std::u16string_view tail = appended->View();
    // A string appended to itself is copied first, because Owned() may free or overwrite the
    // characters behind tail.
    if (appended == string) {
        std::u16string copy(tail);
        ToMutable(string)->Owned() += copy;
    } else {
        ToMutable(string)->Owned() += tail;
    }
}

void CFStringAppendCharacters(CFMutableStringRef string, const UniChar* chars, CFIndex count)
{
    // chars must not point into this string's own buffer, which Owned() may free before they are
    // read.
    if (chars && count > 0)
        ToMutable(string)->Owned().append(chars, static_cast<size_t>(count));
}

void CFStringInsert(CFMutableStringRef string, CFIndex index, CFStringRef inserted)
{
    // Copied before Owned() runs, as inserted may be the same string; CFStringReplace and
    // CFStringReplaceAll do likewise. An index past the end throws std::out_of_range.
    std::u16string copy(CFStringView(inserted));
    ToMutable(string)->Owned().insert(static_cast<size_t>(index), copy);
}

void CFStringDelete(CFMutableStringRef string, CFRange range)
{
    ToMutable(string)->Owned().erase(static_cast<size_t>(range.location), static_cast<size_t>(range.length));
}

void CFStringReplace(CFMutableStringRef string, CFRange range, CFStringRef replacement)
{
    std::u16string copy(CFStringView(replacement));
    ToMutable(string)->Owned().replace(static_cast<size_t>(range.location), static_cast<size_t>(range.length), copy);
}

void CFStringReplaceAll(CFMutableStringRef string, CFStringRef replacement)
{
    std::u16string copy(CFStringView(replacement));
    ToMutable(string)->Owned() = std::move(copy);
}

static bool IsTrimmedWhitespace(char16_t unit)
{
    // White space and newlines of the basic plane, as the predefined set 3 has them.
    return (unit >= 0x09 && unit <= 0x0D) || unit == 0x20 || unit == 0x85 || unit == 0xA0 || unit == 0x1680 ||
           (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 || unit == 0x2029 || unit == 0x202F ||
           unit == 0x205F || unit == 0x3000;
}

void CFStringTrimWhitespace(CFMutableStringRef string)
{
    std::u16string& text = ToMutable(string)->Owned();
    // The end is found first and bounds the search for the start, so a text of only white space
    // leaves both at 0 and becomes empty.
    size_t end = text.size();
    while (end > 0 && IsTrimmedWhitespace(text[end - 1]))
        --end;
    size_t start = 0;
    while (start < end && IsTrimmedWhitespace(text[start]))
        ++start;
    text = text.substr(start, end - start);
}

void CFStringTrim(CFMutableStringRef string, CFStringRef trimmed)
{
    std::u16string_view cut = CFStringView(trimmed);
    // An empty cut would match everywhere and advance by 0, so the loops would not end.
    if (cut.empty())
        return;
    std::u16string& text = ToMutable(string)->Owned();
    size_t start = 0;
    // Removes whole occurrences of cut, not its single characters: xyxabxy trimmed by xy leaves
    // xab. The length tests keep the two ends from overlapping, so aaa trimmed by aa leaves a.
    while (text.size() - start >= cut.size() && std::u16string_view(text).substr(start, cut.size()) == cut)
        start += cut.size();
    size_t end = text.size();
    while (end - start >= cut.size() && std::u16string_view(text).substr(end - cut.size(), cut.size()) == cut)
        end -= cut.size();
    text = text.substr(start, end - start);
}

// Leading white space, optional sign, then what the parser takes; in the C locale.
static std::string NumberPrefix(CFStringRef string)
{
    std::string text = CFStringGetUTF8(string);
    size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || (text[start] >= '\t' && text[start] <= '\r')))
        ++start;
    return text.substr(start);
}

int CFStringGetIntValue(CFStringRef string)
{
    std::string text = NumberPrefix(string);
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    bool overflow = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Held at INT_MAX + 1 so that further digits cannot overflow value. 2147483648 itself must
        // pass: with a minus sign it is exactly INT_MIN, without one it is clamped to INT_MAX
        // below.
        if (value > static_cast<long long>(INT_MAX) + 1)
            overflow = true, value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (overflow || value > INT_MAX)
        return value < 0 ? INT_MIN : INT_MAX;
    return static_cast<int>(value);
}

double CFStringGetDoubleValue(CFStringRef string)
{
    std::string text = NumberPrefix(string);
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars takes a minus sign but no plus. It stops at the first character that does
    // not fit, so 3.5kg gives 3.5.
    if (first != last && *first == '+')
        ++first;
    double value = 0;
    auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        return value;
    return result.ec == std::errc() ? value : 0.0;
}
