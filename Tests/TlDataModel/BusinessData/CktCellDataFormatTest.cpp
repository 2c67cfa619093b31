// Number, currency and percentage formats: what each stores, what the shared interface answers
// for the settings a format does not store, and emptiness.
#include "CktCurrencyFormat.h"
#include "CktNumberFormat.h"
#include "CktPercentageFormat.h"
#include "FileFormatTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

// Checks the number, currency and percentage formats through the CktCellDataFormat interface they
// share. One list of settings, each carrying the functions that set, query and remove it, is
// crossed with a list of formats, so a single loop body covers each pairing, including settings a
// format has no place for. The formats in that loop are made once and reused from setting to
// setting, so a pass has to leave its format empty before the next begins. Two smaller tests then
// pin down what is answered for settings that are not stored, and that a zero value still counts
// as present.
class CellDataFormatTest : public FileFormatTest {
protected:
    template <class T>
    T* Make()
    {
        T* format = T::New(m_pContext);
        Track(format);
        return format;
    }
};

// One setting through the interface: set it, then ask whether it is present and its value.
struct SktFormatSetting {
    // Matched as text against the names in a case's m_stored. The spelling must agree in both
    // places, or the setting is taken for one the format does not store.
    const char* m_name;
    std::function<void(CktCellDataFormat*)> m_set;
    std::function<bool(CktCellDataFormat*)> m_isNull;
    std::function<void(CktCellDataFormat*)> m_setNull;
    // Compares with the same constant that m_set passes, so the two change together.
    std::function<bool(CktCellDataFormat*)> m_holdsSetValue;
};

// The set values must differ from what a format answers for a setting it does not store (0, an
// empty string or false). With 0 decimal places instead of 3, a format that ignored the call would
// still seem to hold the value.
std::vector<SktFormatSetting> FormatSettings()
{
    return {
        {"CurrencySymbol", [](CktCellDataFormat* f) { f->SetCurrencySymbol(CString(u"EUR")); },
         [](CktCellDataFormat* f) { return f->IsCurrencySymbolNull(); }, [](CktCellDataFormat* f) { f->SetCurrencySymbolNull(); },
         [](CktCellDataFormat* f) { return f->GetCurrencySymbol() == CString(u"EUR"); }},
        {"DecimalPlaces", [](CktCellDataFormat* f) { f->SetDecimalPlaces(3); },
         [](CktCellDataFormat* f) { return f->IsDecimalPlacesNull(); }, [](CktCellDataFormat* f) { f->SetDecimalPlacesNull(); },
         [](CktCellDataFormat* f) { return f->GetDecimalPlaces() == 3; }},
        {"NegativeCurrencyFormat", [](CktCellDataFormat* f) { f->SetNegativeCurrencyFormat(static_cast<EktNegativeCurrencyRepresentation>(7)); },
         [](CktCellDataFormat* f) { return f->IsNegativeCurrencyFormatNull(); },
         [](CktCellDataFormat* f) { f->SetNegativeCurrencyFormatNull(); },
         [](CktCellDataFormat* f) { return f->GetNegativeCurrencyFormat() == 7; }},
        {"PositiveCurrencyFormat", [](CktCellDataFormat* f) { f->SetPositiveCurrencyFormat(kPositiveCurrencyRepresentationNumberSymbol); },
         [](CktCellDataFormat* f) { return f->IsPositiveCurrencyFormatNull(); },
         [](CktCellDataFormat* f) { f->SetPositiveCurrencyFormatNull(); },
         [](CktCellDataFormat* f) { return f->GetPositiveCurrencyFormat() == kPositiveCurrencyRepresentationNumberSymbol; }},
        {"NegativeNumberRepresentation",
         [](CktCellDataFormat* f) { f->SetNegativeNumberRepresentation(kNegativeNumberRepresentationRedParenthesis); },
         [](CktCellDataFormat* f) { return f->IsNegativeNumberRepresentationNull(); },
         [](CktCellDataFormat* f) { f->SetNegativeNumberRepresentationNull(); },
         [](CktCellDataFormat* f) { return f->GetNegativeNumberRepresentation() == kNegativeNumberRepresentationRedParenthesis; }},
        {"ThousandsSeparator", [](CktCellDataFormat* f) { f->SetThousandsSeparator(true); },
         [](CktCellDataFormat* f) { return f->IsThousandsSeparatorNull(); }, [](CktCellDataFormat* f) { f->SetThousandsSeparatorNull(); },
         [](CktCellDataFormat* f) { return f->GetThousandsSeparator(); }},
    };
}

TEST_F(CellDataFormatTest, EachFormatStoresItsOwnSettingsAndIgnoresTheOthers)
{
    struct Case {
        const char* m_format;
        CktCellDataFormat* m_object;
        // Names of the settings this format keeps; a name that is not listed is expected to be
        // ignored without effect.
        std::vector<std::string> m_stored;
    };
    const Case cases[] = {
        {"number", Make<CktNumberFormat>(), {"DecimalPlaces", "NegativeNumberRepresentation", "ThousandsSeparator"}},
        {"currency", Make<CktCurrencyFormat>(),
         {"CurrencySymbol", "DecimalPlaces", "NegativeCurrencyFormat", "PositiveCurrencyFormat", "NegativeNumberRepresentation"}},
        {"percentage", Make<CktPercentageFormat>(), {"DecimalPlaces"}},
    };
    for (const Case& c : cases) {
        for (const SktFormatSetting& setting : FormatSettings()) {
            // For the percentage format and "ThousandsSeparator" the name is not found, so stored
            // is false: after setting true the format must still say null, answer false and be
            // empty. For "DecimalPlaces" stored is true and the same three checks expect the
            // opposite.
            const bool stored = std::find(c.m_stored.begin(), c.m_stored.end(), setting.m_name) != c.m_stored.end();
            SCOPED_TRACE(std::string(c.m_format) + " " + setting.m_name);
            // Holds on the second and later settings only because the previous pass removed what
            // it had set.
            EXPECT_TRUE(c.m_object->IsEmpty());
            setting.m_set(c.m_object);
            EXPECT_EQ(stored, !setting.m_isNull(c.m_object));
            EXPECT_EQ(stored, setting.m_holdsSetValue(c.m_object));
            EXPECT_EQ(stored, !c.m_object->IsEmpty());
            // Also called for settings the format does not store, where removing must simply leave
            // it empty.
            setting.m_setNull(c.m_object);
            EXPECT_TRUE(setting.m_isNull(c.m_object));
            // Emptiness follows presence and not the stored value, which the last check of the
            // pass finds still in place.
            EXPECT_TRUE(c.m_object->IsEmpty());
            // Removing keeps the last value stored.
            EXPECT_EQ(stored, setting.m_holdsSetValue(c.m_object));
        }
    }
}

// Percentage stores decimal places alone, so these five getters have nothing behind them and must
// still return a usable answer.
TEST_F(CellDataFormatTest, TheInterfaceAnswersZeroAndEmptyForSettingsAFormatDoesNotStore)
{
    CktCellDataFormat* percentage = Make<CktPercentageFormat>();
    EXPECT_EQ(CString(), percentage->GetCurrencySymbol());
    EXPECT_EQ(0, percentage->GetNegativeCurrencyFormat());
    EXPECT_EQ(0, percentage->GetPositiveCurrencyFormat());
    EXPECT_EQ(0, percentage->GetNegativeNumberRepresentation());
    EXPECT_FALSE(percentage->GetThousandsSeparator());
}

// Presence is what counts: zero decimal places is a choice of its own, different from having no
// setting, and has to reach the XML.
TEST_F(CellDataFormatTest, AZeroSettingIsPresentAndWritten)
{
    CktNumberFormat* number = Make<CktNumberFormat>();
    number->SetDecimalPlaces(0);
    EXPECT_FALSE(number->IsEmpty());
    EXPECT_NE(std::string::npos, XmlText(number).find("DecimalPlaces=\"0\""));
    CktCurrencyFormat* currency = Make<CktCurrencyFormat>();
    currency->SetCurrencySymbol(CString(u"$"));
    EXPECT_FALSE(currency->IsEmpty());
}

}  // namespace
}  // namespace TlDataModelTest
