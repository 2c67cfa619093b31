#include "AppKit/TlSpellChecker.h"

#include <enchant.h>
#include <glib.h>

#include <clocale>
#include <cstring>

namespace TlSpellCheckerDetail {

std::string ToUtf8(const std::u16string& text)
{
    gchar* utf8 = g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(text.data()), static_cast<glong>(text.size()), nullptr,
                                  nullptr, nullptr);
    std::string result = utf8 != nullptr ? utf8 : "";
    g_free(utf8);
    return result;
}

std::u16string ToUtf16(const char* text, ssize_t length)
{
    gunichar2* utf16 = g_utf8_to_utf16(text, length, nullptr, nullptr, nullptr);
    std::u16string result = utf16 != nullptr ? std::u16string(reinterpret_cast<const char16_t*>(utf16)) : std::u16string();
    g_free(utf16);
    return result;
}

// The character at the index and how many UTF-16 units it takes.
gunichar CharacterAt(const std::u16string& text, size_t index, size_t& width)
{
    const char16_t unit = text[index];
    if (unit >= 0xD800 && unit <= 0xDBFF && index + 1 < text.size() && text[index + 1] >= 0xDC00 && text[index + 1] <= 0xDFFF) {
        width = 2;
        return 0x10000 + ((static_cast<gunichar>(unit) - 0xD800) << 10) + (static_cast<gunichar>(text[index + 1]) - 0xDC00);
    }
    width = 1;
    return unit;
}

bool IsLetterAt(const std::u16string& text, size_t index, size_t& width)
{
    return g_unichar_isalpha(CharacterAt(text, index, width));
}

}  // namespace TlSpellCheckerDetail

TlSpellChecker::TlSpellChecker(const std::string& language)
{
    m_broker = enchant_broker_init();
    if (m_broker == nullptr)
        return;
    std::vector<std::string> tags;
    if (!language.empty())
        tags.push_back(language);
    const char* locale = std::setlocale(LC_MESSAGES, nullptr);
    if (locale != nullptr && std::strcmp(locale, "C") != 0 && std::strncmp(locale, "C.", 2) != 0 && std::strcmp(locale, "POSIX") != 0) {
        std::string tag = locale;
        tag = tag.substr(0, tag.find_first_of(".@"));
        tags.push_back(tag);
    }
    tags.push_back("en_US");
    for (const std::string& tag : tags) {
        if (enchant_broker_dict_exists(m_broker, tag.c_str())) {
            m_dictionary = enchant_broker_request_dict(m_broker, tag.c_str());
            if (m_dictionary != nullptr)
                break;
        }
    }
}

TlSpellChecker::~TlSpellChecker()
{
    if (m_dictionary != nullptr)
        enchant_broker_free_dict(m_broker, m_dictionary);
    if (m_broker != nullptr)
        enchant_broker_free(m_broker);
}

bool TlSpellChecker::IsKnown(const std::u16string& word) const
{
    const std::string utf8 = TlSpellCheckerDetail::ToUtf8(word);
    return utf8.empty() || enchant_dict_check(m_dictionary, utf8.c_str(), static_cast<ssize_t>(utf8.size())) == 0;
}

bool TlSpellChecker::FindFirstMisspelled(const std::u16string& text, int32_t& location, int32_t& length) const
{
    if (m_dictionary == nullptr)
        return false;
    // Letters make a word, and so does an apostrophe between letters.
    size_t index = 0;
    size_t width = 1;
    while (index < text.size()) {
        if (!TlSpellCheckerDetail::IsLetterAt(text, index, width)) {
            index += width;
            continue;
        }
        size_t end = index;
        while (end < text.size()) {
            if (TlSpellCheckerDetail::IsLetterAt(text, end, width)) {
                end += width;
                continue;
            }
            size_t next = 1;
            if (text[end] == u'\'' && end + 1 < text.size() && TlSpellCheckerDetail::IsLetterAt(text, end + 1, next)) {
                end += 1;
                continue;
            }
            break;
        }
        if (!IsKnown(text.substr(index, end - index))) {
            location = static_cast<int32_t>(index);
            length = static_cast<int32_t>(end - index);
            return true;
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
    for (size_t index = 0; index < count; ++index)
        guesses.push_back(TlSpellCheckerDetail::ToUtf16(suggestions[index], -1));
    if (suggestions != nullptr)
        enchant_dict_free_string_list(m_dictionary, suggestions);
    return guesses;
}
