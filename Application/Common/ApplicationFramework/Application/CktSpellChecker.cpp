#include "CktSpellChecker.h"

#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktLanguageProperty.h"
#include "CktXmlLanguageAttribute.h"

#include <CoreFoundation/CFLocale.h>

namespace {

CktSpellingService* g_spellCheckerService = nullptr;

}  // namespace

CktSpellChecker* CktSpellChecker::GetApplicationChecker()
{
    static CktSpellChecker checker;
    return &checker;
}

void CktSpellChecker::SetService(CktSpellingService* service)
{
    g_spellCheckerService = service;
}

CktSpellingService* CktSpellChecker::GetService()
{
    return g_spellCheckerService;
}

bool CktSpellChecker::IsIgnoredWord(const CString&, uint16_t) const
{
    return false;
}

void CktSpellChecker::IgnoreWord(const CString&, uint16_t) {}

void CktSpellChecker::UnignoreWord(const CString&, uint16_t) {}

void CktSpellChecker::LearnWord(const CString&, const CString&, uint16_t) {}

uint16_t CktSpellChecker::GetDocumentLanguage(CktDocument* document)
{
    CktDocumentGroupProperty* group = document != nullptr ? document->GetDocumentGroupProperty() : nullptr;
    CktLanguageProperty* language = group != nullptr ? group->GetLanguageProperty() : nullptr;
    return language != nullptr ? language->GetLanguage() : 0;
}

CString CktSpellChecker::GetLanguageCode(uint16_t language)
{
    CString code = CktXmlLanguageAttribute::ISO639CodeFromLangID(language);
    if (!code.IsEmpty() && code != CktXmlLanguageAttribute::LanguageNeutral)
        return code;
    // The user's language, as the locale names it ("de_DE" becomes "de-de").
    CString user;
    if (CFLocaleRef locale = CFLocaleCopyCurrent()) {
        user = CString(CFLocaleGetIdentifier(locale));
        CFRelease(locale);
    }
    user.Replace(CString(u"_"), CString(u"-"));
    user.MakeLower();
    const int cut = user.FindOneOf(CString(u".@"));
    if (cut >= 0)
        user = user.Left(static_cast<unsigned>(cut));
    if (user.IsEmpty() || user == CString(u"c") || user == CString(u"posix") || user == CString(u"root") || user == CString(u"en-us-posix"))
        return CString(u"en-us");
    return user;
}

bool CktSpellChecker::IsLanguageAvailable(uint16_t language)
{
    return g_spellCheckerService != nullptr && g_spellCheckerService->HasLanguage(GetLanguageCode(language));
}

int32_t CktSpellChecker::CheckSpelling(const CString& text, int32_t start, uint16_t language, const CktSpellChecker* checker,
                                       SktSpellingCheck& result)
{
    if (g_spellCheckerService == nullptr)
        return -1;
    const CString code = GetLanguageCode(language);
    int32_t position = start;
    while (position >= 0 && position < text.GetLength()) {
        int32_t wordStart = -1;
        int32_t wordLength = 0;
        if (!g_spellCheckerService->FindMisspelled(text, position, code, wordStart, wordLength) || wordLength <= 0)
            return -1;
        const CString word = text.Mid(static_cast<unsigned>(wordStart), static_cast<unsigned>(wordLength));
        if (checker == nullptr || !checker->IsIgnoredWord(word, language)) {
            result.kind = 1;
            result.word = word;
            result.correction.Empty();
            result.ignored = false;
            return wordStart;
        }
        position = wordStart + wordLength;
    }
    return -1;
}
