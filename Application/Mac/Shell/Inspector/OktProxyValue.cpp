/*
 * Tests, converts, compares and prints the kinds a value can hold. The number readers build on
 * each other: Equal asks IsNumber and then compares through FloatValue, which leaves flags and
 * integers to IntValue. Since both readers answer 0 for what is no number, a caller that must tell
 * 0 from a text or a placeholder asks IsNumber first.
 */
#include "OktProxyValue.h"

#include <cstdio>

namespace OktProxyValues {

bool IsNull(const OktProxyValue& value)
{
    return std::holds_alternative<std::monostate>(value);
}

bool IsMarker(const OktProxyValue& value, EktProxyMarker marker)
{
    const auto* held = std::get_if<EktProxyMarker>(&value);
    return held != nullptr && *held == marker;
}

bool IsAnyMarker(const OktProxyValue& value)
{
    return std::holds_alternative<EktProxyMarker>(value);
}

bool IsNumber(const OktProxyValue& value)
{
    return std::holds_alternative<bool>(value) || std::holds_alternative<int32_t>(value) || std::holds_alternative<float>(value);
}

int32_t IntValue(const OktProxyValue& value)
{
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? 1 : 0;
    if (const auto* number = std::get_if<int32_t>(&value))
        return *number;
    // Truncates towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (const auto* number = std::get_if<float>(&value))
        return static_cast<int32_t>(*number);
    return 0;
}

float FloatValue(const OktProxyValue& value)
{
    if (const auto* number = std::get_if<float>(&value))
        return *number;
    return static_cast<float>(IntValue(value));
}

bool Equal(const OktProxyValue& a, const OktProxyValue& b)
{
    // Only for two different kinds, so 1, 1.0 and YES are equal; two integers compare below as
    // integers and lose no digits to float.
    if (IsNumber(a) && IsNumber(b) && a.index() != b.index())
        return FloatValue(a) == FloatValue(b);
    return a == b;
}

std::string Describe(const OktProxyValue& value)
{
    char buffer[64];
    // The cases follow the order of the alternatives in OktProxyValue, so a kind inserted there
    // shifts the numbers here.
    switch (value.index()) {
    case 0:
        return "null";
    case 1:
        switch (std::get<EktProxyMarker>(value)) {
        case EktProxyMarker::kNoSelection:
            return "<no selection>";
        case EktProxyMarker::kNotApplicable:
            return "<n/a>";
        case EktProxyMarker::kMultipleValues:
            return "<multiple>";
        }
        return "?";
    case 2:
        return std::get<bool>(value) ? "YES" : "NO";
    case 3:
        return std::to_string(std::get<int32_t>(value));
    case 4:
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(std::get<float>(value)));
        return buffer;
    case 5:
        return "\"" + std::get<std::string>(value) + "\"";
    case 6:
        std::snprintf(buffer, sizeof buffer, "#%08X", static_cast<unsigned>(std::get<OktProxyColor>(value).packed));
        return buffer;
    case 7:
        // Rounds to whole seconds: 99.6 gives @100.
        std::snprintf(buffer, sizeof buffer, "@%.0f", std::get<OktProxyDate>(value).seconds);
        return buffer;
    default: {
        std::string text = "[";
        for (const std::string& item : std::get<std::vector<std::string>>(value))
            text += (text.size() > 1 ? "," : "") + item;
        return text + "]";
    }
    }
}

}  // namespace OktProxyValues
