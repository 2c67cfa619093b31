// Lengths stored in millimetres shown in millimetres, centimetres or inches with the unit's
// suffix, in the user's locale. A typed length is read in the unit it names (any of the three)
// or, without a unit, in the display unit; either way it is kept within the bounds.
#pragma once

#include "CString.h"

#include <cstdint>
#include <optional>
#include <vector>

class OktMeasurementFormatter {
public:
    enum : int32_t { kMillimetres = 0, kCentimetres = 1, kInches = 2, kUnitCount = 3 };

    // Millimetres, with no suffix until units are set.
    OktMeasurementFormatter() = default;

    // As a formatter placed in a window: inches.
    void AwakeFromNib();
    // 0 to 2; any other value changes nothing.
    void SetUnits(int32_t units);
    int32_t GetUnits() const { return m_units; }
    // One step of the display unit's last shown decimal, in millimetres.
    float GetIncrement() const;
    // Display number per millimetre.
    static float GetFactor(int32_t units);
    // The number pattern of a unit ("#,##0.0").
    static CString GetNumberFormat(int32_t units);
    // The unit's suffix patterns, each with one "%@" for the number; the first is shown.
    static const std::vector<CString>& GetSuffixPatterns(int32_t units);

    void SetMinimum(std::optional<float> millimetres) { m_minimum = millimetres; }
    void SetMaximum(std::optional<float> millimetres) { m_maximum = millimetres; }
    std::optional<float> GetMinimum() const { return m_minimum; }
    std::optional<float> GetMaximum() const { return m_maximum; }
    float Clamp(float millimetres) const;

    // With the unit's suffix once units are set.
    CString StringForValue(float millimetres) const;
    // The number alone, for editing.
    CString EditingStringForValue(float millimetres) const;
    // False (value untouched) when the text is no length.
    bool GetValueForString(const CString& text, float& millimetres) const;

private:
    int32_t m_units = kMillimetres;
    bool m_suffixShown = false;
    std::optional<float> m_minimum;
    std::optional<float> m_maximum;
};
