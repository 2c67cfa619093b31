/*
 * Converts between stored millimetres and the text of a length field. Going out, a value is
 * multiplied by the display unit's factor, formatted, and placed in that unit's first suffix
 * pattern once units have been set. Coming in, the text is tried against the patterns of the units
 * in turn, then as a bare number in the display unit, and the result is divided by the matching
 * factor and clamped. SetUnits affects both directions, as it decides the factor, the number
 * format and the fallback unit.
 */
#include "OktMeasurementFormatter.h"

#include "OktFormatterNumbers.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>

namespace OktMeasurementFormatterDetail {

// Everything before and after the number of a suffix pattern.
struct Affixes {
    CString prefix;
    CString suffix;
};

// A pattern without the placeholder counts wholly as suffix; "%@ cm" gives an empty prefix and "
// cm".
Affixes SplitPattern(const CString& pattern)
{
    const int at = pattern.Find(CString(u"%@"));
    if (at < 0)
        return {CString(), pattern};
    return {pattern.Left(static_cast<unsigned>(at)), pattern.Mid(static_cast<unsigned>(at + 2))};
}

bool StartsWithNoCase(const CString& text, const CString& start)
{
    return start.GetLength() <= text.GetLength() && text.Left(static_cast<unsigned>(start.GetLength())).CompareNoCase(start) == 0;
}

bool EndsWithNoCase(const CString& text, const CString& end)
{
    return end.GetLength() <= text.GetLength() && text.Right(static_cast<unsigned>(end.GetLength())).CompareNoCase(end) == 0;
}

// The number of a text in one suffix pattern, spaces between number and unit allowed.
bool ReadInPattern(const CString& text, const CString& pattern, const CString& numberFormat, double& value)
{
    Affixes affixes = SplitPattern(pattern);
    affixes.prefix.TrimRight();
    affixes.suffix.TrimLeft();
    // A pattern with no unit text would match a bare number and claim it for its own unit, before
    // the caller could fall back to the display unit.
    if (affixes.prefix.IsEmpty() && affixes.suffix.IsEmpty())
        return false;
    if (!StartsWithNoCase(text, affixes.prefix) || !EndsWithNoCase(text, affixes.suffix))
        return false;
    // Zero or less means that the affixes leave no room for a number, as with "cm" alone. "2.5 cm"
    // leaves 6 - 0 - 2 = 4 characters, trimmed to "2.5".
    const int length = text.GetLength() - affixes.prefix.GetLength() - affixes.suffix.GetLength();
    if (length <= 0)
        return false;
    CString number = text.Mid(static_cast<unsigned>(affixes.prefix.GetLength()), static_cast<unsigned>(length));
    number.Trim();
    return OktFormatterNumbers::Read(number, numberFormat, value);
}

}  // namespace OktMeasurementFormatterDetail

void OktMeasurementFormatter::AwakeFromNib()
{
    SetUnits(kInches);
}

void OktMeasurementFormatter::SetUnits(int32_t units)
{
    if (units < 0 || units >= kUnitCount)
        return;
    // Setting the unit already in use still matters on a new formatter, because it turns the
    // suffix on.
    m_units = units;
    m_suffixShown = true;
}

float OktMeasurementFormatter::GetIncrement() const
{
    // 0.254 mm is 0.01 inch; 0.1 mm is also 0.01 centimetre, so the two metric units share a step.
    return m_units == kInches ? 0.254f : 0.1f;
}

float OktMeasurementFormatter::GetFactor(int32_t units)
{
    switch (units) {
    case kCentimetres:
        return 0.1f;
    case kInches:
        return 0.0393700786f;
    default:
        return 1.0f;
    }
}

CString OktMeasurementFormatter::GetNumberFormat(int32_t units)
{
    return CString(units == kMillimetres ? u"#,##0.0" : u"#,##0.00");
}

const std::vector<CString>& OktMeasurementFormatter::GetSuffixPatterns(int32_t units)
{
    // Loaded at the first call and kept for the rest of the run. The rows follow the order of the
    // unit constants, which index them.
    static const std::vector<CString> patterns[kUnitCount] = {
        {CString::StringFromResource(CFSTR("IDS_FORMAT_MILLIMETERS"))},
        {CString::StringFromResource(CFSTR("IDS_FORMAT_CENTIMETERS"))},
        {CString::StringFromResource(CFSTR("IDS_FORMAT_INCHES")), CString::StringFromResource(CFSTR("IDS_FORMAT_INCHES2"))},
    };
    return patterns[std::clamp<int32_t>(units, 0, kUnitCount - 1)];
}

float OktMeasurementFormatter::Clamp(float millimetres) const
{
    if (m_minimum && millimetres < *m_minimum)
        return *m_minimum;
    if (m_maximum && millimetres > *m_maximum)
        return *m_maximum;
    return millimetres;
}

CString OktMeasurementFormatter::StringForValue(float millimetres) const
{
    const CString number = EditingStringForValue(millimetres);
    if (!m_suffixShown)
        return number;
    CString text = GetSuffixPatterns(m_units).front();
    text.Replace(CString(u"%@"), number);
    return text;
}

CString OktMeasurementFormatter::EditingStringForValue(float millimetres) const
{
    const float shown = millimetres * GetFactor(m_units);
    return OktFormatterNumbers::Format(shown, GetNumberFormat(m_units));
}

// The factor is display units per millimetre, so reading divides by it: 1 read as inches gives 1 /
// 0.0393700786, about 25.4 mm. The result is written only after a successful read.
bool OktMeasurementFormatter::GetValueForString(const CString& typed, float& millimetres) const
{
    namespace Detail = OktMeasurementFormatterDetail;
    CString text = typed;
    text.Trim();
    double read = 0;
    int32_t matched = -1;
    // The first pattern that fits and holds a readable number wins, whatever the display unit is.
    for (int32_t units = 0; units < kUnitCount && matched < 0; ++units)
        for (const CString& pattern : GetSuffixPatterns(units))
            if (Detail::ReadInPattern(text, pattern, GetNumberFormat(units), read)) {
                matched = units;
                break;
            }
    if (matched < 0) {
        if (!OktFormatterNumbers::Read(text, GetNumberFormat(m_units), read))
            return false;
        matched = m_units;
    }
    // A length typed in any unit stays within the field's bounds.
    millimetres = Clamp(static_cast<float>(read) / GetFactor(matched));
    return true;
}
