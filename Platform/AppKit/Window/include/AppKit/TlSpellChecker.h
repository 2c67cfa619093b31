// The spell checker of the desktop (Enchant): the first misspelled word of a text and the
// guesses for a word. Positions and lengths count UTF-16 units, as the program's strings do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TlSpellChecker {
public:
    // The dictionary of the language ("en_US"); empty: the user's language, else English.
    explicit TlSpellChecker(const std::string& language = std::string());
    ~TlSpellChecker();
    TlSpellChecker(const TlSpellChecker&) = delete;
    TlSpellChecker& operator=(const TlSpellChecker&) = delete;

    // A dictionary was found.
    bool IsAvailable() const { return m_dictionary != nullptr; }
    // From the start of the text; false when every word is known or there is no dictionary.
    bool FindFirstMisspelled(const std::u16string& text, int32_t& location, int32_t& length) const;
    std::vector<std::u16string> Guesses(const std::u16string& word) const;

private:
    bool IsKnown(const std::u16string& word) const;

    struct str_enchant_broker* m_broker = nullptr;
    struct str_enchant_dict* m_dictionary = nullptr;
};
