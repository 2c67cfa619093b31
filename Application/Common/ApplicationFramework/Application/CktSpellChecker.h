// The application's spell-checker object and the checking of one text. The words the user
// ignores live in the document (ignore-spelling ranges of topic texts); the object's own word
// operations keep nothing. The checking itself goes to the desktop's spell checker, installed by
// the platform side as a spelling service.
#pragma once

#include "CString.h"

#include <cstdint>

class CktDocument;

// The desktop's spell checker.
class CktSpellingService {
public:
    virtual ~CktSpellingService() = default;
    // The first misspelled word at or after the start, for an ISO 639 language ("en-us").
    virtual bool FindMisspelled(const CString& text, int32_t start, const CString& language, int32_t& wordStart,
                                int32_t& wordLength) = 0;
    // A dictionary of the language is installed.
    virtual bool HasLanguage(const CString& language) = 0;
};

// One misspelled word found.
struct SktSpellingCheck {
    int32_t kind = 0;  // 1: misspelled word
    CString word;
    CString correction;
    bool ignored = false;
};

// The web and mail addresses written out in a text, which are not checked: a run without white
// space that holds "://", begins with "www." or "mailto:", or holds "@" with a dot after it.
// Asked about words in order, it reads each run once.
class CktWrittenAddresses {
public:
    // The text must outlive the object.
    explicit CktWrittenAddresses(const CString& text) : m_text(text) {}

    // Whether the word lies in an address.
    bool Contains(int32_t start, int32_t length);
    // The run the word lies in (its first character and the one after it), and whether it is an
    // address.
    bool RunOf(int32_t start, int32_t length, int32_t& first, int32_t& last);

private:
    const CString& m_text;
    int32_t m_first = -1;
    int32_t m_last = -1;
    bool m_address = false;
};

class CktSpellChecker {
public:
    CktSpellChecker() = default;
    virtual ~CktSpellChecker() = default;

    // The object the application keeps for its lifetime.
    static CktSpellChecker* GetApplicationChecker();
    // Installed by the platform side (null: nothing is ever misspelled); not owned.
    static void SetService(CktSpellingService* service);
    static CktSpellingService* GetService();

    // Hooks with no word lists behind them.
    virtual bool IsIgnoredWord(const CString& word, uint16_t language) const;
    virtual void IgnoreWord(const CString& word, uint16_t language);
    virtual void UnignoreWord(const CString& word, uint16_t language);
    virtual void LearnWord(const CString& word, const CString& dictionary, uint16_t language);

    // The document's language (a language identifier); 0 without one.
    static uint16_t GetDocumentLanguage(CktDocument* document);
    // Its ISO 639 code; a neutral language is the user's ("en-us" when that is unknown).
    static CString GetLanguageCode(uint16_t language);
    // Whether the language can be checked at all.
    static bool IsLanguageAvailable(uint16_t language);

    // The start of the first misspelled word at or after the start that the checker object
    // does not ignore, with the result filled; -1 when there is none.
    static int32_t CheckSpelling(const CString& text, int32_t start, uint16_t language, const CktSpellChecker* checker,
                                 SktSpellingCheck& result);

private:
    int32_t m_reserved = 0;
};
