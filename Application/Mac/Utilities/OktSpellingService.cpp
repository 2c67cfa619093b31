/*
 * Answers spelling queries by passing them to a checker kept per language tag, which CheckerFor
 * creates on the first request.
 */
#include "OktSpellingService.h"

#include "AppKit/TlSpellChecker.h"

OktSpellingService::OktSpellingService() = default;

// Defined here, where TlSpellChecker is complete, because destroying the map's unique pointers
// needs the full type.
OktSpellingService::~OktSpellingService() = default;

OktSpellingService& OktSpellingService::Shared()
{
    static OktSpellingService service;
    return service;
}

const TlSpellChecker* OktSpellingService::CheckerFor(const CString& language)
{
    const std::string tag = language.GetUTF8();
    auto found = m_checkers.find(tag);
    if (found == m_checkers.end())
        found = m_checkers.emplace(tag, std::make_unique<TlSpellChecker>(tag, true)).first;
    // A checker without a dictionary stays in the map too, so later requests for that language do
    // not construct another. The pointer returned remains owned by the service.
    return found->second->IsAvailable() ? found->second.get() : nullptr;
}

bool OktSpellingService::HasLanguage(const CString& language)
{
    return CheckerFor(language) != nullptr;
}

bool OktSpellingService::FindMisspelled(const CString& text, int32_t start, const CString& language, int32_t& wordStart,
                                        int32_t& wordLength)
{
    const TlSpellChecker* checker = CheckerFor(language);
    // The word's start and length are left untouched here.
    if (checker == nullptr)
        return false;
    const std::u16string units(text.GetUTF16Ptr(), static_cast<size_t>(text.GetLength()));
    return checker->FindMisspelled(units, start, wordStart, wordLength);
}
