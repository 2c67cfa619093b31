/*
 * Checks that number and currency symbols are read from the locale in force at the time of the
 * call. Each LocaleTestScope sets a locale for its block, and the previous one is back when the
 * block ends. The negative prefix and suffix are the exception: they stay the same whatever the
 * current locale is.
 */
#include "CString.h"
#include "CktLocaleUtilities.h"
#include "LocaleTestScope.h"

#include <gtest/gtest.h>

#include <string>

TEST(CktLocaleUtilitiesTest, SymbolsComeFromTheCurrentLocale)
{
    const struct {
        const char* locale;
        const char* decimalPoint;
        const char* grouping;
        const char* currency;
        // The number of decimals belongs to the currency, not to the number format: yen has none.
        int currencyDigits;
    } cases[] = {
        {"en_US.UTF-8", ".", ",", "$", 2},
        {"de_DE.UTF-8", ",", ".", "\xE2\x82\xAC", 2},  // euro sign
        {"de_CH.UTF-8", ".", "\xE2\x80\x99", "CHF", 2},  // right single quotation mark
        {"ja_JP.UTF-8", ".", ",", "\xEF\xBF\xA5", 0},  // full-width yen sign
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        LocaleTestScope locale(c.locale);
        EXPECT_EQ(CString(c.decimalPoint), CktLocaleUtilities::GetDecimalPoint());
        EXPECT_EQ(CString(c.grouping), CktLocaleUtilities::GetDigitGroupingSymbol());
        EXPECT_EQ(CString(c.currency), CktLocaleUtilities::GetCurrencySymbol());
        EXPECT_EQ(c.currencyDigits, CktLocaleUtilities::GetCurrencyNumberOfDecimalDigits());
        // The layout numbers are 0 for each locale listed, so they do not tell where a locale puts
        // its currency symbol.
        EXPECT_EQ(0, CktLocaleUtilities::GetPositiveCurrencyFormat());
        EXPECT_EQ(0, CktLocaleUtilities::GetNegativeCurrencyFormat());
    }
}

TEST(CktLocaleUtilitiesTest, SymbolsFollowALocaleChangeAtOnce)
{
    LocaleTestScope english("en_US.UTF-8");
    EXPECT_EQ(CString("."), CktLocaleUtilities::GetDecimalPoint());
    {
        LocaleTestScope german("de_DE.UTF-8");
        EXPECT_EQ(CString(","), CktLocaleUtilities::GetDecimalPoint());
        // Asking twice under one locale must give the same answer, whether or not the first call
        // left something stored.
        EXPECT_EQ(CString(","), CktLocaleUtilities::GetDecimalPoint());
    }
    // And back, to the locale asked for before.
    EXPECT_EQ(CString("."), CktLocaleUtilities::GetDecimalPoint());
}

TEST(CktLocaleUtilitiesTest, NegativeAffixesComeFromTheSystemLocale)
{
    // Persian marks negatives with a direction mark and U+2212; the system locale does not.
    for (const char* current : {"en_US.UTF-8", "fa_IR.UTF-8", "de_DE.UTF-8"}) {
        SCOPED_TRACE(current);
        LocaleTestScope locale(current);
        // Both outputs start with a text that is not expected, so the empty suffix shows that the
        // call wrote it.
        CString prefix("x");
        CString suffix("x");
        CktLocaleUtilities::GetNegativeNumberPrefixSuffix(prefix, suffix);
        EXPECT_EQ(CString("-"), prefix);
        EXPECT_EQ(CString(""), suffix);
    }
}
