// A value that an inspector control shows or writes: nothing, one of the three placeholders
// (nothing selected, does not apply, several values), a flag, a number, a text, a packed colour,
// a date or a list of texts.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

enum class EktProxyMarker { kNoSelection, kNotApplicable, kMultipleValues };

struct OktProxyColor {
    // 0xAARRGGBB.
    uint32_t packed = 0;
    bool operator==(const OktProxyColor&) const = default;
};

struct OktProxyDate {
    // Seconds since the reference date, as CTime keeps them.
    double seconds = 0;
    bool operator==(const OktProxyDate&) const = default;
};

using OktProxyValue = std::variant<std::monostate, EktProxyMarker, bool, int32_t, float, std::string, OktProxyColor, OktProxyDate,
                                   std::vector<std::string>>;

namespace OktProxyValues {

bool IsNull(const OktProxyValue& value);
bool IsMarker(const OktProxyValue& value, EktProxyMarker marker);
bool IsAnyMarker(const OktProxyValue& value);
// A flag, an integer or a float.
bool IsNumber(const OktProxyValue& value);
// The number's integer value (a float truncated, a flag 0 or 1); 0 for anything else.
int32_t IntValue(const OktProxyValue& value);
float FloatValue(const OktProxyValue& value);
// Equal numbers are equal whatever their kind, as the controls write integers and floats alike.
bool Equal(const OktProxyValue& a, const OktProxyValue& b);
// For tests and the debug output: "<no selection>", "<n/a>", "<multiple>", "null", "YES", "12",
// "1.5", "\"text\"", "#AARRGGBB", "@seconds", "[a,b]".
std::string Describe(const OktProxyValue& value);

}  // namespace OktProxyValues
