/*
 * Supplies the zoom list's factors and titles, and reads typed percentages. Indexes 0 to 9 refer
 * to the table below; the two after them are commands without a factor.
 */
#include "ZoomComboBoxDataSource.h"

#include "CString.h"

#include <CoreFoundation/CFString.h>

#include <charconv>

namespace ZoomComboBoxDataSourceDetail {
// Must keep ten entries: kWholeMapItem is the bound FactorAt uses for indexing.
constexpr int kPercentages[] = {25, 33, 50, 67, 75, 100, 150, 200, 300, 400};
}  // namespace ZoomComboBoxDataSourceDetail

float ZoomComboBoxDataSource::FactorAt(int index)
{
    if (index < 0 || index >= kWholeMapItem)
        return 0.0f;
    return static_cast<float>(ZoomComboBoxDataSourceDetail::kPercentages[index]) / 100.0f;
}

std::string ZoomComboBoxDataSource::TitleAt(int index)
{
    if (index == kWholeMapItem)
        return CString::StringFromResource(CFSTR("IDS_ZOOM_WHOLE_MAP")).GetUTF8();
    if (index == kFitSelectionItem)
        return CString::StringFromResource(CFSTR("IDS_ZOOM_FIT_SELECTION")).GetUTF8();
    // With both commands answered above, an index that passes here lies in 0 to 9.
    if (index < 0 || index > kFitSelectionItem)
        return std::string();
    return std::to_string(ZoomComboBoxDataSourceDetail::kPercentages[index]) + "%";
}

// " 150 % " is trimmed to "150 %", loses the sign and then the space before it, and gives 1.5. On
// failure the factor is left untouched.
bool ZoomComboBoxDataSource::ParsePercentage(const std::string& text, float& factor)
{
    size_t begin = text.find_first_not_of(' ');
    size_t end = text.find_last_not_of(' ');
    if (begin == std::string::npos)
        return false;
    std::string number = text.substr(begin, end - begin + 1);
    if (!number.empty() && number.back() == '%')
        number.pop_back();
    while (!number.empty() && number.back() == ' ')
        number.pop_back();
    double percent = 0.0;
    // The whole text must be used up, so "12,5" fails at the comma; from_chars ignores the locale.
    // Writing the test as !(percent > 0.0) also turns away NaN, and the upper bound turns away
    // infinity.
    const auto [rest, error] = std::from_chars(number.data(), number.data() + number.size(), percent);
    if (number.empty() || error != std::errc() || rest != number.data() + number.size() || !(percent > 0.0) || percent > 1e6)
        return false;
    factor = static_cast<float>(percent / 100.0);
    return true;
}
