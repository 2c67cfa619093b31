// Misspelling marks in topic text: the misspelled words of a text property, the private
// underline style that marks them in the text drawn, and its removal before the text is edited.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class CktTextProperty;
class TlAttributedString;

class CktSpellingUtilities {
public:
    // The underline style of a misspelled word; never written to a document.
    static constexpr int kMisspelledUnderline = 99;

    // (start, length) of each misspelled word, in order; words starting in an ignore-spelling
    // range and words of a web or mail address are left out. Nothing when the language has no
    // dictionary.
    static std::vector<std::pair<int32_t, int32_t>> FindMisspelledWords(CktTextProperty* text, uint16_t language);
    // Puts the mark over each misspelled word of the text in the string made from it.
    static void MarkMisspelledWords(TlAttributedString& string, CktTextProperty* text, uint16_t language);
    // A copy without the marks; other underlines stay.
    static TlAttributedString RemoveSpellingUnderlines(const TlAttributedString& string);
};
