/*
 * Finds misspelled words in UTF-16 text and suggests replacements, using Enchant dictionaries. A
 * constructor gathers candidate language tags and Open takes the first that has a dictionary; its
 * tag also decides which script counts as checkable. FindMisspelled cuts the text into words,
 * skips those the dictionary cannot judge and asks IsKnown about the rest, which remembers answers
 * until the main loop is idle. Text is turned into UTF-8 for Enchant and suggestions back into
 * UTF-16. Without a dictionary nothing is reported as misspelled and there are no guesses.
 */
#include "AppKit/TlSpellChecker.h"

#include <enchant.h>
#include <glib.h>

#include <algorithm>
#include <clocale>
#include <cstring>

namespace TlSpellCheckerDetail {

std::string ToUtf8(const std::u16string& text)
{
    gchar* utf8 = g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(text.data()), static_cast<glong>(text.size()), nullptr,
                                  nullptr, nullptr);
    // Text that is not valid UTF-16, such as half a surrogate pair, converts to null and becomes
    // an empty string.
    std::string result = utf8 != nullptr ? utf8 : "";
    g_free(utf8);
    return result;
}

std::u16string ToUtf16(const char* text, ssize_t length)
{
    // A length of -1 means that the text is null-terminated.
    gunichar2* utf16 = g_utf8_to_utf16(text, length, nullptr, nullptr, nullptr);
    std::u16string result = utf16 != nullptr ? std::u16string(reinterpret_cast<const char16_t*>(utf16)) : std::u16string();
    g_free(utf16);
    return result;
}

// The character at the index and how many UTF-16 units it takes.
gunichar CharacterAt(const std::u16string& text, size_t index, size_t& width)
{
    const char16_t unit = text[index];
    // A high surrogate followed by a low one is joined: 0xD83D 0xDE00 gives 0x10000 + 0xF400 +
    // 0x200 = 0x1F600. A surrogate without its partner is returned as it is, with width 1.
    if (unit >= 0xD800 && unit <= 0xDBFF && index + 1 < text.size() && text[index + 1] >= 0xDC00 && text[index + 1] <= 0xDFFF) {
        width = 2;
        return 0x10000 + ((static_cast<gunichar>(unit) - 0xD800) << 10) + (static_cast<gunichar>(text[index + 1]) - 0xDC00);
    }
    width = 1;
    return unit;
}

// Letters, marks and digits make words; digits keep a word from being checked.
bool IsWordCharacterAt(const std::u16string& text, size_t index, size_t& width)
{
    const gunichar character = CharacterAt(text, index, width);
    return g_unichar_isalpha(character) || g_unichar_ismark(character) || g_unichar_isdigit(character);
}

bool IsApostrophe(char16_t unit)
{
    // 0x2019 is the curly apostrophe of typeset text.
    return unit == u'\'' || unit == 0x2019;
}

// The script a dictionary's words are written in.
GUnicodeScript ScriptOfLanguage(const std::string& language)
{
    // "en_US" and "en-us" both give "en"; without a separator the whole tag is the code.
    const std::string code = language.substr(0, language.find_first_of("_-"));
    static const struct {
        const char* code;
        GUnicodeScript script;
    } scripts[] = {
        {"ru", G_UNICODE_SCRIPT_CYRILLIC}, {"uk", G_UNICODE_SCRIPT_CYRILLIC}, {"be", G_UNICODE_SCRIPT_CYRILLIC},
        {"bg", G_UNICODE_SCRIPT_CYRILLIC}, {"sr", G_UNICODE_SCRIPT_CYRILLIC}, {"mk", G_UNICODE_SCRIPT_CYRILLIC},
        {"kk", G_UNICODE_SCRIPT_CYRILLIC}, {"mn", G_UNICODE_SCRIPT_CYRILLIC}, {"el", G_UNICODE_SCRIPT_GREEK},
        {"he", G_UNICODE_SCRIPT_HEBREW},   {"yi", G_UNICODE_SCRIPT_HEBREW},   {"ar", G_UNICODE_SCRIPT_ARABIC},
        {"fa", G_UNICODE_SCRIPT_ARABIC},   {"ur", G_UNICODE_SCRIPT_ARABIC},   {"hy", G_UNICODE_SCRIPT_ARMENIAN},
        {"ka", G_UNICODE_SCRIPT_GEORGIAN}, {"hi", G_UNICODE_SCRIPT_DEVANAGARI}, {"mr", G_UNICODE_SCRIPT_DEVANAGARI},
        {"ne", G_UNICODE_SCRIPT_DEVANAGARI},
    };
    for (const auto& entry : scripts)
        if (code == entry.code)
            return entry.script;
    // Any language not in the table is taken to be written in Latin letters.
    return G_UNICODE_SCRIPT_LATIN;
}

// A word that the dictionary cannot judge: one with digits, or with letters of another script
// than the dictionary's (a Russian name in an English map, Chinese that has no spaces to part it).
bool IsUncheckedWord(const std::u16string& word, GUnicodeScript script)
{
    size_t width = 1;
    for (size_t index = 0; index < word.size(); index += width) {
        const gunichar character = CharacterAt(word, index, width);
        if (g_unichar_isdigit(character))
            return true;
        const GUnicodeScript own = g_unichar_get_script(character);
        // Common covers characters such as the apostrophe, and inherited covers combining marks;
        // neither says anything about the script, so "don't" is still checked.
        if (own != script && own != G_UNICODE_SCRIPT_COMMON && own != G_UNICODE_SCRIPT_INHERITED)
            return true;
    }
    return false;
}

// "en-us" as Enchant names it: "en_US".
std::string EnchantTag(const std::string& language)
{
    std::string tag = language;
    const size_t dash = tag.find_first_of("-_");
    if (dash == std::string::npos)
        return tag;
    tag[dash] = '_';
    // Everything after the first separator is put in capitals, while the part before it keeps its
    // case.
    for (size_t index = dash + 1; index < tag.size(); ++index)
        tag[index] = static_cast<char>(g_ascii_toupper(tag[index]));
    return tag;
}

void CollectDictionaryTag(const char* const tag, const char* const, const char* const, const char* const, void* data)
{
    // Matches Enchant's callback signature; the provider's details are ignored, so a tag offered
    // by two providers is collected twice.
    static_cast<std::vector<std::string>*>(data)->push_back(tag);
}

}  // namespace TlSpellCheckerDetail

TlSpellChecker::TlSpellChecker(const std::string& language) : TlSpellChecker(language, false) {}

TlSpellChecker::TlSpellChecker(const std::string& language, bool exact)
{
    // An exact request never falls back to the locale or to English.
    if (exact) {
        OpenExactly(language);
        return;
    }
    // Candidates in order of preference: the requested language, the locale's, then American
    // English.
    std::vector<std::string> tags;
    if (!language.empty())
        tags.push_back(language);
    // Passing null asks for the current locale without changing it.
    const char* locale = std::setlocale(LC_MESSAGES, nullptr);
    if (locale != nullptr && std::strcmp(locale, "C") != 0 && std::strncmp(locale, "C.", 2) != 0 && std::strcmp(locale, "POSIX") != 0) {
        std::string tag = locale;
        // Cuts off encoding and variant: "de_DE.UTF-8" becomes "de_DE".
        tag = tag.substr(0, tag.find_first_of(".@"));
        tags.push_back(tag);
    }
    tags.push_back("en_US");
    Open(tags);
}

std::vector<std::string> TlSpellChecker::InstalledLanguages()
{
    std::vector<std::string> installed;
    EnchantBroker* broker = enchant_broker_init();
    if (broker == nullptr)
        return installed;
    enchant_broker_list_dicts(broker, TlSpellCheckerDetail::CollectDictionaryTag, &installed);
    enchant_broker_free(broker);
    // unique removes only neighbouring duplicates, so the tags are sorted first.
    std::sort(installed.begin(), installed.end());
    installed.erase(std::unique(installed.begin(), installed.end()), installed.end());
    return installed;
}

void TlSpellChecker::OpenExactly(const std::string& language)
{
    // The broker is made here because listing dictionaries needs it; Open then uses the same one.
    m_broker = enchant_broker_init();
    if (m_broker == nullptr || language.empty())
        return;
    const std::string tag = TlSpellCheckerDetail::EnchantTag(language);
    std::vector<std::string> tags = {tag};
    // A language without a region takes any dictionary of it, the United States' first.
    if (tag.find('_') == std::string::npos) {
        std::vector<std::string> installed;
        enchant_broker_list_dicts(m_broker, TlSpellCheckerDetail::CollectDictionaryTag, &installed);
        std::sort(installed.begin(), installed.end());
        // For "en" the order is "en", "en_US", then the installed regions by name. A second
        // "en_US" from that list does no harm, as Open stops at the first that opens.
        if (tag == "en")
            tags.push_back("en_US");
        for (const std::string& candidate : installed)
            if (candidate.rfind(tag + "_", 0) == 0)
                tags.push_back(candidate);
    }
    Open(tags);
}

void TlSpellChecker::Open(const std::vector<std::string>& tags)
{
    if (m_broker == nullptr)
        m_broker = enchant_broker_init();
    if (m_broker == nullptr)
        return;
    for (const std::string& tag : tags) {
        if (enchant_broker_dict_exists(m_broker, tag.c_str())) {
            m_dictionary = enchant_broker_request_dict(m_broker, tag.c_str());
            // A dictionary that exists may still fail to open, and then the next tag is tried.
            if (m_dictionary != nullptr) {
                m_language = tag;
                break;
            }
        }
    }
}

TlSpellChecker::~TlSpellChecker()
{
    // The pending idle call holds a pointer to this object, so it must be removed before the
    // object goes.
    if (m_forgetKnown != 0)
        g_source_remove(m_forgetKnown);
    // The dictionary belongs to the broker and has to be released first.
    if (m_dictionary != nullptr)
        enchant_broker_free_dict(m_broker, m_dictionary);
    if (m_broker != nullptr)
        enchant_broker_free(m_broker);
}

// Needs an open dictionary, which FindMisspelled checks before calling.
bool TlSpellChecker::IsKnown(const std::u16string& word) const
{
    // A frame of a map checks the same few words in topic after topic, and Enchant looks at the
    // personal word list's file for every word: a word's answer is kept until the main loop is
    // next idle, when the list is looked at again.
    const auto found = m_known.find(word);
    if (found != m_known.end())
        return found->second;
    const std::string utf8 = TlSpellCheckerDetail::ToUtf8(word);
    // Enchant answers 0 for a correct word. A word that could not be converted counts as known, so
    // that it is not marked.
    const bool known = utf8.empty() || enchant_dict_check(m_dictionary, utf8.c_str(), static_cast<ssize_t>(utf8.size())) == 0;
    // One idle call clears the whole cache, so another is added only when none is waiting.
    if (m_forgetKnown == 0) {
        m_forgetKnown = g_idle_add(
            +[](gpointer data) -> gboolean {
                const auto* checker = static_cast<const TlSpellChecker*>(data);
                checker->m_known.clear();
                checker->m_forgetKnown = 0;
                return G_SOURCE_REMOVE;
            },
            const_cast<TlSpellChecker*>(this));
    }
    m_known.emplace(word, known);
    return known;
}

bool TlSpellChecker::FindFirstMisspelled(const std::u16string& text, int32_t& location, int32_t& length) const
{
    return FindMisspelled(text, 0, location, length);
}

bool TlSpellChecker::FindMisspelled(const std::u16string& text, int32_t start, int32_t& location, int32_t& length) const
{
    if (m_dictionary == nullptr || start < 0)
        return false;
    const GUnicodeScript script = TlSpellCheckerDetail::ScriptOfLanguage(m_language);
    // Word characters make a word, and so does an apostrophe between them ("don't").
    size_t index = static_cast<size_t>(start);
    size_t width = 1;
    while (index < text.size()) {
        if (!TlSpellCheckerDetail::IsWordCharacterAt(text, index, width)) {
            index += width;
            continue;
        }
        size_t end = index;
        while (end < text.size()) {
            if (TlSpellCheckerDetail::IsWordCharacterAt(text, end, width)) {
                end += width;
                continue;
            }
            size_t next = 1;
            // An apostrophe belongs to the word only if a word character follows, so the closing
            // one in "dogs'" stays outside.
            if (TlSpellCheckerDetail::IsApostrophe(text[end]) && end + 1 < text.size()
                && TlSpellCheckerDetail::IsWordCharacterAt(text, end + 1, next)) {
                end += 1;
                continue;
            }
            break;
        }
        // A copy, so the apostrophes can be replaced for the lookup without changing the caller's
        // text.
        std::u16string word = text.substr(index, end - index);
        if (!TlSpellCheckerDetail::IsUncheckedWord(word, script)) {
            // The dictionary knows the typewriter apostrophe.
            for (char16_t& unit : word)
                if (unit == 0x2019)
                    unit = u'\'';
            if (!IsKnown(word)) {
                location = static_cast<int32_t>(index);
                length = static_cast<int32_t>(end - index);
                return true;
            }
        }
        index = end;
    }
    return false;
}

std::vector<std::u16string> TlSpellChecker::Guesses(const std::u16string& word) const
{
    std::vector<std::u16string> guesses;
    if (m_dictionary == nullptr)
        return guesses;
    const std::string utf8 = TlSpellCheckerDetail::ToUtf8(word);
    size_t count = 0;
    char** suggestions = enchant_dict_suggest(m_dictionary, utf8.c_str(), static_cast<ssize_t>(utf8.size()), &count);
    // count starts at 0, so the loop is skipped if Enchant has no suggestions.
    for (size_t index = 0; index < count; ++index)
        guesses.push_back(TlSpellCheckerDetail::ToUtf16(suggestions[index], -1));
    // Enchant allocated the list, so it is given back through the dictionary it came from.
    if (suggestions != nullptr)
        enchant_dict_free_string_list(m_dictionary, suggestions);
    return guesses;
}
