// The items of the window's zoom pop-up: ten zoom factors, then "Whole Map" and "Fit
// Selection".
#pragma once

#include <string>

class ZoomComboBoxDataSource {
public:
    enum : int { kWholeMapItem = 10, kFitSelectionItem = 11 };

    static int NumberOfItems() { return 12; }
    // The factor of items 0 to 9 (0.33 for 33 %); 0 for any other index.
    static float FactorAt(int index);
    // What the item shows: "33%", or the text of the last two; empty for any other index.
    static std::string TitleAt(int index);
    // A typed zoom: a whole or decimal percentage, with or without "%" and spaces; false for
    // anything else. The factor is not clamped.
    static bool ParsePercentage(const std::string& text, float& factor);
};
