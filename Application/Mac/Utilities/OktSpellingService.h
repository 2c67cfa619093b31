// The desktop's spell checker behind the program's spelling: one Enchant dictionary per language
// asked for, opened on first use; a language without an installed dictionary is not checked.
#pragma once

#include "CktSpellChecker.h"

#include <map>
#include <memory>
#include <string>

class TlSpellChecker;

class OktSpellingService : public CktSpellingService {
public:
    OktSpellingService();
    ~OktSpellingService() override;

    // The one the program installs.
    static OktSpellingService& Shared();

    bool FindMisspelled(const CString& text, int32_t start, const CString& language, int32_t& wordStart, int32_t& wordLength) override;
    bool HasLanguage(const CString& language) override;
    // Null without a dictionary of the language.
    const TlSpellChecker* CheckerFor(const CString& language);

private:
    std::map<std::string, std::unique_ptr<TlSpellChecker>> m_checkers;
};
