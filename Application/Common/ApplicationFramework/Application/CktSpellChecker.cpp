/*
 * Finds misspelled words by passing text to one spelling service shared by all checker objects,
 * and recognises written-out addresses so that callers can leave them out. CheckSpelling turns the
 * language number into a code and asks the service again after each word the checker ignores.
 * Without a service no language is available and no word is misspelled. The service is not owned,
 * so whoever installs it must keep it alive while it is set.
 */
#include "CktSpellChecker.h"

#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktLanguageProperty.h"
#include "CktXmlLanguageAttribute.h"

#include <CoreFoundation/CFLocale.h>

namespace {

CktSpellingService* g_spellCheckerService = nullptr;

bool IsAddressSpace(char16_t unit)
{
    // Everything up to the blank counts, so tabs, line breaks and control characters end a run as
    // well.
    return unit <= u' ' || unit == 0xA0 || unit == 0x3000 || (unit >= 0x2000 && unit <= 0x200B) || unit == 0x2028 || unit == 0x2029;
}

bool IsAsciiAlphanumeric(char16_t unit)
{
    return (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
}

}  // namespace

bool CktWrittenAddresses::Contains(int32_t start, int32_t length)
{
    int32_t first = 0;
    int32_t last = 0;
    return RunOf(start, length, first, last);
}

bool CktWrittenAddresses::RunOf(int32_t start, int32_t length, int32_t& first, int32_t& last)
{
    // The last run is kept and reused while the asked word lies inside it. Both bounds start at
    // -1, so the first question always reads a run.
    if (start < m_first || start + length > m_last) {
        m_first = start;
        while (m_first > 0 && !IsAddressSpace(m_text.GetAt(m_first - 1)))
            --m_first;
        m_last = start + length;
        while (m_last < m_text.GetLength() && !IsAddressSpace(m_text.GetAt(m_last)))
            ++m_last;
        // Opening punctuation ("(", "<", quotes) is no part of the address.
        int32_t from = m_first;
        while (from < start && m_text.GetAt(from) < 0x80 && !IsAsciiAlphanumeric(m_text.GetAt(from)))
            ++from;
        CString run = m_text.Mid(static_cast<unsigned>(from), static_cast<unsigned>(m_last - from));
        m_address = run.Find(CString(u"://")) >= 0;
        if (!m_address) {
            run.MakeLower();
            const int at = run.Find(CString(u"@"));
            m_address = run.Find(CString(u"www.")) == 0 || run.Find(CString(u"mailto:")) == 0
                        || (at > 0 && run.Find(CString(u"."), at + 2) >= 0);
        }
    }
    first = m_first;
    last = m_last;
    return m_address;
}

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

// Ignores nothing, so CheckSpelling passes over words only for a derived checker that overrides
// this.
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
    // An empty or neutral code says nothing the service could look up, so the user's locale
    // decides.
    if (!code.IsEmpty() && code != CktXmlLanguageAttribute::LanguageNeutral)
        return code;
    // The user's language, as the locale names it ("de_DE" becomes "de-de").
    CString user;
    if (CFLocaleRef locale = CFLocaleCopyCurrent()) {
        // The identifier belongs to the locale, so it is taken over before the locale is released.
        user = CString(CFLocaleGetIdentifier(locale));
        CFRelease(locale);
    }
    user.Replace(CString(u"_"), CString(u"-"));
    user.MakeLower();
    // Drops an encoding or locale options: "de_DE@currency=EUR" has become "de-de@currency=eur" by
    // now and ends as "de-de".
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
        // A word without length counts as none found, because the position would not move past it
        // and the loop might never end.
        if (!g_spellCheckerService->FindMisspelled(text, position, code, wordStart, wordLength) || wordLength <= 0)
            return -1;
        const CString word = text.Mid(static_cast<unsigned>(wordStart), static_cast<unsigned>(wordLength));
        if (checker == nullptr || !checker->IsIgnoredWord(word, language)) {
            // The result is written only for a word that is reported; when -1 is returned it keeps
            // what the caller put in.
            result.kind = 1;
            result.word = word;
            result.correction.Empty();
            result.ignored = false;
            return wordStart;
        }
        // Goes on behind the ignored word, otherwise the service would find the same one again.
        position = wordStart + wordLength;
    }
    return -1;
}
