// The spell checker of the desktop (Enchant): the first misspelled word of a text and the
// guesses for a word. Positions and lengths count UTF-16 units, as the program's strings do.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class TlSpellChecker {
public:
    // The dictionary of the language ("en_US"); empty: the user's language, else English.
    explicit TlSpellChecker(const std::string& language = std::string());
    // With exact set, only a dictionary of the language ("en-us", "en_US" or "en", which takes
    // any English dictionary, American first); none when it is not installed.
    TlSpellChecker(const std::string& language, bool exact);
    ~TlSpellChecker();
    TlSpellChecker(const TlSpellChecker&) = delete;
    TlSpellChecker& operator=(const TlSpellChecker&) = delete;

    // The languages of the installed dictionaries ("de_DE", "en_US"), sorted, each once.
    static std::vector<std::string> InstalledLanguages();

    // A dictionary was found.
    bool IsAvailable() const { return m_dictionary != nullptr; }
    // From the start of the text; false when every word is known or there is no dictionary.
    // A word is letters, marks and apostrophes between letters; hyphens and other punctuation
    // part words. Words with digits, and words with letters of another script than the
    // dictionary's (Chinese or Russian in an English map), are not checked.
    bool FindFirstMisspelled(const std::u16string& text, int32_t& location, int32_t& length) const;
    // The same from a position, taken as the start of a word.
    bool FindMisspelled(const std::u16string& text, int32_t start, int32_t& location, int32_t& length) const;
    // The dictionary's language ("en_US"); empty without one.
    std::string GetLanguage() const { return m_language; }
    std::vector<std::u16string> Guesses(const std::u16string& word) const;

private:
    void Open(const std::vector<std::string>& tags);
    void OpenExactly(const std::string& language);
    bool IsKnown(const std::u16string& word) const;

    struct str_enchant_broker* m_broker = nullptr;
    struct str_enchant_dict* m_dictionary = nullptr;
    std::string m_language;
    // The answers for the words checked since the main loop was last idle.
    mutable std::unordered_map<std::u16string, bool> m_known;
    mutable unsigned int m_forgetKnown = 0;
};
