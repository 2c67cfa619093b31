/*
 * Holds numbering settings and turns an index at a level into number text. ReadFrom fills the
 * object from a topic's custom attributes, and the setters and predefined patterns change it in
 * memory only. BuildNumberString then joins the parent's number, the index formatted by the
 * level's scheme, and the level's separator. Schemes and separators are indexed from 0, whereas
 * level texts and BuildNumberString count levels from 1.
 */
#include "CktNumberingQuery.h"

#include "CktCustomProperty.h"
#include "CktDataModelObject.h"
#include "CktXmlAttribute.h"
#include "CktXmlName.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

const char16_t* const kNumberingPatternKeys[CktNumberingQuery::kPatterns] = {
    u"IDS_NUMBERINGSTYLE1", u"IDS_NUMBERINGSTYLE2", u"IDS_NUMBERINGSTYLE3", u"IDS_NUMBERINGSTYLE4",
    u"IDS_NUMBERINGSTYLE5", u"IDS_NUMBERINGSTYLE6", u"IDS_NUMBERINGSTYLE7"};

// The patterns are loaded from the resources on first use and kept for the life of the process, so
// a later change of the resource language does not reach them.
const std::array<CString, CktNumberingQuery::kPatterns>& NumberingPatterns()
{
    static const std::array<CString, CktNumberingQuery::kPatterns> patterns = [] {
        std::array<CString, CktNumberingQuery::kPatterns> loaded;
        for (int32_t index = 0; index < CktNumberingQuery::kPatterns; ++index)
            loaded[static_cast<size_t>(index)] = CString::StringFromResource(CString(kNumberingPatternKeys[index]).GetNativeString());
        return loaded;
    }();
    return patterns;
}

// Works like a base 26 without a zero digit, hence the shift by one before dividing. For 28, 27 /
// 26 gives 1 and 27 % 26 + 1 gives 2, so the result is "ab"; 52 gives "az" and 703 gives "aaa".
// The number has to be at least 1, which FormatNumber ensures.
CString NumberingLetters(int32_t number)
{
    if (number - 1 > 25)
        return NumberingLetters((number - 1) / 26) + NumberingLetters((number - 1) % 26 + 1);
    return CString(static_cast<char16_t>(96 + number));
}

CString NumberingRoman(int32_t number)
{
    // The values must stay in falling order with the subtractive pairs among them, since the loop
    // takes the largest value that fits. 14 takes 10 and then 4, giving "xiv"; without the entry
    // for 4 it would end in "iiii". Numbers from 4000 up simply repeat "m".
    static const std::pair<int32_t, const char16_t*> table[] = {{1000, u"m"}, {900, u"cm"}, {500, u"d"}, {400, u"cd"}, {100, u"c"},
                                                                 {90, u"xc"},  {50, u"l"},   {40, u"xl"}, {10, u"x"},   {9, u"ix"},
                                                                 {5, u"v"},    {4, u"iv"},   {1, u"i"}};
    CString text;
    for (const auto& [value, letters] : table) {
        while (number >= value) {
            text += CString(letters);
            number -= value;
        }
    }
    return text;
}

// The pieces of a text split at "*".
std::vector<CString> NumberingSplit(const CString& text)
{
    // Starting with one piece means that an empty text gives one empty piece, and that n stars
    // give n + 1 pieces: "1*a*" becomes "1", "a" and an empty piece.
    std::vector<CString> pieces(1);
    for (int index = 0; index < text.GetLength(); ++index) {
        const char16_t c = text.GetAt(index);
        if (c == u'*')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

// The flag is only ever lowered, so one variable passed through a series of calls tells at the end
// whether none of the attributes was missing.
CString NumberingAttribute(CktCustomProperty* property, const char16_t* name, bool& present)
{
    CktXmlAttribute* attribute = property->GetAttribute(CktXmlName(CktNumberingQuery::GetNamespaceUri(), CString(name)));
    present = present && attribute != nullptr;
    return attribute != nullptr ? attribute->GetText() : CString();
}

}  // namespace

namespace CktNumberingQueryNames {

// A map writes an element's attributes in the order in which their names were first met by the
// process. The settings' names are met here, as the program loads, in the order of a written map,
// so that what the process read or wrote before never reorders them.
const CktXmlName kInLoadOrder[] = {
    CktXmlName(CktNumberingQuery::GetNamespaceUri(), CString(u"Depth")),
    CktXmlName(CktNumberingQuery::GetNamespaceUri(), CString(u"Level1Text")),
    CktXmlName(CktNumberingQuery::GetNamespaceUri(), CString(u"Level2Text")),
    CktXmlName(CktNumberingQuery::GetNamespaceUri(), CString(u"Level3Text")),
    CktXmlName(CktNumberingQuery::GetNamespaceUri(), CString(u"Level4Text")),
    CktXmlName(CktNumberingQuery::GetNamespaceUri(), CString(u"Level5Text")),
    CktXmlName(CktNumberingQuery::GetNamespaceUri(), CString(u"Numbering")),
    CktXmlName(CktNumberingQuery::GetNamespaceUri(), CString(u"Repeat")),
    CktXmlName(CktNumberingQuery::GetNamespaceUri(), CString(u"Separators")),
};

}  // namespace CktNumberingQueryNames

CktNumberingQuery::CktNumberingQuery()
{
    for (int32_t level = 0; level < kLevels; ++level) {
        m_schemes[level] = CString(u"1");
        // The last level gets no separator, so a full default number reads "1.1.1.1.1" without a
        // closing point.
        m_separators[level] = level < kLevels - 1 ? CString(u".") : CString();
    }
}

// The function-local static is built on the first call. This lets kInLoadOrder use the URI during
// static initialization, before main runs.
const CString& CktNumberingQuery::GetNamespaceUri()
{
    static const CString uri(u"http://schemas.thoughtloom.org/ThoughtLoom/Tl5Numbering/2003");
    return uri;
}

CString CktNumberingQuery::GetScheme(int32_t level) const
{
    return level >= 0 && level < kLevels ? m_schemes[level] : CString();
}

void CktNumberingQuery::SetScheme(int32_t level, const CString& scheme)
{
    if (level >= 0 && level < kLevels)
        m_schemes[level] = scheme;
}

CString CktNumberingQuery::GetSeparator(int32_t level) const
{
    return level >= 0 && level < kLevels ? m_separators[level] : CString();
}

void CktNumberingQuery::SetSeparator(int32_t level, const CString& separator)
{
    if (level >= 0 && level < kLevels)
        m_separators[level] = separator;
}

CString CktNumberingQuery::GetLevelText(int32_t level) const
{
    return level >= 1 && level <= kLevels ? m_levelTexts[level - 1] : CString();
}

void CktNumberingQuery::SetLevelText(int32_t level, const CString& text)
{
    if (level >= 1 && level <= kLevels)
        m_levelTexts[level - 1] = text;
}

CString CktNumberingQuery::GetPatternText(int32_t index)
{
    return index >= 0 && index < kPatterns ? NumberingPatterns()[static_cast<size_t>(index)] : CString();
}

// A pattern is read as pairs of characters, scheme then separator, so level index 2 takes the
// characters at 4 and 5. Places past the end become empty: a nine-character pattern leaves the
// fifth level without a separator. Depth, repeat mode and level texts stay as they are.
void CktNumberingQuery::ApplyPredefinedScheme(int32_t index)
{
    if (index < 0 || index >= kPatterns)
        return;
    const CString& pattern = NumberingPatterns()[static_cast<size_t>(index)];
    for (int32_t level = 0; level < kLevels; ++level) {
        const int scheme = level * 2;
        const int separator = scheme + 1;
        m_schemes[level] = scheme < pattern.GetLength() ? CString(pattern.GetAt(scheme)) : CString();
        m_separators[level] = separator < pattern.GetLength() ? CString(pattern.GetAt(separator)) : CString();
    }
}

// Joins the levels back into the pair layout that ApplyPredefinedScheme reads and compares the
// whole text. The first equal pattern wins.
int32_t CktNumberingQuery::GetPredefinedSchemeIndex() const
{
    CString joined;
    for (int32_t level = 0; level < kLevels; ++level)
        joined += m_schemes[level] + m_separators[level];
    for (int32_t index = 0; index < kPatterns; ++index) {
        if (NumberingPatterns()[static_cast<size_t>(index)] == joined)
            return index;
    }
    return kCustomPattern;
}

// Custom data under the namespace is not enough: an incomplete set of attributes counts as no
// settings.
bool CktNumberingQuery::HasSettings(CktDataModelObject* topic)
{
    // Most topics hold no numbering: they are answered before a query and its texts are made.
    if (topic == nullptr || !topic->HasCustomProperty(GetNamespaceUri()))
        return false;
    CktNumberingQuery query;
    return query.ReadFrom(topic);
}

bool CktNumberingQuery::ReadFrom(CktDataModelObject* topic)
{
    *this = CktNumberingQuery();
    if (topic == nullptr || !topic->HasCustomProperty(GetNamespaceUri()))
        return false;
    CktCustomProperty* property = topic->GetCustomProperty(GetNamespaceUri());
    bool present = true;
    const CString depth = NumberingAttribute(property, u"Depth", present);
    CString texts[kLevels];
    const char16_t* textNames[kLevels] = {u"Level1Text", u"Level2Text", u"Level3Text", u"Level4Text", u"Level5Text"};
    for (int32_t level = 0; level < kLevels; ++level)
        texts[level] = NumberingAttribute(property, textNames[level], present);
    const CString numbering = NumberingAttribute(property, u"Numbering", present);
    const CString separators = NumberingAttribute(property, u"Separators", present);
    const CString repeat = NumberingAttribute(property, u"Repeat", present);
    if (!present)
        return false;
    // The leading decimal integer; a depth outside the five levels is held to them.
    int32_t value = 0;
    // The bound on value stops the loop before an overlong digit string can overflow; the largest
    // result is 9999. "3x" gives 3, "12" is held to 5, and an empty text gives 0, which is raised
    // to 1.
    for (int index = 0; index < depth.GetLength() && depth.GetAt(index) >= u'0' && depth.GetAt(index) <= u'9' && value < 1000; ++index)
        value = value * 10 + (depth.GetAt(index) - u'0');
    m_depth = std::clamp<int32_t>(value, 1, kLevels);
    for (int32_t level = 0; level < kLevels; ++level)
        m_levelTexts[level] = texts[level];
    // Pieces past the fifth are ignored, and levels without a piece keep the defaults set by the
    // reset at the top. An empty piece does replace the default, which leaves that level without a
    // number.
    const std::vector<CString> schemes = NumberingSplit(numbering);
    for (size_t level = 0; level < schemes.size() && level < kLevels; ++level)
        m_schemes[level] = schemes[level];
    const std::vector<CString> seps = NumberingSplit(separators);
    for (size_t level = 0; level < seps.size() && level < kLevels; ++level)
        m_separators[level] = seps[level];
    // Any other text, including an empty one, means no repeat.
    m_repeat = repeat == CString(u"0") ? 0 : repeat == CString(u"1") ? 1 : repeat == CString(u"2") ? 2 : kRepeatNone;
    return true;
}

CString CktNumberingQuery::FormatNumber(int32_t number, const CString& scheme)
{
    // Besides giving an empty text, this guards NumberingLetters, whose arithmetic holds only from
    // 1 up.
    if (number < 1)
        return CString();
    if (scheme == CString(u"1"))
        return CString(std::to_string(number).c_str());
    if (scheme == CString(u"a") || scheme == CString(u"A")) {
        CString letters = NumberingLetters(number);
        if (scheme == CString(u"A"))
            letters.MakeUpper();
        return letters;
    }
    if (scheme == CString(u"i") || scheme == CString(u"I")) {
        CString roman = NumberingRoman(number);
        if (scheme == CString(u"I"))
            roman.MakeUpper();
        return roman;
    }
    return CString();
}

// For prefix "2.", number 3, level 2, scheme "a" and separator ")" the result is "2.c)". A level
// outside 1 to 5 reads an empty scheme and separator, so the prefix comes back unchanged.
CString CktNumberingQuery::BuildNumberString(const CString& prefix, int32_t number, int32_t level) const
{
    const CString separator = GetSeparator(level - 1);
    CString text = prefix + FormatNumber(number, GetScheme(level - 1));
    if (separator == CString(u"_"))
        text += CString(u" ");
    else if (separator != CString(u"(") && separator != CString(u"["))
        text += separator;
    return text;
}
