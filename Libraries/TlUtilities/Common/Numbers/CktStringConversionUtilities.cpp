/*
 * Converts between doubles and locale-style number text, and formats such text as number, currency
 * or percentage. Formatting works on digits, not on doubles: the text is split into integer,
 * fraction and sign, the fraction is cut or padded, the integer may be grouped, and the parts are
 * joined again. The sign, and the symbol of an amount, come last, because grouping expects bare
 * digits. Surplus decimals are cut, never rounded. Parsing goes the other way, by respelling the
 * text for the C locale first.
 */
#include "CktStringConversionUtilities.h"

#include "CString.h"
#include "CktLocaleUtilities.h"
#include "TCharHelpers.h"

#include <CoreFoundation/CFCharacterSet.h>
#include <CoreFoundation/CFString.h>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

// Exponents move digits at most this far: a double needs 324 places, and a text from elsewhere
// must not make a string of billions of digits.
constexpr int kNumberMaxExponentShift = 1024;
// Upper limit for the decimals a caller can ask for; FormatDecimalDigits pads no further.
constexpr int kNumberMaxDecimals = 30;

std::u16string NumberUnits(const CString& text)
{
    return std::u16string(text.GetUTF16Ptr(), static_cast<size_t>(text.GetLength()));
}

CString NumberText(const std::u16string& units)
{
    CString text;
    text.ChangeNativeString(CFStringCreateWithCharacters(units.data(), static_cast<CFIndex>(units.size())));
    return text;
}

// The locale decimal separator of every conversion here.
std::u16string NumberDecimalSeparator()
{
    // The fallback matters beyond display: searching for an empty separator would match at
    // position 0 and leave the integer part empty.
    std::u16string separator = NumberUnits(CktLocaleUtilities::GetDecimalPoint());
    return separator.empty() ? std::u16string(u".") : separator;
}

// Accepts ASCII digits only, which is why the casts to char in StringToDouble lose nothing.
bool NumberIsDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

void NumberReplaceAll(std::u16string& text, const std::u16string& from, const std::u16string& to)
{
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text, such as "." for ".", does not loop. `from` must not be empty.
    for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The C locale, for reading numbers whatever the process locale is.
locale_t NumberCLocale()
{
    // Made on first use and kept for the whole process. It may be null if creation fails, and
    // StringToDouble has another way for that case.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return cLocale;
}

// Splits number text into digits and sign and works an exponent into the digits. The outputs
// should come in empty and false: blank text leaves them untouched, and text without a fraction
// does not clear fractionDigits, which the exponent step then reads.
void NumberSplit(const CString& text, const std::u16string& separator, CString& integerDigits,
                 CString& fractionDigits, bool& negative)
{
    CString trimmed(text);
    trimmed.Trim();
    std::u16string number = NumberUnits(trimmed);
    if (number.empty())
        return;

    negative = number[0] == u'-';
    if (number[0] == u'-' || number[0] == u'+')
        number.erase(0, 1);

    std::u16string exponent;
    size_t e = number.find(u'e');
    if (e == std::u16string::npos)
        e = number.find(u'E');
    // The exponent is cut off before the separator is looked for, so that the fraction holds
    // digits alone.
    if (e != std::u16string::npos) {
        exponent = number.substr(e + 1);
        number.resize(e);
    }

    std::u16string integer = number;
    size_t point = number.find(separator);
    if (point != std::u16string::npos) {
        integer = number.substr(0, point);
        std::u16string fraction = number.substr(point + separator.size());
        if (!fraction.empty())
            fractionDigits = NumberText(fraction);
    }
    integerDigits = NumberText(integer);
    if (exponent.empty())
        return;

    int shift = CStringToLongInteger(NumberText(exponent));
    // Limited on both sides before it becomes a count of zeros to add.
    if (shift > kNumberMaxExponentShift)
        shift = kNumberMaxExponentShift;
    if (shift < -kNumberMaxExponentShift)
        shift = -kNumberMaxExponentShift;
    std::u16string fraction = NumberUnits(fractionDigits);
    // Moves the point right, filling up with zeros once the fraction is used up: 1.5e3 has integer
    // 1 and fraction 5, one digit moves, two zeros follow, and the integer is 1500.
    if (shift > 0) {
        size_t count = static_cast<size_t>(shift);
        size_t moved = std::min(count, fraction.size());
        integer += fraction.substr(0, moved);
        integer.append(count - moved, u'0');
        fraction.erase(0, moved);
    } else if (shift < 0) {
        size_t count = static_cast<size_t>(-shift);
        // Moves the point left. 1234.5e-2 leaves 12 and puts 34 before the 5, giving 12.345. When
        // the integer is too short the gap is filled with zeros: 12.5e-3 becomes 0 and 0125.
        if (integer.size() > count) {
            fraction.insert(0, integer.substr(integer.size() - count));
            integer.resize(integer.size() - count);
        } else {
            fraction.insert(0, integer);
            fraction.insert(0, count - integer.size(), u'0');
            integer = u"0";
        }
    }
    integerDigits = NumberText(integer);
    fractionDigits = NumberText(fraction);
}

// A layout of text (N) and symbol (S) for a negative currency amount.
const char16_t* NumberNegativeCurrencyLayout(CktStringConversionUtilities::NegativeNumberRepresentation representation,
                                             int format)
{
    static constexpr const char16_t* minusLayouts[16] = {
        u"-SN", u"-SN", u"S-N", u"SN-", u"-NS", u"-NS", u"N-S", u"NS-",
        u"-N S", u"-S N", u"N S-", u"S N-", u"S -N", u"N- S", u"-S N", u"-N S"};
    // Differs from the minus table at 0, 4, 14 and 15; the other formats keep their minus sign
    // even when parentheses are asked for.
    static constexpr const char16_t* parenthesesLayouts[16] = {
        u"(SN)", u"-SN", u"S-N", u"SN-", u"(NS)", u"-NS", u"N-S", u"NS-",
        u"-N S", u"-S N", u"N S-", u"S N-", u"S -N", u"N- S", u"(S N)", u"(N S)"};
    const char16_t* const* layouts = nullptr;
    switch (representation) {
    case CktStringConversionUtilities::kNegativeNumberMinusSign:
        layouts = minusLayouts;
        break;
    case CktStringConversionUtilities::kNegativeNumberParentheses:
    case CktStringConversionUtilities::kNegativeNumberParenthesesAlternate:
        layouts = parenthesesLayouts;
        break;
    // Other representations give the bare number, with neither sign nor symbol.
    default:
        return u"N";
    }
    // Checked before the table is read; an unknown format gets a minus sign under both
    // representations.
    if (format < 0 || format > 15)
        return u"-SN";
    return layouts[format];
}

// The number's digits with the fraction cut or padded to the count of decimals, the integer
// grouped in thousands when asked, joined by the separator; negative tells whether it had a
// minus sign.
CString NumberAssembleDigits(const CString& text, const std::u16string& separator, int decimals, bool thousands, bool& negative)
{
    CString integerDigits;
    CString fractionDigits;
    NumberSplit(text, separator, integerDigits, fractionDigits, negative);
    // Runs before joining because an empty fraction is what suppresses the separator for 0
    // decimals. With "." and "," as symbols, 1234.567 with 2 decimals and grouping becomes
    // 1,234.56.
    CktStringConversionUtilities::FormatDecimalDigits(fractionDigits, decimals);
    if (thousands)
        CktStringConversionUtilities::Format1000Separator(integerDigits);
    CString result = integerDigits;
    if (!fractionDigits.IsEmpty())
        result = result + NumberText(separator) + fractionDigits;
    return result;
}

}  // namespace

// NumberSplit reads exponents with this, and the percentage formatter uses it to detect a zero
// integer part.
int CStringToLongInteger(const CString& text)
{
    return _ttoi(text.GetUTF16Ptr());
}

// Reads the longest number at the start of the text after white space and ignores what follows, so
// 12abc gives 12. Grouping symbols are not understood: with "." as the separator, 1,234 reads as
// 1. On failure value keeps what it had.
bool CktStringConversionUtilities::StringToDouble(const CString& text, double& value)
{
    const std::u16string units = NumberUnits(text);
    const std::u16string separator = NumberDecimalSeparator();
    CFCharacterSetRef space = CFCharacterSetGetPredefined(kCFCharacterSetWhitespaceAndNewline);

    size_t at = 0;
    while (at < units.size() && CFCharacterSetIsCharacterMember(space, units[at]))
        ++at;

    // The number in the C locale's spelling.
    std::string number;
    if (at < units.size() && (units[at] == u'-' || units[at] == u'+')) {
        // A plus sign is skipped instead of copied, because std::from_chars does not accept a
        // leading one.
        if (units[at] == u'-')
            number += '-';
        ++at;
    }
    size_t digits = 0;
    for (; at < units.size() && NumberIsDigit(units[at]); ++at, ++digits)
        number += static_cast<char>(units[at]);
    if (units.compare(at, separator.size(), separator) == 0) {
        size_t fractionStart = at + separator.size();
        size_t end = fractionStart;
        while (end < units.size() && NumberIsDigit(units[end]))
            ++end;
        // The separator counts when there is a digit on at least one side, so "5." and ".5" are
        // numbers and a lone separator is not.
        if (digits > 0 || end > fractionStart) {
            number += '.';
            for (size_t i = fractionStart; i < end; ++i, ++digits)
                number += static_cast<char>(units[i]);
            at = end;
        }
    }
    if (digits == 0)
        return false;
    if (at < units.size() && (units[at] == u'e' || units[at] == u'E')) {
        size_t exponentAt = at + 1;
        std::string exponent = "e";
        if (exponentAt < units.size() && (units[exponentAt] == u'-' || units[exponentAt] == u'+'))
            exponent += static_cast<char>(units[exponentAt++]);
        // An exponent is taken only when a digit follows; otherwise 3e reads as 3.
        if (exponentAt < units.size() && NumberIsDigit(units[exponentAt])) {
            for (; exponentAt < units.size() && NumberIsDigit(units[exponentAt]); ++exponentAt)
                exponent += static_cast<char>(units[exponentAt]);
            number += exponent;
        }
    }

    double read = 0;
    // The text now has a "." whatever the user's locale is, so it must be read with the C locale
    // or with from_chars, which ignores locales.
    if (locale_t cLocale = NumberCLocale())
        read = strtod_l(number.c_str(), nullptr, cLocale);
    else if (std::from_chars(number.data(), number.data() + number.size(), read).ec != std::errc())
        return false;
    // Rejects numbers too large for a double, such as 1e999, which strtod_l returns as infinity.
    if (!std::isfinite(read))
        return false;
    value = read;
    return true;
}

// Has the tolerance of StringToDouble: text after the number does not make it false.
bool CktStringConversionUtilities::IsStringDouble(const CString& text)
{
    double value = 0;
    return StringToDouble(text, value);
}

CString CktStringConversionUtilities::DoubleToString(double value)
{
    char buffer[64];
    std::to_chars_result written;
    const double magnitude = std::fabs(value);
    // Ordinary magnitudes get nine fixed decimals. The rest, including 0, take the shortest form
    // that reads back the same, which may have an exponent: 1e-9 becomes 1e-09. The buffer is
    // ample, as the longest fixed text has 22 characters.
    bool fixed = magnitude > 1e-9 && magnitude < 99999999999.0;
    if (fixed)
        written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 9);
    else
        written = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::u16string text(buffer, written.ptr);
    // Zeros are trimmed while the point is still ".", since the search would miss another
    // separator. 2.500000000 becomes 2.5, and 3.000000000 becomes "3.", which loses its separator
    // below.
    if (fixed && text.find(u'.') != std::u16string::npos) {
        size_t end = text.find_last_not_of(u'0');
        text.resize(end + 1);
    }

    const std::u16string separator = NumberDecimalSeparator();
    NumberReplaceAll(text, u".", separator);
    if (text.size() >= separator.size() && text.compare(text.size() - separator.size(), separator.size(), separator) == 0)
        text.resize(text.size() - separator.size());
    return NumberText(text);
}

// Pass empty strings and false, for the reasons given at NumberSplit.
void CktStringConversionUtilities::SplitNumberString(const CString& text, CString& integerDigits,
                                                     CString& fractionDigits, bool& negative)
{
    NumberSplit(text, NumberDecimalSeparator(), integerDigits, fractionDigits, negative);
}

void CktStringConversionUtilities::FormatDecimalDigits(CString& fractionDigits, int count)
{
    if (count < 0)
        count = 0;
    if (count > kNumberMaxDecimals)
        count = kNumberMaxDecimals;
    std::u16string digits = NumberUnits(fractionDigits);
    // Cuts or pads on the right: 567 to two places is 56, and 5 to three places is 500.
    digits.resize(static_cast<size_t>(count), u'0');
    fractionDigits = NumberText(digits);
}

void CktStringConversionUtilities::Format1000Separator(CString& integerDigits)
{
    std::u16string digits = NumberUnits(integerDigits);
    // Besides having nothing to group, fewer than three digits would make the unsigned size() - 3
    // wrap round.
    if (digits.size() < 4)
        return;
    const std::u16string grouping = NumberUnits(CktLocaleUtilities::GetDigitGroupingSymbol());
    // Goes from right to left so that an insertion does not shift the positions still to come:
    // 1234567 becomes 1234,567 and then 1,234,567. It stops at 0, so 123456 gets no symbol in
    // front. A minus sign would count as a digit, so the text must have none.
    for (size_t at = digits.size() - 3; at > 0; at = at > 3 ? at - 3 : 0)
        digits.insert(at, grouping);
    integerDigits = NumberText(digits);
}

// Expects text without a sign. Representations not listed leave it unchanged, and the number then
// shows no sign.
void CktStringConversionUtilities::FormatNegativeNumber(CString& text, NegativeNumberRepresentation representation)
{
    switch (representation) {
    case kNegativeNumberMinusSign: {
        CString prefix;
        CString suffix;
        CktLocaleUtilities::GetNegativeNumberPrefixSuffix(prefix, suffix);
        text = prefix + text + suffix;
        break;
    }
    case kNegativeNumberParentheses:
    case kNegativeNumberParenthesesAlternate:
        text = CString(u"(") + text + CString(u")");
        break;
    default:
        break;
    }
}

void CktStringConversionUtilities::FormatPositiveCurrency(CString& text, int format, const CString& symbol)
{
    switch (format) {
    case 1:
        text = text + symbol;
        break;
    case 2:
        text = symbol + CString(u" ") + text;
        break;
    case 3:
        text = text + CString(u" ") + symbol;
        break;
    // Format 0 and unknown formats both put the symbol directly before the number.
    default:
        text = symbol + text;
        break;
    }
}

void CktStringConversionUtilities::FormatNegativeCurrency(CString& text, NegativeNumberRepresentation representation,
                                                          int format, const CString& symbol)
{
    const std::u16string number = NumberUnits(text);
    const std::u16string currency = NumberUnits(symbol);
    std::u16string result;
    // Only the layout is scanned for N and S, so those letters inside the currency symbol come
    // through unharmed. With parentheses or a minus sign, format 13 turns 5.00 and kr into "5.00-
    // kr".
    for (const char16_t* layout = NumberNegativeCurrencyLayout(representation, format); *layout; ++layout) {
        if (*layout == u'N')
            result += number;
        else if (*layout == u'S')
            result += currency;
        else
            result += *layout;
    }
    text = NumberText(result);
}

CString CktStringConversionUtilities::DoubleStringToFormattedNumber(const CString& text, bool thousands, int decimals,
                                                                    NegativeNumberRepresentation representation)
{
    if (text.IsEmpty())
        return CString();
    bool negative = false;
    CString result = NumberAssembleDigits(text, NumberDecimalSeparator(), decimals, thousands, negative);
    // The sign goes on last, as grouping and cutting work on bare digits.
    if (negative)
        FormatNegativeNumber(result, representation);
    return result;
}

CString CktStringConversionUtilities::DoubleStringToFormattedCurrency(const CString& text, const CString& symbol,
                                                                      int decimals, int positiveFormat,
                                                                      int negativeFormat,
                                                                      NegativeNumberRepresentation representation)
{
    if (text.IsEmpty())
        return CString();
    bool negative = false;
    // Amounts are grouped in thousands in every case; there is no switch for it as there is for
    // plain numbers.
    CString result = NumberAssembleDigits(text, NumberDecimalSeparator(), decimals, true, negative);
    if (negative)
        FormatNegativeCurrency(result, representation, negativeFormat, symbol);
    else
        FormatPositiveCurrency(result, positiveFormat, symbol);
    return result;
}

CString CktStringConversionUtilities::DoubleStringToFormattedPercentage(const CString& text, int decimals)
{
    if (text.IsEmpty())
        return CString();
    const std::u16string separator = NumberDecimalSeparator();
    CString integerDigits;
    CString fractionDigits;
    bool negative = false;
    NumberSplit(text, separator, integerDigits, fractionDigits, negative);

    // A zero integer part is dropped so that it does not end up in front of the moved digits.
    std::u16string integer = CStringToLongInteger(integerDigits) == 0 ? std::u16string() : NumberUnits(integerDigits);
    std::u16string fraction = NumberUnits(fractionDigits);
    // Times 100: two digits move from the fraction to the integer.
    if (fraction.size() < 3) {
        integer += fraction;
        integer.append(2 - fraction.size(), u'0');
        fraction.clear();
    } else {
        integer += fraction.substr(0, 2);
        fraction.erase(0, 2);
    }
    // The moved digits may start with zeros: 0.05 gives 05 and then 5. When nothing but zeros is
    // left, a single 0 stays.
    size_t firstNonZero = integer.find_first_not_of(u'0');
    integer = firstNonZero == std::u16string::npos ? std::u16string(u"0") : integer.substr(firstNonZero);

    fractionDigits = NumberText(fraction);
    FormatDecimalDigits(fractionDigits, decimals);
    std::u16string result = integer;
    if (!fractionDigits.IsEmpty())
        result += separator + NumberUnits(fractionDigits);
    result += u'%';
    // Percentages take a plain minus sign, not the affixes that FormatNegativeNumber looks up.
    if (negative)
        result.insert(0, u"-");
    return NumberText(result);
}
