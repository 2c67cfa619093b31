/*
 * Lists the misspelled words of a topic text and carries them into and out of an attributed string
 * as a private underline style. FindMisspelledWords steps through the plain text with
 * CheckSpelling and filters what it finds; MarkMisspelledWords uses that list. Positions count in
 * the plain text, so the string must be made from the same text.
 */
#include "CktSpellingUtilities.h"

#include "AppKit/TlAttributedString.h"
#include "CString.h"
#include "CktIgnoreSpellingRange.h"
#include "CktSpellChecker.h"
#include "CktTextProperty.h"

std::vector<std::pair<int32_t, int32_t>> CktSpellingUtilities::FindMisspelledWords(CktTextProperty* text, uint16_t language)
{
    std::vector<std::pair<int32_t, int32_t>> words;
    if (text == nullptr || !CktSpellChecker::IsLanguageAvailable(language))
        return words;
    const CString plain = text->m_plainText.Get();
    const std::vector<CktIgnoreSpellingRange*> ignored = text->GetIgnoreSpellingRanges();
    CktWrittenAddresses addresses(plain);
    int32_t position = 0;
    while (position < plain.GetLength()) {
        SktSpellingCheck check;
        const int32_t start = CktSpellChecker::CheckSpelling(plain, position, language, CktSpellChecker::GetApplicationChecker(), check);
        const int32_t length = check.word.GetLength();
        if (start < 0 || length <= 0)
            break;
        bool skip = addresses.Contains(start, length);
        // Both ends of a range count, and only the word's start is tested: a range from 4 to 8
        // covers a word that starts at 8 but not one at 9.
        for (CktIgnoreSpellingRange* range : ignored)
            skip = skip || (range->GetFrom() <= static_cast<uint32_t>(start) && static_cast<uint32_t>(start) <= range->GetTo());
        if (!skip)
            words.emplace_back(start, length);
        // Moves on after skipped words too, otherwise they would be found again without end.
        position = start + length;
    }
    return words;
}

void CktSpellingUtilities::MarkMisspelledWords(TlAttributedString& string, CktTextProperty* text, uint16_t language)
{
    for (const auto& [start, length] : FindMisspelledWords(text, language)) {
        // A word that reaches past the end of a shorter string gets no mark.
        if (static_cast<size_t>(start + length) <= string.GetLength())
            string.AddUnderlineStyle(TlTextRange{static_cast<size_t>(start), static_cast<size_t>(length)}, kMisspelledUnderline);
    }
}

TlAttributedString CktSpellingUtilities::RemoveSpellingUnderlines(const TlAttributedString& string)
{
    TlAttributedString copy = string;
    size_t at = 0;
    while (at < copy.GetLength()) {
        TlTextRange run;
        TlTextAttributes attributes = copy.AttributesAtIndex(at, &run);
        // Only this exact style is removed, over the whole run that shares the attributes.
        if (attributes.underlineStyle && *attributes.underlineStyle == kMisspelledUnderline) {
            attributes.underlineStyle.reset();
            copy.SetAttributes(run, attributes);
        }
        // Jumps to the next run; an empty run still moves one character on, so the loop ends.
        at = run.End() > at ? run.End() : at + 1;
    }
    return copy;
}
