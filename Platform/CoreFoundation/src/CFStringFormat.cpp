// printf-style formatting of CoreFoundation strings: C conversions plus %@ (an object's
// description), %C (one UTF-16 unit), %S (zero-terminated UTF-16) and positional arguments.
// Numbers are always written in the C locale. A conversion that cannot be parsed or whose
// arguments cannot be fetched safely is kept as literal text and reads no argument.
#include <CoreFoundation/CFString.h>

#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <locale.h>
#include <string>
#include <vector>

namespace {
namespace StringFormatEngine {

// How an argument is read from the va_list.
enum class FetchKind : unsigned char { None, Int, Int64, Double, LongDouble, Pointer };

// On integer conversions, None, Char and Short are fetched as int, and the remaining values as
// 64-bit integers. Char and Short also narrow the value before it is printed. On floating
// conversions only LongDouble changes the fetch.
enum class LengthModifier : unsigned char { None, Char, Short, Long, LongLong, LongDouble, Size, IntMax, PtrDiff };

// The kind says which union member was stored; reading another member would misinterpret the
// bytes. FetchArguments fills these by index, and slot 0 stays None because arguments are numbered
// from 1.
struct Argument {
    FetchKind kind = FetchKind::None;
    union {
        int i;
        long long ll;
        double d;
        long double ld;
        const void* p;
    } value{};
};

// One piece of the format: literal text, or a conversion.
struct Piece {
    // A piece becomes a conversion only when ParseConversion succeeds, and FetchArguments can turn
    // it back into a literal. The begin and end units remain valid either way, so the source text
    // can be copied out unchanged.
    bool literal = true;
    size_t begin = 0;  // the units of the format this piece covers
    size_t end = 0;

    bool leftAlign = false, plus = false, space = false, alternate = false, zeroPad = false;
    int width = -1;            // -1: none
    // An absent precision and a precision of 0 differ: "%.0f" prints no decimals, while "%f" uses
    // printf's default of six.
    int precision = -1;        // -1: none
    size_t widthArg = 0;       // argument index (1-based) of a `*` width, 0: none
    size_t precisionArg = 0;
    size_t valueArg = 0;       // 0: the conversion takes no value
    LengthModifier length = LengthModifier::None;
    char16_t conversion = 0;
};

// Reads a decimal number of at most INT_MAX; false when it overflows.
bool ReadNumber(const std::u16string& text, size_t& at, int& number)
{
    long long value = 0;
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
        // The range check after each digit keeps value at or below INT_MAX before the next
        // multiplication, so the long long cannot overflow however many digits follow. With no
        // digits at all, the function succeeds and stores 0.
        value = value * 10 + (text[at] - u'0');
        if (value > 0x7fffffff)
            return false;
        ++at;
    }
    number = static_cast<int>(value);
    return true;
}

bool IsDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

// Reads "N$" at `at` when it is there; `index` stays 0 otherwise. False for a malformed "0$".
bool ReadPosition(const std::u16string& text, size_t& at, size_t& index)
{
    // Digits may turn out to be a width rather than a position, so they are read through a copy of
    // the index. For "%5d" the 5 is read, no '$' follows, and `at` is left on the 5 for the width
    // parser.
    size_t probe = at;
    if (probe >= text.size() || !IsDigit(text[probe]))
        return true;
    int number = 0;
    if (!ReadNumber(text, probe, number))
        return false;
    if (probe >= text.size() || text[probe] != u'$')
        return true;
    if (number == 0)
        return false;
    index = static_cast<size_t>(number);
    at = probe + 1;
    return true;
}

FetchKind ValueKind(const Piece& piece)
{
    switch (piece.conversion) {
    case u'd': case u'i': case u'o': case u'u': case u'x': case u'X':
        switch (piece.length) {
        case LengthModifier::None: case LengthModifier::Char: case LengthModifier::Short:
            return FetchKind::Int;
        default:
            // This covers l, ll, q, L, z, j and t, which are all read as a 64-bit long long. That
            // relies on long, size_t and the like taking an argument slot of the same size.
            return FetchKind::Int64;
        }
    case u'c': case u'C':
        return FetchKind::Int;
    case u'e': case u'E': case u'f': case u'F': case u'g': case u'G': case u'a': case u'A':
        return piece.length == LengthModifier::LongDouble ? FetchKind::LongDouble : FetchKind::Double;
    case u'p': case u'@': case u's': case u'S':
        return FetchKind::Pointer;
    default:
        return FetchKind::None;
    }
}

// Parses the conversion starting at the '%' at `start`; `nextArg` numbers the arguments
// taken in order. Returns false when the text there is no conversion.
bool ParseConversion(const std::u16string& text, size_t start, size_t& nextArg, Piece& piece)
{
    size_t at = start + 1;
    size_t position = 0;
    if (!ReadPosition(text, at, position))
        return false;

    // Flags may come in any order and may repeat. Zeros are consumed here, so "%05d" sets zeroPad
    // and leaves 5 as the width.
    for (; at < text.size(); ++at) {
        char16_t unit = text[at];
        if (unit == u'-') piece.leftAlign = true;
        else if (unit == u'+') piece.plus = true;
        else if (unit == u' ') piece.space = true;
        else if (unit == u'#') piece.alternate = true;
        else if (unit == u'0') piece.zeroPad = true;
        else break;
    }

    // Arguments of `*` come before the value in the sequential numbering.
    if (at < text.size() && text[at] == u'*') {
        ++at;
        if (!ReadPosition(text, at, piece.widthArg))
            return false;
        // A star without a position takes the next sequential number. In "%*.*f" the width is
        // argument 1, the precision 2 and the value 3.
        if (piece.widthArg == 0)
            piece.widthArg = nextArg++;
    } else if (at < text.size() && IsDigit(text[at])) {
        if (!ReadNumber(text, at, piece.width))
            return false;
    }

    if (at < text.size() && text[at] == u'.') {
        ++at;
        if (at < text.size() && text[at] == u'*') {
            ++at;
            if (!ReadPosition(text, at, piece.precisionArg))
                return false;
            if (piece.precisionArg == 0)
                piece.precisionArg = nextArg++;
        } else {
            // A dot with no digits means precision 0, since ReadNumber stores 0 when it finds
            // none.
            piece.precision = 0;
            if (!ReadNumber(text, at, piece.precision))
                return false;
        }
    }

    if (at < text.size()) {
        switch (text[at]) {
        case u'h':
            ++at;
            piece.length = LengthModifier::Short;
            if (at < text.size() && text[at] == u'h') {
                ++at;
                piece.length = LengthModifier::Char;
            }
            break;
        case u'l':
            ++at;
            piece.length = LengthModifier::Long;
            if (at < text.size() && text[at] == u'l') {
                ++at;
                piece.length = LengthModifier::LongLong;
            }
            break;
        case u'q': ++at; piece.length = LengthModifier::LongLong; break;
        case u'L': ++at; piece.length = LengthModifier::LongDouble; break;
        case u'z': ++at; piece.length = LengthModifier::Size; break;
        case u'j': ++at; piece.length = LengthModifier::IntMax; break;
        case u't': ++at; piece.length = LengthModifier::PtrDiff; break;
        default: break;
        }
    }

    if (at >= text.size())
        return false;
    piece.conversion = text[at];
    piece.end = at + 1;
    // A percent sign leaves valueArg at 0 and so takes no value. Any flags or width before it are
    // accepted but have no effect on the output, so "%5%" prints a single '%'.
    if (piece.conversion == u'%') {
        piece.literal = false;
        return true;
    }
    if (ValueKind(piece) == FetchKind::None)
        return false;
    // A positional value does not advance the sequential counter: in "%2$d %d" the second
    // conversion reads argument 1.
    piece.valueArg = position ? position : nextArg++;
    piece.literal = false;
    return true;
}

// Splits the format into pieces that cover it from start to end without gaps or overlaps. Format
// depends on this to reproduce literal text by copying ranges.
std::vector<Piece> ParseFormat(const std::u16string& text)
{
    std::vector<Piece> pieces;
    size_t nextArg = 1;
    size_t literalStart = 0;
    size_t at = 0;
    // Emits the pending text between the last conversion and `end`; an empty range adds no piece.
    // It must run before the conversion is pushed, or the output order would be reversed.
    auto flushLiteral = [&](size_t end) {
        if (end > literalStart) {
            Piece piece;
            piece.begin = literalStart;
            piece.end = end;
            pieces.push_back(piece);
        }
    };
    while (at < text.size()) {
        if (text[at] != u'%') {
            ++at;
            continue;
        }
        Piece piece;
        piece.begin = at;
        // The parser advances a copy of the counter, which is stored back only on success. In "%*y
        // %d" the star takes number 1 before 'y' is rejected; the copy is dropped, so %d still
        // reads argument 1.
        size_t sequential = nextArg;
        if (ParseConversion(text, at, sequential, piece)) {
            flushLiteral(at);
            pieces.push_back(piece);
            nextArg = sequential;
            at = piece.end;
            literalStart = at;
        } else {
            // Scanning resumes just after the '%', not after the rejected text, so a later '%'
            // inside that text can still start a conversion.
            ++at;  // the '%' stays in the literal text
        }
    }
    flushLiteral(text.size());
    return pieces;
}

// The argument indexes a conversion reads, with their kinds.
template <typename Visit>
void ForEachArgument(const Piece& piece, Visit visit)
{
    if (piece.literal)
        return;
    if (piece.widthArg)
        visit(piece.widthArg, FetchKind::Int);
    if (piece.precisionArg)
        visit(piece.precisionArg, FetchKind::Int);
    if (piece.valueArg)
        visit(piece.valueArg, ValueKind(piece));
}

// Reads the arguments 1..n in order. An index that no conversion names leaves a gap: nothing
// after it can be read, and conversions that need it are kept literally. The first conversion
// to name an index sets its kind; one that names it with another kind is kept literally.
std::vector<Argument> FetchArguments(std::vector<Piece>& pieces, va_list arguments)
{
    // Names are counted with repeats, which gives an upper bound for the table size. A huge index
    // such as "%2000000000$d" therefore cannot cause a huge allocation.
    size_t named = 0;
    for (const Piece& piece : pieces)
        ForEachArgument(piece, [&](size_t, FetchKind) { ++named; });

    // No run of named indexes can be longer than the count of names.
    std::vector<FetchKind> kinds(named + 1, FetchKind::None);
    for (const Piece& piece : pieces)
        ForEachArgument(piece, [&](size_t index, FetchKind kind) {
            // The bound check must come before the table access. An index above the count is
            // skipped here and rejected later, because it always exceeds `available`.
            if (index <= named && kinds[index] == FetchKind::None)
                kinds[index] = kind;
        });
    size_t available = 0;
    // Finds the longest run of known kinds starting at 1. For "%1$d %3$d" two names are counted,
    // index 2 has no kind, so available is 1 and the second conversion becomes literal.
    while (available < named && kinds[available + 1] != FetchKind::None)
        ++available;

    // The kinds table is not changed when a piece is made literal. In "%1$d %1$s %2$d" the second
    // piece is kept as text, yet argument 1 is still read as an int, so argument 2 is found in the
    // right place.
    for (Piece& piece : pieces) {
        bool usable = true;
        ForEachArgument(piece, [&](size_t index, FetchKind kind) {
            if (index > available || kinds[index] != kind)
                usable = false;
        });
        if (!usable)
            piece.literal = true;
    }

    std::vector<Argument> values(available + 1);
    // A va_list can only be walked forward, and stepping over an argument needs its type. That is
    // why values are read by index here and not in the order the format names them: "%2$s %1$d"
    // reads the int first, then the pointer.
    for (size_t index = 1; index <= available; ++index) {
        Argument& value = values[index];
        value.kind = kinds[index];
        switch (value.kind) {
        case FetchKind::Int: value.value.i = va_arg(arguments, int); break;
        case FetchKind::Int64: value.value.ll = va_arg(arguments, long long); break;
        case FetchKind::Double: value.value.d = va_arg(arguments, double); break;
        case FetchKind::LongDouble: value.value.ld = va_arg(arguments, long double); break;
        case FetchKind::Pointer: value.value.p = va_arg(arguments, const void*); break;
        case FetchKind::None: break;
        }
    }
    return values;
}

// Switches the calling thread to the C locale for numeric conversions, restoring its own after.
class CLocaleScope {
public:
    CLocaleScope()
    {
        // The locale object is created once, on first use, and shared by later scopes; it is not
        // freed. If creation fails, m_previous stays zero, the thread keeps its own locale and the
        // destructor does nothing.
        static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        if (cLocale)
            m_previous = uselocale(cLocale);
    }
    ~CLocaleScope()
    {
        if (m_previous)
            uselocale(m_previous);
    }
    // A copy would restore the previous locale a second time, possibly after other code had
    // changed it.
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_previous = static_cast<locale_t>(0);
};

void AppendAscii(std::u16string& out, const char* text, size_t count)
{
    // Going through unsigned char keeps a byte of 0x80 or above from being sign-extended into a
    // unit such as 0xFFE9 where char is signed.
    for (size_t i = 0; i < count; ++i)
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(text[i])));
}

// Runs snprintf with one numeric conversion; false when it fails.
template <typename Value>
bool AppendPrintf(std::u16string& out, const std::string& spec, Value value)
{
    // The type of `value` must match the length and conversion in the spec, since snprintf cannot
    // check it: long long or unsigned long long with "ll", double with no length, long double with
    // "L".
    char small[128];
    int needed = std::snprintf(small, sizeof small, spec.c_str(), value);
    if (needed < 0)
        return false;
    // snprintf returns the length without the terminating zero, so 127 characters fit in the small
    // buffer and 128 do not. Longer results, such as "%.200f", are formatted again into a buffer
    // of the exact size.
    if (static_cast<size_t>(needed) < sizeof small) {
        AppendAscii(out, small, static_cast<size_t>(needed));
        return true;
    }
    std::string large(static_cast<size_t>(needed) + 1, '\0');
    if (std::snprintf(large.data(), large.size(), spec.c_str(), value) != needed)
        return false;
    AppendAscii(out, large.data(), static_cast<size_t>(needed));
    return true;
}

// The printf spec of a numeric conversion with width and precision written out.
std::string NumericSpec(const Piece& piece, int width, int precision, const char* length)
{
    std::string spec = "%";
    if (piece.leftAlign) spec += '-';
    if (piece.plus) spec += '+';
    if (piece.space) spec += ' ';
    if (piece.alternate) spec += '#';
    if (piece.zeroPad) spec += '0';
    // A width of 0 can come only from a star argument. It is written as '0', which printf takes as
    // the zero flag, and without a width that flag pads nothing.
    if (width >= 0)
        spec += std::to_string(width);
    if (precision >= 0)
        spec += '.' + std::to_string(precision);
    spec += length;
    spec += static_cast<char>(piece.conversion);
    return spec;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// Keeps at most `limit` units without splitting a surrogate pair.
void TruncateUnits(std::u16string& text, int limit)
{
    if (limit < 0 || text.size() <= static_cast<size_t>(limit))
        return;
    // With a limit of 3, two letters followed by a surrogate pair take 4 units. The third unit is
    // the high half of the pair, so only 2 units are kept.
    size_t keep = static_cast<size_t>(limit);
    if (keep > 0 && IsHighSurrogate(text[keep - 1]))
        --keep;
    text.resize(keep);
}

void AppendPadded(std::u16string& out, const std::u16string& text, int width, bool leftAlign)
{
    // Width counts UTF-16 units, not visible characters, so a surrogate pair counts as 2. A width
    // of -1 gives no padding; testing the sign first keeps it from becoming a huge size_t.
    size_t padding = width > 0 && static_cast<size_t>(width) > text.size() ? static_cast<size_t>(width) - text.size() : 0;
    if (!leftAlign)
        out.append(padding, u' ');
    out += text;
    if (leftAlign)
        out.append(padding, u' ');
}

// Decodes zero-terminated UTF-8 into at most `limit` units (when limit >= 0), reading no byte
// past the last character kept and never splitting a surrogate pair. A malformed byte becomes U+FFFD.
std::u16string DecodeUtf8(const unsigned char* bytes, int limit)
{
    std::u16string text;
    size_t at = 0;
    // The limit is tested before the byte is read, so a precision of 0 reads nothing and a buffer
    // without a terminator can be passed with a suitable precision.
    while ((limit < 0 || text.size() < static_cast<size_t>(limit)) && bytes[at]) {
        unsigned char lead = bytes[at];
        char32_t code = 0;
        size_t extra = 0;
        char32_t minimum = 0;
        // The lead byte gives the first bits, the number of continuation bytes and the smallest
        // code that needs that length. Leads 0xC0, 0xC1 and those above 0xF4 cannot begin valid
        // UTF-8 and fall to the last branch, as do stray continuation bytes.
        if (lead < 0x80) { code = lead; }
        else if (lead >= 0xC2 && lead <= 0xDF) { code = lead & 0x1F; extra = 1; minimum = 0x80; }
        else if (lead >= 0xE0 && lead <= 0xEF) { code = lead & 0x0F; extra = 2; minimum = 0x800; }
        else if (lead >= 0xF0 && lead <= 0xF4) { code = lead & 0x07; extra = 3; minimum = 0x10000; }
        else {
            text.push_back(0xFFFD);
            ++at;
            continue;
        }
        size_t taken = 1;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC. The
        // terminating zero fails the mask test, so a sequence cut short never reads past the end.
        while (taken <= extra && (bytes[at + taken] & 0xC0) == 0x80) {
            code = (code << 6) | (bytes[at + taken] & 0x3F);
            ++taken;
        }
        // Rejects cut-off sequences, codes written with more bytes than they need (E0 80 80),
        // surrogate codes (ED A0 80) and codes above U+10FFFF. The bytes taken so far are replaced
        // together by one U+FFFD.
        if (taken <= extra || code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            text.push_back(0xFFFD);
            at += taken;
            continue;
        }
        // The loop condition already guarantees room for one unit, so only a character needing a
        // pair can stop here.
        if (limit >= 0 && text.size() + (code >= 0x10000 ? 2 : 1) > static_cast<size_t>(limit))
            break;
        at += taken;
        if (code >= 0x10000) {
            // U+1F600 becomes 0xF600 after the subtraction; its upper ten bits, 0x3D, give 0xD83D
            // and its lower ten, 0x200, give 0xDE00.
            code -= 0x10000;
            text.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            text.push_back(static_cast<char16_t>(code));
        }
    }
    return text;
}

// Reads zero-terminated UTF-16, at most `limit` units (when limit >= 0); a high surrogate that
// would be the last unit kept is dropped, so that no pair is split.
std::u16string ReadUtf16(const UniChar* units, int limit)
{
    std::u16string text;
    for (size_t at = 0; (limit < 0 || text.size() < static_cast<size_t>(limit)) && units[at]; ++at) {
        if (limit >= 0 && text.size() + 1 == static_cast<size_t>(limit) && IsHighSurrogate(units[at]))
            break;
        text.push_back(units[at]);
    }
    return text;
}

// Null is handled before CFCopyDescription is called. The description is owned by this function,
// so its text is copied out before the release.
std::u16string Describe(const void* object)
{
    if (!object)
        return u"(null)";
    CFStringRef description = CFCopyDescription(object);
    if (!description)
        return u"(null)";
    std::u16string text = CFStringGetUTF16(description);
    CFRelease(description);
    return text;
}

bool AppendInteger(std::u16string& out, const Piece& piece, const Argument& value, int width, int precision)
{
    // One "ll" spec serves each integer length, because the value is widened to 64 bits first. The
    // original length is applied by the casts below instead of by printf.
    std::string spec = NumericSpec(piece, width, precision, "ll");
    bool isSigned = piece.conversion == u'd' || piece.conversion == u'i';
    long long wide = value.kind == FetchKind::Int ? value.value.i : value.value.ll;
    if (isSigned) {
        // As in C, hh and h print only the low bits of the int: "%hhd" with 300 (0x12C) keeps 0x2C
        // and prints 44.
        switch (piece.length) {
        case LengthModifier::Char: wide = static_cast<signed char>(wide); break;
        case LengthModifier::Short: wide = static_cast<short>(wide); break;
        default: break;
        }
        return AppendPrintf(out, spec, wide);
    }
    // An int was sign-extended when widened, so the upper bits must be cut off again. For "%u"
    // with -1 the cast to unsigned int gives 4294967295; without it all 64 bits would be printed.
    unsigned long long bits = static_cast<unsigned long long>(wide);
    switch (piece.length) {
    case LengthModifier::Char: bits = static_cast<unsigned char>(bits); break;
    case LengthModifier::Short: bits = static_cast<unsigned short>(bits); break;
    case LengthModifier::None: bits = static_cast<unsigned int>(bits); break;
    default: break;
    }
    return AppendPrintf(out, spec, bits);
}

std::u16string PointerText(const void* pointer)
{
    static const char digits[] = "0123456789abcdef";
    auto bits = reinterpret_cast<uintptr_t>(pointer);
    std::u16string hex;
    // Digits come out lowest first and are inserted at the front: 0x1F yields 'f', then '1',
    // giving "0x1f". The body runs at least once, so a null pointer gives "0x0".
    do {
        hex.insert(hex.begin(), static_cast<char16_t>(digits[bits & 0xF]));
        bits >>= 4;
    } while (bits);
    return u"0x" + hex;
}

// Appends one conversion; false when it cannot be written (the caller keeps it literally).
bool AppendConversion(std::u16string& out, const Piece& piece, const std::vector<Argument>& values)
{
    if (piece.conversion == u'%') {
        out.push_back(u'%');
        return true;
    }
    int width = piece.width;
    int precision = piece.precision;
    // The piece is const and a negative star width has to turn on left alignment, so that change
    // goes into a copy.
    Piece effective = piece;
    if (piece.widthArg) {
        int given = values[piece.widthArg].value.i;
        if (given < 0) {
            effective.leftAlign = true;
            // A star width of -8 means left-aligned in 8 columns. INT_MIN has no positive
            // counterpart in int, so it is treated as no width instead of being negated.
            width = given == INT_MIN ? -1 : -given;
        } else {
            width = given;
        }
    }
    if (piece.precisionArg) {
        int given = values[piece.precisionArg].value.i;
        // A negative star precision counts as if none had been given, which is the C rule.
        precision = given < 0 ? -1 : given;
    }
    // The index is in range because FetchArguments has made literal every piece that names an
    // unavailable argument, and literal pieces do not reach this function.
    const Argument& value = values[piece.valueArg];

    switch (piece.conversion) {
    case u'd': case u'i': case u'o': case u'u': case u'x': case u'X':
        return AppendInteger(out, effective, value, width, precision);
    case u'e': case u'E': case u'f': case u'F': case u'g': case u'G': case u'a': case u'A':
        if (value.kind == FetchKind::LongDouble)
            return AppendPrintf(out, NumericSpec(effective, width, precision, "L"), value.value.ld);
        return AppendPrintf(out, NumericSpec(effective, width, precision, ""), value.value.d);
    case u'c':
        // The low byte becomes the UTF-16 unit of the same value, so 0xE9 gives U+00E9; no
        // multibyte decoding takes place.
        AppendPadded(out, std::u16string(1, static_cast<char16_t>(static_cast<unsigned char>(value.value.i))), width,
                     effective.leftAlign);
        return true;
    case u'C':
        AppendPadded(out, std::u16string(1, static_cast<char16_t>(value.value.i)), width, effective.leftAlign);
        return true;
    case u'p':
        AppendPadded(out, PointerText(value.value.p), width, effective.leftAlign);
        return true;
    case u's':
    case u'S':
    case u'@': {
        std::u16string text;
        if (piece.conversion == u'@') {
            text = Describe(value.value.p);
        } else if (!value.value.p) {
            text = u"(null)";
        } else if (piece.conversion == u's') {
            text = DecodeUtf8(static_cast<const unsigned char*>(value.value.p), precision);
        } else {
            text = ReadUtf16(static_cast<const UniChar*>(value.value.p), precision);
        }
        // The two decoders have already applied the precision, so this matters for descriptions
        // and for the null text: "%.3s" with a null pointer prints "(nu". Truncation comes before
        // padding so that the width applies to the shortened text.
        TruncateUnits(text, precision);
        AppendPadded(out, text, width, effective.leftAlign);
        return true;
    }
    default:
        return false;
    }
}

std::u16string Format(CFStringRef format, va_list arguments)
{
    // A null format is treated as empty and produces an empty string without reading an argument.
    std::u16string text = format ? CFStringGetUTF16(format) : std::u16string();
    size_t zero = text.find(u'\0');
    // Text after an embedded zero is ignored, as it would be in a C format string.
    if (zero != std::u16string::npos)
        text.resize(zero);

    std::vector<Piece> pieces = ParseFormat(text);
    // This must run before the output loop: it reads the arguments from the list in one pass and
    // marks as literal the pieces whose arguments are not usable.
    std::vector<Argument> values = FetchArguments(pieces, arguments);

    // The scope lasts through the whole loop, so object descriptions requested by %@ are also
    // produced under the C locale.
    CLocaleScope cLocale;
    std::u16string out;
    for (const Piece& piece : pieces) {
        size_t mark = out.size();
        if (!piece.literal && AppendConversion(out, piece, values))
            continue;
        // Both literal pieces and failed conversions arrive here. Going back to the mark ensures
        // that a failed conversion leaves nothing but its source text.
        out.resize(mark);
        out.append(text, piece.begin, piece.end - piece.begin);
    }
    return out;
}

}  // namespace StringFormatEngine
}  // namespace

CFStringRef CFStringCreateWithFormatAndArguments(CFStringRef format, va_list arguments)
{
    va_list copy;
    // Reading works on a copy because, where va_list is an array type, passing it on would let the
    // callee advance the caller's list. The caller's own list stays unread and still needs its own
    // va_end.
    va_copy(copy, arguments);
    std::u16string text = StringFormatEngine::Format(format, copy);
    va_end(copy);
    return CFStringCreateWithCharacters(text.data(), static_cast<CFIndex>(text.size()));
}

// The caller owns the returned string and has to release it.
CFStringRef CFStringCreateWithFormat(CFStringRef format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    CFStringRef result = CFStringCreateWithFormatAndArguments(format, arguments);
    va_end(arguments);
    return result;
}

void CFStringAppendFormatAndArguments(CFMutableStringRef string, CFStringRef format, va_list arguments)
{
    // With no target string, the function returns before anything is formatted, so no argument is
    // read.
    if (!string)
        return;
    // The result is formatted completely before the append, so the target itself may be passed as
    // a %@ argument and is described as it was before the change.
    CFStringRef formatted = CFStringCreateWithFormatAndArguments(format, arguments);
    CFStringAppend(string, formatted);
    CFRelease(formatted);
}

void CFStringAppendFormat(CFMutableStringRef string, CFStringRef format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    CFStringAppendFormatAndArguments(string, format, arguments);
    va_end(arguments);
}
