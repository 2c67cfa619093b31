/*
 * Works out the values of custom properties and turns them into display text. GetDisplayText is
 * the entry: it resolves the format, then calls the text method for it, which reads values and
 * format parameters through the getters. Values prefer the attribute over its definition, while
 * format parameters prefer the definition over the attribute. Several text methods first require a
 * value stored on the attribute and return an empty text without it, so a definition's default
 * does not show there.
 */
#include "CktAttributeBoxDataContainerDefinition.h"

#include <algorithm>

#include "CktAttribute.h"
#include "CktAttributeDefinition.h"
#include "CktAttributeGroupDefinition.h"
#include "CktAttributeValue.h"
#include "CktCurrencyFormat.h"
#include "CktDateUtilities.h"
#include "CktDisplayTimeText.h"
#include "CktIntegerFormat.h"
#include "CktMaskedFieldFormat.h"
#include "CktPercentageFormat.h"
#include "CktStringConversionUtilities.h"
#include "EktAttributeDataValueFormat.h"
#include "EktBusinessDataType.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktAttributeBoxDataContainerDefinition, CktBusinessDataContainerDefinition)

namespace {

// Folds a missing attribute and an attribute without a value into one null result, so callers need
// a single test before falling back.
CktAttributeValue* AttributeBoxValueOf(CktAttribute* attribute)
{
    return attribute != nullptr ? attribute->FindAttributeValue() : nullptr;
}

// The stored bits of an unsigned file field read as the signed 32-bit value they hold.
int32_t AttributeBoxSigned(uint32_t bits)
{
    return static_cast<int32_t>(bits);
}

}  // namespace

CktAttributeBoxDataContainerDefinition::CktAttributeBoxDataContainerDefinition()
    : CktBusinessDataContainerDefinition(kBusinessDataTypeCustomProperties)
{
    m_framed = false;
    m_refreshable = true;
}

CktAttributeBoxDataContainerDefinition::~CktAttributeBoxDataContainerDefinition() = default;

void CktAttributeBoxDataContainerDefinition::SetRootGroupDefinition(std::unique_ptr<CktAttributeGroupDefinition> root)
{
    // The previous root, if there was one, is destroyed by this assignment, so pointers into it
    // must not be used afterwards.
    m_pRootGroup = std::move(root);
}

// ---- Values: the attribute's, then the definition's, then the built-in default

int32_t CktAttributeBoxDataContainerDefinition::GetFormat(CktAttribute* attribute, const CktAttributeDefinition* definition)
{
    // A value object may exist while its format field is null; such a field counts as unset, and
    // the search goes on to the definition. The other value getters follow the same pattern, field
    // by field, so one attribute can take its format from the definition and its number from
    // itself.
    if (CktAttributeValue* value = AttributeBoxValueOf(attribute); value != nullptr && !value->m_format.IsNull())
        return value->m_format.GetValue();
    if (definition != nullptr && definition->m_format)
        return *definition->m_format;
    return kAttributeDataValueFormatText;
}

CString CktAttributeBoxDataContainerDefinition::GetText(CktAttribute* attribute, const CktAttributeDefinition* definition)
{
    // Only a null field falls through: a stored empty text is a value and hides the definition's
    // default.
    if (CktAttributeValue* value = AttributeBoxValueOf(attribute); value != nullptr && !value->m_text.IsNull())
        return value->m_text.GetValue();
    if (definition != nullptr && definition->m_text)
        return *definition->m_text;
    return CString();
}

double CktAttributeBoxDataContainerDefinition::GetNumber(CktAttribute* attribute, const CktAttributeDefinition* definition)
{
    // A stored 0 counts as set, so it wins over a definition's default of, say, 5.
    if (CktAttributeValue* value = AttributeBoxValueOf(attribute); value != nullptr && !value->m_number.IsNull())
        return value->m_number.GetValue();
    if (definition != nullptr && definition->m_number)
        return *definition->m_number;
    return 0.0;
}

uint32_t CktAttributeBoxDataContainerDefinition::GetColor(CktAttribute* attribute, const CktAttributeDefinition* definition)
{
    if (CktAttributeValue* value = AttributeBoxValueOf(attribute); value != nullptr && !value->m_color.IsNull())
        return value->m_color.GetValue();
    if (definition != nullptr && definition->m_color)
        return *definition->m_color;
    return 0;
}

CTime CktAttributeBoxDataContainerDefinition::GetDateTime(CktAttribute* attribute, const CktAttributeDefinition* definition)
{
    if (CktAttributeValue* value = AttributeBoxValueOf(attribute); value != nullptr && !value->m_dateTime.IsNull())
        return value->m_dateTime.GetValue();
    if (definition != nullptr && definition->m_dateTime)
        return *definition->m_dateTime;
    // The result of this fallback changes from call to call. The date and time texts below test
    // for a stored value first, so they never show it.
    return CTime::GetCurrentTime();
}

int32_t CktAttributeBoxDataContainerDefinition::GetInteger(CktAttribute* attribute, const CktAttributeDefinition* definition)
{
    // The attribute's field holds unsigned bits and needs the conversion, whereas the definition's
    // integer is returned as it is.
    if (CktAttributeValue* value = AttributeBoxValueOf(attribute); value != nullptr && !value->m_integer.IsNull())
        return AttributeBoxSigned(value->m_integer.GetValue());
    if (definition != nullptr && definition->m_integer)
        return *definition->m_integer;
    return 0;
}

// ---- Format parameters: the definition's, then the attribute's format child, then the default

int32_t CktAttributeBoxDataContainerDefinition::GetMinInteger(CktAttribute* attribute, const CktAttributeDefinition* definition)
{
    // The order is the reverse of the value getters: a limit in the definition overrides the one
    // stored with the attribute. With 1 in the definition and 5 in the attribute's format child,
    // the result is 1.
    if (definition != nullptr && definition->m_minInteger)
        return *definition->m_minInteger;
    CktAttributeValue* value = AttributeBoxValueOf(attribute);
    if (CktIntegerFormat* format = value != nullptr ? value->FindIntegerFormat() : nullptr; format != nullptr && !format->m_minInt.IsNull())
        return AttributeBoxSigned(format->m_minInt.GetValue());
    return 0;
}

int32_t CktAttributeBoxDataContainerDefinition::GetMaxInteger(CktAttribute* attribute, const CktAttributeDefinition* definition)
{
    if (definition != nullptr && definition->m_maxInteger)
        return *definition->m_maxInteger;
    CktAttributeValue* value = AttributeBoxValueOf(attribute);
    if (CktIntegerFormat* format = value != nullptr ? value->FindIntegerFormat() : nullptr; format != nullptr && !format->m_maxInt.IsNull())
        return AttributeBoxSigned(format->m_maxInt.GetValue());
    // The largest signed 32-bit value, so without a stored maximum GetIntegerText has no effective
    // upper limit.
    return 2147483647;
}

CString CktAttributeBoxDataContainerDefinition::GetMask(CktAttribute* attribute, const CktAttributeDefinition* definition)
{
    if (definition != nullptr && definition->m_mask)
        return *definition->m_mask;
    CktAttributeValue* value = AttributeBoxValueOf(attribute);
    if (CktMaskedFieldFormat* format = value != nullptr ? value->FindMaskedFieldFormat() : nullptr; format != nullptr && !format->m_mask.IsNull())
        return format->m_mask.GetValue();
    // An empty mask tells GetMaskedFieldText to return the text unformatted.
    return CString();
}

CString CktAttributeBoxDataContainerDefinition::GetLiteral(CktAttribute* attribute, const CktAttributeDefinition* definition)
{
    if (definition != nullptr && definition->m_literal)
        return *definition->m_literal;
    CktAttributeValue* value = AttributeBoxValueOf(attribute);
    if (CktMaskedFieldFormat* format = value != nullptr ? value->FindMaskedFieldFormat() : nullptr;
        format != nullptr && !format->m_literal.IsNull())
        return format->m_literal.GetValue();
    return CString();
}

int32_t CktAttributeBoxDataContainerDefinition::GetDecimalPlaces(CktAttribute* attribute, const CktAttributeDefinition* definition)
{
    if (definition != nullptr && definition->m_decimalPlaces)
        return *definition->m_decimalPlaces;
    if (CktAttributeValue* value = AttributeBoxValueOf(attribute)) {
        // Decimal places can be stored in the currency child or in the percentage child, so the
        // resolved format decides which one is read. An attribute shown as a percentage ignores
        // the places in its currency child, and formats other than these two take the default.
        const int32_t format = GetFormat(attribute, definition);
        if (format == kAttributeDataValueFormatCurrency) {
            if (CktCurrencyFormat* currency = value->FindCurrencyFormat(); currency != nullptr && !currency->m_decimalPlaces.IsNull())
                return AttributeBoxSigned(currency->m_decimalPlaces.GetValue());
        } else if (format == kAttributeDataValueFormatPercentage) {
            if (CktPercentageFormat* percentage = value->FindPercentageFormat();
                percentage != nullptr && !percentage->m_decimalPlaces.IsNull())
                return AttributeBoxSigned(percentage->m_decimalPlaces.GetValue());
        }
    }
    return 2;
}

CString CktAttributeBoxDataContainerDefinition::GetCurrencySymbol(CktAttribute* attribute, const CktAttributeDefinition* definition)
{
    if (definition != nullptr && definition->m_currencySymbol)
        return *definition->m_currencySymbol;
    CktAttributeValue* value = AttributeBoxValueOf(attribute);
    if (CktCurrencyFormat* format = value != nullptr ? value->FindCurrencyFormat() : nullptr;
        format != nullptr && !format->m_currencySymbol.IsNull())
        return format->m_currencySymbol.GetValue();
    return CString(u"$");
}

int32_t CktAttributeBoxDataContainerDefinition::GetPositiveCurrencyRepresentation(CktAttribute* attribute,
                                                                                  const CktAttributeDefinition* definition)
{
    if (definition != nullptr && definition->m_positiveCurrencyRepresentation)
        return *definition->m_positiveCurrencyRepresentation;
    CktAttributeValue* value = AttributeBoxValueOf(attribute);
    if (CktCurrencyFormat* format = value != nullptr ? value->FindCurrencyFormat() : nullptr;
        format != nullptr && !format->m_positiveCurrencyRepresentation.IsNull())
        return format->m_positiveCurrencyRepresentation.GetValue();
    // Representations are counted from 1 here; GetCurrencyText turns this default into layout 0.
    return 1;
}

int32_t CktAttributeBoxDataContainerDefinition::GetNegativeCurrencyRepresentation(CktAttribute* attribute,
                                                                                  const CktAttributeDefinition* definition)
{
    if (definition != nullptr && definition->m_negativeCurrencyRepresentation)
        return *definition->m_negativeCurrencyRepresentation;
    CktAttributeValue* value = AttributeBoxValueOf(attribute);
    if (CktCurrencyFormat* format = value != nullptr ? value->FindCurrencyFormat() : nullptr;
        format != nullptr && !format->m_negativeCurrencyRepresentation.IsNull())
        return format->m_negativeCurrencyRepresentation.GetValue();
    // Also counted from 1, so GetCurrencyText passes this default on as layout 1.
    return 2;
}

// ---- Display texts

CString CktAttributeBoxDataContainerDefinition::GetCurrencyText(CktAttribute* attribute, const CktAttributeDefinition* definition)
{
    CktAttributeValue* value = AttributeBoxValueOf(attribute);
    // Tests the attribute's own number, so a number given only by the definition produces no text.
    // This keeps an unset amount distinct from a stored 0, which is formatted.
    if (value == nullptr || value->m_number.IsNull())
        return CString();
    // The utility numbers the layouts from 0; a value outside the list takes the first.
    const auto zeroBased = [](int32_t representation, int32_t count) {
        // With a count of 4, representation 1 gives 0 and 4 gives 3, while 0 and 5 are out of
        // range and both give 0. The range test comes before the subtraction, so the result is
        // never negative or beyond the last layout.
        return representation >= 1 && representation <= count ? representation - 1 : 0;
    };
    // The formatter takes the number as a string, hence the conversion first. The counts 4 and 16
    // are the numbers of positive and negative layouts accepted, and must match what the formatter
    // supports.
    return CktStringConversionUtilities::DoubleStringToFormattedCurrency(
        CktStringConversionUtilities::DoubleToString(value->m_number.GetValue()), GetCurrencySymbol(attribute, definition),
        GetDecimalPlaces(attribute, definition), zeroBased(GetPositiveCurrencyRepresentation(attribute, definition), 4),
        zeroBased(GetNegativeCurrencyRepresentation(attribute, definition), 16), CktStringConversionUtilities::kNegativeNumberParentheses);
}

CString CktAttributeBoxDataContainerDefinition::GetPercentageText(CktAttribute* attribute, const CktAttributeDefinition* definition)
{
    CktAttributeValue* value = AttributeBoxValueOf(attribute);
    if (value == nullptr || value->m_number.IsNull())
        return CString();
    // The stored number is passed on without scaling; any conversion to a percentage is left to
    // the utility.
    return CktStringConversionUtilities::DoubleStringToFormattedPercentage(
        CktStringConversionUtilities::DoubleToString(value->m_number.GetValue()), GetDecimalPlaces(attribute, definition));
}

CString CktAttributeBoxDataContainerDefinition::GetColorText(CktAttribute* attribute, const CktAttributeDefinition* definition)
{
    // Six hex digits, red, green, blue, each byte with its leading zero.
    const uint32_t color = GetColor(attribute, definition);
    CString text;
    // Only the low 24 bits are used; the top byte is masked away. A color of 0x00FF800A gives
    // "ff800a", and an unset color, which resolves to 0, gives "000000" rather than an empty text.
    text.Format(CString(u"%02x%02x%02x"), unsigned((color >> 16) & 0xFF), unsigned((color >> 8) & 0xFF), unsigned(color & 0xFF));
    return text;
}

CString CktAttributeBoxDataContainerDefinition::GetDateText(CktAttribute* attribute, const CktAttributeDefinition* definition)
{
    CktAttributeValue* value = AttributeBoxValueOf(attribute);
    if (value == nullptr || value->m_dateTime.IsNull())
        return CString();
    // The test above guarantees a stored date, so GetDateTime returns the attribute's own value
    // here and neither the definition's nor the current time.
    return CktDateUtilities::ShortDateString(GetDateTime(attribute, definition));
}

CString CktAttributeBoxDataContainerDefinition::GetTimeText(CktAttribute* attribute, const CktAttributeDefinition* definition)
{
    CktAttributeValue* value = AttributeBoxValueOf(attribute);
    if (value == nullptr || value->m_dateTime.IsNull())
        return CString();
    return CktDisplayTimeText::ShortTime(GetDateTime(attribute, definition));
}

CString CktAttributeBoxDataContainerDefinition::GetDateAndTimeText(CktAttribute* attribute, const CktAttributeDefinition* definition)
{
    CktAttributeValue* value = AttributeBoxValueOf(attribute);
    if (value == nullptr || value->m_dateTime.IsNull())
        return CString();
    // Read once, so both halves of the text describe the same moment.
    const CTime time = GetDateTime(attribute, definition);
    return CktDateUtilities::ShortDateString(time) + CString(u" ") + CktDisplayTimeText::ShortTime(time);
}

CString CktAttributeBoxDataContainerDefinition::GetMaskedFieldText(CktAttribute* attribute, const CktAttributeDefinition* definition)
{
    const CString mask = GetMask(attribute, definition);
    const CString text = GetText(attribute, definition);
    // Without a mask there is no pattern to fill, and the literal is not consulted.
    if (mask.IsEmpty())
        return text;
    const CString literal = GetLiteral(attribute, definition);
    CString result;
    // The literal sets the length of the result, and one index runs through literal, text and mask
    // together, so the text must hold its characters at their literal positions. With literal
    // "__-__", mask "DD-DD" and text "12", the result is "12-00": the dash is copied, and the last
    // two places lie past the text but are marked D. With mask "DD-LL" they become spaces. Text
    // beyond the literal's length is left out.
    for (int i = 0; i < literal.GetLength(); ++i) {
        const char16_t c = literal[i];
        if (c != u'_')
            result += c;
        else if (i < text.GetLength())
            result += text[i];
        else if (i < mask.GetLength() && mask[i] == u'D')
            result += u'0';
        else
            result += u' ';
    }
    return result;
}

CString CktAttributeBoxDataContainerDefinition::GetIntegerText(CktAttribute* attribute, const CktAttributeDefinition* definition)
{
    CktAttributeValue* value = AttributeBoxValueOf(attribute);
    if (value == nullptr || value->m_integer.IsNull())
        return CString();
    // The limits affect only the shown text; the stored integer stays as it is. With limits 1 and
    // 10, a stored 15 shows as "10" and a stored -3 as "1".
    int32_t integer = GetInteger(attribute, definition);
    const int32_t low = GetMinInteger(attribute, definition);
    const int32_t high = GetMaxInteger(attribute, definition);
    // A minimum above the maximum (the largest unsigned maximum reads as -1) limits nothing.
    if (low <= high)
        integer = std::clamp(integer, low, high);
    CString text;
    text.Format(CString(u"%d"), int(integer));
    return text;
}

CString CktAttributeBoxDataContainerDefinition::GetMultiLineText(CktAttribute* attribute, const CktAttributeDefinition* definition)
{
    CString text = GetText(attribute, definition);
    // Cutting at each stop in turn leaves the text before whichever comes first, so only the first
    // line is shown. "ab\r\ncd" becomes "ab" at the first pass, and the second finds nothing left
    // to cut. A text that starts with a line break gives an empty result.
    for (const char16_t stop : {u'\r', u'\n'}) {
        const int at = text.Find(CString(stop));
        if (at >= 0)
            text = text.Left(unsigned(at));
    }
    return text;
}

CString CktAttributeBoxDataContainerDefinition::GetBooleanText(CktAttribute* attribute, const CktAttributeDefinition*)
{
    CktAttributeValue* value = AttributeBoxValueOf(attribute);
    // An unset value gives an empty text, not the text for false. The definition is not consulted,
    // so its default integer does not show either.
    if (value == nullptr || value->m_integer.IsNull())
        return CString();
    // Any stored value other than 0 counts as true.
    return CString::StringFromResource(value->m_integer.GetValue() != 0 ? CFSTR("IDS_ATTRIBUTE_BOX_BOOLEAN_TRUE")
                                                                        : CFSTR("IDS_ATTRIBUTE_BOX_BOOLEAN_FALSE"));
}

CString CktAttributeBoxDataContainerDefinition::GetRealText(CktAttribute* attribute, const CktAttributeDefinition*)
{
    CktAttributeValue* value = AttributeBoxValueOf(attribute);
    if (value == nullptr || value->m_number.IsNull())
        return CString();
    // Uses the plain conversion, without the decimal places that apply to currency and percentage.
    return CktStringConversionUtilities::DoubleToString(value->m_number.GetValue());
}

CString CktAttributeBoxDataContainerDefinition::GetDisplayText(CktAttribute* attribute, const CktAttributeDefinition* definition)
{
    // The format is resolved first and may come from the definition even when the value comes from
    // the attribute. Text, color, masked and multi-line formats can then show a definition's
    // default, while currency, percentage, date, time, integer, boolean and real formats stay
    // empty until the attribute has its own value.
    switch (GetFormat(attribute, definition)) {
    case kAttributeDataValueFormatCurrency:
        return GetCurrencyText(attribute, definition);
    case kAttributeDataValueFormatPercentage:
        return GetPercentageText(attribute, definition);
    // These four formats have no layout of their own and show the resolved text unchanged.
    case kAttributeDataValueFormatText:
    case kAttributeDataValueFormatList:
    case kAttributeDataValueFormatFileLink:
    case kAttributeDataValueFormatCustom:
        return GetText(attribute, definition);
    case kAttributeDataValueFormatColor:
        return GetColorText(attribute, definition);
    case kAttributeDataValueFormatDate:
        return GetDateText(attribute, definition);
    case kAttributeDataValueFormatTime:
        return GetTimeText(attribute, definition);
    case kAttributeDataValueFormatDateAndTime:
        return GetDateAndTimeText(attribute, definition);
    case kAttributeDataValueFormatMaskedField:
        return GetMaskedFieldText(attribute, definition);
    case kAttributeDataValueFormatInteger:
        return GetIntegerText(attribute, definition);
    case kAttributeDataValueFormatMultiLineText:
        return GetMultiLineText(attribute, definition);
    case kAttributeDataValueFormatBoolean:
        return GetBooleanText(attribute, definition);
    case kAttributeDataValueFormatReal:
        return GetRealText(attribute, definition);
    default:
        // A format number outside the list, for example one read from a file, shows nothing.
        return CString();
    }
}
