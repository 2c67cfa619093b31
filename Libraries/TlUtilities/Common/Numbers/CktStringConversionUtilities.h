// Number text of the business data. Reading and writing use the current locale's currency
// decimal separator (CktLocaleUtilities::GetDecimalPoint). Formatting works on the text: a
// number text is split into sign, integer digits and fraction digits, which are cut, padded and
// joined; nothing is rounded.
#pragma once

class CString;

// The leading integer of the text (_ttoi): leading white space, optional sign, digits.
int CStringToLongInteger(const CString& text);

class CktStringConversionUtilities {
public:
    // How a negative value is marked: with the minus sign (1) or with parentheses (3 and 4);
    // every other value leaves it unmarked, and the caller shows it otherwise.
    enum NegativeNumberRepresentation : int {
        kNegativeNumberUnmarked = 0,
        kNegativeNumberMinusSign = 1,
        kNegativeNumberUnmarkedAlternate = 2,
        kNegativeNumberParentheses = 3,
        kNegativeNumberParenthesesAlternate = 4
    };

    // Reads a number at the start of the text in the current locale's conventions: leading
    // white space skipped, trailing text ignored. False when there is no number or it is
    // beyond the range of a double.
    static bool StringToDouble(const CString& text, double& value);
    static bool IsStringDouble(const CString& text);

    // A plain number text: up to 9 decimals for 1e-9 < |value| < 99999999999, else the
    // shortest text that reads back to the value (with an exponent when that is shorter).
    static CString DoubleToString(double value);

    // Splits a number text, moving digits by its exponent. The outputs are only assigned,
    // never cleared first; callers pass empty strings.
    static void SplitNumberString(const CString& text, CString& integerDigits, CString& fractionDigits, bool& negative);

    // Cuts or pads the digits with '0' to count (limited to 0 to 30).
    static void FormatDecimalDigits(CString& fractionDigits, int count);
    // The grouping symbol before every group of three digits from the right (4 or more digits).
    static void Format1000Separator(CString& integerDigits);
    static void FormatNegativeNumber(CString& text, NegativeNumberRepresentation representation);
    // 1: text + symbol; 2: symbol, space, text; 3: text, space, symbol; else symbol + text.
    static void FormatPositiveCurrency(CString& text, int format, const CString& symbol);
    // One of 16 layouts of text and symbol, by format and representation.
    static void FormatNegativeCurrency(CString& text, NegativeNumberRepresentation representation, int format,
                                       const CString& symbol);

    static CString DoubleStringToFormattedNumber(const CString& text, bool thousands, int decimals,
                                                 NegativeNumberRepresentation representation);
    static CString DoubleStringToFormattedCurrency(const CString& text, const CString& symbol, int decimals,
                                                   int positiveFormat, int negativeFormat,
                                                   NegativeNumberRepresentation representation);
    static CString DoubleStringToFormattedPercentage(const CString& text, int decimals);
};
