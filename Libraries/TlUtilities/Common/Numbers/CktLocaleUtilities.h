// The number symbols of the user's current locale (read at each call), and the negative
// affixes of the system locale.
#pragma once

class CString;

class CktLocaleUtilities {
public:
    // The currency decimal separator.
    static CString GetDecimalPoint();
    static CString GetDigitGroupingSymbol();
    static CString GetCurrencySymbol();
    // The minimum fraction digits of a currency amount; 0 when the locale does not say.
    static int GetCurrencyNumberOfDecimalDigits();
    static void GetNegativeNumberPrefixSuffix(CString& prefix, CString& suffix);
    // 0.
    static int GetPositiveCurrencyFormat();
    static int GetNegativeCurrencyFormat();
};
