// The spelling checker's settings as the options load them.
#pragma once

#include "CString.h"

#include <cstdint>

// Plain data without checks: the values given here stand for any setting that nobody assigns,
// which leaves both dictionary names empty and the suggestion count and mode at 0.
class CktSpellingCheckerOptions {
public:
    bool m_replaceTextAsYouType = true;
    bool m_checkSpellingAsYouType = true;
    bool m_suggestFromMainDictionaryOnly = false;
    bool m_ignoreWordsWithNumbers = true;
    bool m_ignoreUnusualCase = false;
    bool m_typographicalSuggestions = true;
    bool m_phoneticSuggestions = true;
    bool m_ignoreInternetAndFileAddresses = true;
    bool m_germanPostReformRules = true;
    CString m_dictionary;
    CString m_customDictionary;
    int32_t m_suggestionCount = 0;
    int32_t m_mode = 0;
};
