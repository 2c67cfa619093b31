/*
 * Holds a language tag as a lower-case string and translates between tags and numeric language
 * identifiers. One static table serves both directions: tags are looked up in a map filled from it
 * on first use, and identifiers by scanning the table itself. Reading and writing an attribute do
 * not consult the table, so a tag it does not list is kept, in lower case. Missing or empty text
 * becomes "neutral".
 */
#include "CktXmlLanguageAttribute.h"

#include "CktXmlStrings.h"
#include "TlXmlConstants.h"

#include <CoreFoundation/CFLocale.h>
#include <CoreFoundation/CFString.h>

#include <cstddef>
#include <string>

const CString CktXmlLanguageAttribute::LanguageNeutral(u"neutral");
// Starts empty; being empty is also the sign by which the conversions know that it must still be
// filled.
CAtlMap<CString, unsigned short> CktXmlLanguageAttribute::m_languages(17, 0.75f, 0.25f, 2.25f, 10);

IMPLEMENT_XML_SCHEMA_CLASS(CktXmlLanguageAttribute, CktXmlSchemaSimpleTypeMap,
                           XmlAttributeNodeTypeToRegister, XmlSchemaNamespaceUri, u"language")

namespace {

// A tag and its identifier. Tags must be entered in lower case, because a tag is lowered before it
// is looked up. Several tags may share an identifier, and then the first entry is the one given
// back for it, so the order of the table matters.
struct CktXmlLanguageEntry {
    const char16_t* tag;
    unsigned short id;
};

// In the order in which the entries are entered.
const CktXmlLanguageEntry CktXmlLanguageEntries[] = {
    {u"neutral", 0x0000}, {u"af", 0x0436}, {u"sq", 0x041c}, {u"ar", 0x0401}, {u"ar-sa", 0x0401},
    {u"ar-iq", 0x0801}, {u"ar-eg", 0x0c01}, {u"ar-ly", 0x1001}, {u"ar-dz", 0x1401}, {u"ar-ma", 0x1801},
    {u"ar-tn", 0x1c01}, {u"ar-om", 0x2001}, {u"ar-ye", 0x2401}, {u"ar-sy", 0x2801}, {u"ar-jo", 0x2c01},
    {u"ar-lb", 0x3001}, {u"ar-kw", 0x3401}, {u"ar-ae", 0x3801}, {u"ar-bh", 0x3c01}, {u"ar-qa", 0x4001},
    {u"hy", 0x042b}, {u"as", 0x044d}, {u"az", 0x042c}, {u"az-lat", 0x042c}, {u"az-cyr", 0x082c},
    {u"eu", 0x042d}, {u"by", 0x0423}, {u"bn", 0x0445}, {u"bg", 0x0402}, {u"ca", 0x0403},
    {u"zh", 0x0404}, {u"zh-tra", 0x0404}, {u"zh-sim", 0x0804}, {u"zh-hk", 0x0c04}, {u"zh-sg", 0x1004},
    {u"zh-mo", 0x1404}, {u"hr", 0x041a}, {u"cs", 0x0405}, {u"da", 0x0406}, {u"div", 0x0465},
    {u"nl", 0x0413}, {u"nl-nl", 0x0413}, {u"nl-be", 0x0813}, {u"en", 0x0409}, {u"en-us", 0x0409},
    {u"en-gb", 0x0809}, {u"en-au", 0x0c09}, {u"en-ca", 0x1009}, {u"en-nz", 0x1409}, {u"en-ie", 0x1809},
    {u"en-za", 0x1c09}, {u"en-jm", 0x2009}, {u"en-car", 0x2409}, {u"en-bz", 0x2809}, {u"en-tt", 0x2c09},
    {u"en-zw", 0x3009}, {u"en-ph", 0x3409}, {u"et", 0x0425}, {u"fo", 0x0438}, {u"far", 0x0429},
    {u"fi", 0x040b}, {u"fr", 0x040c}, {u"fr-fr", 0x040c}, {u"fr-be", 0x080c}, {u"fr-ca", 0x0c0c},
    {u"fr-ch", 0x100c}, {u"fr-lu", 0x140c}, {u"fr-mc", 0x180c}, {u"gal", 0x0456}, {u"ka", 0x0437},
    {u"de", 0x0407}, {u"de-de", 0x0407}, {u"de-ch", 0x0807}, {u"de-at", 0x0c07}, {u"de-lu", 0x1007},
    {u"de-li", 0x1407}, {u"el", 0x0408}, {u"gu", 0x0447}, {u"he", 0x040d}, {u"hi", 0x0439},
    {u"hu", 0x040e}, {u"is", 0x040f}, {u"id", 0x0421}, {u"it", 0x0410}, {u"it-it", 0x0410},
    {u"it-ch", 0x0810}, {u"ja", 0x0411}, {u"kn", 0x044b}, {u"ks", 0x0460}, {u"ks-in", 0x0860},
    {u"kk", 0x043f}, {u"kok", 0x0457}, {u"ko", 0x0412}, {u"ko-kr", 0x0412}, {u"kyr", 0x0440},
    {u"lv", 0x0426}, {u"lt", 0x0427}, {u"lt-lt", 0x0427}, {u"mk", 0x042f}, {u"ms", 0x043e},
    {u"ms-my", 0x043e}, {u"ms-bn", 0x083e}, {u"mal", 0x044c}, {u"mni", 0x0458}, {u"mr", 0x044e},
    {u"mn", 0x0450}, {u"ne", 0x0461}, {u"ne-in", 0x0861}, {u"no", 0x0414}, {u"no-bok", 0x0414},
    {u"no-nyk", 0x0814}, {u"or", 0x0448}, {u"pl", 0x0415}, {u"pt", 0x0416}, {u"pt-pt", 0x0816},
    {u"pt-br", 0x0416}, {u"pnj", 0x0446}, {u"ro", 0x0418}, {u"ru", 0x0419}, {u"sa", 0x044f},
    {u"sr", 0x041a}, {u"sr-lat", 0x081a}, {u"sr-cyr", 0x0c1a}, {u"sd", 0x0459}, {u"sk", 0x041b},
    {u"sl", 0x0424}, {u"es", 0x040a}, {u"es-es", 0x040a}, {u"es-mx", 0x080a}, {u"es-mod", 0x0c0a},
    {u"es-gt", 0x100a}, {u"es-cr", 0x140a}, {u"es-pa", 0x180a}, {u"es-do", 0x1c0a}, {u"es-ve", 0x200a},
    {u"es-co", 0x240a}, {u"es-pe", 0x280a}, {u"es-ar", 0x2c0a}, {u"es-ec", 0x300a}, {u"es-cl", 0x340a},
    {u"es-uy", 0x380a}, {u"es-py", 0x3c0a}, {u"es-bo", 0x400a}, {u"es-sv", 0x440a}, {u"es-hn", 0x480a},
    {u"es-ni", 0x4c0a}, {u"es-pr", 0x500a}, {u"sw", 0x0441}, {u"sv", 0x041d}, {u"sv-se", 0x041d},
    {u"sv-fi", 0x081d}, {u"syr", 0x045a}, {u"ta", 0x0449}, {u"tt", 0x0444}, {u"te", 0x044a},
    {u"th", 0x041e}, {u"tr", 0x041f}, {u"uk", 0x0422}, {u"ur", 0x0420}, {u"ur-pk", 0x0420},
    {u"ur-in", 0x0820}, {u"uz", 0x0443}, {u"uz-lat", 0x0443}, {u"uz-cyr", 0x0843}, {u"vi", 0x042a},
};

// Lower case by the rules of no particular language, so that the user's locale (Turkish
// dotless i) cannot change a tag.
CString CktXmlLanguageLowercase(const CString& text)
{
    CFMutableStringRef copy = CFStringCreateMutableCopy(0, text.GetNativeString());
    CFStringLowercase(copy, CFLocaleGetSystem());
    CString lower(copy);
    CFRelease(copy);
    return lower;
}

}  // namespace

CktXmlLanguageAttribute::CktXmlLanguageAttribute() = default;

CktXmlLanguageAttribute::~CktXmlLanguageAttribute()
{
    ReleaseValue();
}

void CktXmlLanguageAttribute::InitializeLanguages()
{
    for (const CktXmlLanguageEntry& entry : CktXmlLanguageEntries)
        m_languages.SetAt(CString(entry.tag), entry.id);
}

// Gives the identifier of a tag in any letter case: "EN-US" is lowered to "en-us" and gives
// 0x0409. Only the whole tag is matched, with no fallback from an unlisted region to its language.
// An unknown tag gives 0, the same as "neutral", so the caller cannot tell the two apart.
unsigned short CktXmlLanguageAttribute::LangIDFromISO639Code(const CString& tag)
{
    if (m_languages.IsEmpty())
        InitializeLanguages();
    unsigned short id = 0;
    if (!m_languages.Lookup(CktXmlLanguageLowercase(tag), id))
        return 0;
    return id;
}

CString CktXmlLanguageAttribute::ISO639CodeFromLangID(unsigned short id)
{
    if (m_languages.IsEmpty())
        InitializeLanguages();
    // Scans the table because the map is keyed by tag and has no order to rely on. The first match
    // wins: 0x0409 gives "en", though "en-us" has the same identifier, so a tag turned into an
    // identifier and back may come out shorter.
    for (const CktXmlLanguageEntry& entry : CktXmlLanguageEntries) {
        if (entry.id == id)
            return CString(entry.tag);
    }
    return LanguageNeutral;
}

void CktXmlLanguageAttribute::InitializeValue()
{
    Value() = LanguageNeutral;
}

void CktXmlLanguageAttribute::ReadValue(const char16_t* text, CktXmlNodeReadingContext*)
{
    // An ASCII tag (every tag a document holds) is lowered here, without platform strings.
    char16_t lower[32];
    size_t length = 0;
    // Null is read as empty text, which ends the loop at once and leads to "neutral".
    const char16_t* p = text != nullptr ? text : u"";
    // Stops at the end of the text, at the first unit that is not ASCII, or when the 32 units are
    // full. Only the first case leaves *p at zero, so a tag of exactly 32 characters is still
    // handled here and one of 33 is not.
    for (; *p != 0 && *p < 0x80 && length < sizeof lower / sizeof lower[0]; ++p)
        lower[length++] = *p >= u'A' && *p <= u'Z' ? static_cast<char16_t>(*p + (u'a' - u'A')) : *p;
    if (*p == 0) {
        if (length == 0) {
            Value() = LanguageNeutral;
            return;
        }
        // A document repeats a few tags: while the tag is the last one read, its immutable
        // string is shared rather than copied.
        thread_local CString lastTag;
        // Lengths are compared first, so that the character comparison stays within both texts and
        // "en" does not match the start of "en-us". A new thread's empty lastTag never matches, as
        // length is at least 1 here.
        if (static_cast<size_t>(lastTag.GetLength()) != length
            || std::char_traits<char16_t>::compare(lastTag.GetUTF16Ptr(), lower, length) != 0)
            lastTag = CktXmlStrings::Copy(lower, length);
        Value() = lastTag;
        return;
    }
    // Lowers the whole text again from its start, since what the loop has put in the array is only
    // a part of it.
    CString value = CktXmlLanguageLowercase(CString(text != nullptr ? text : u""));
    Value() = value.IsEmpty() ? LanguageNeutral : value;
}

const char16_t* CktXmlLanguageAttribute::WriteValue(CktXmlNodeWritingContext*)
{
    CString* value = static_cast<CString*>(GetValue());
    // An empty value is replaced in the attribute itself, not just in the output, so writing can
    // change the stored value. The returned pointer comes from that stored string rather than from
    // a temporary one, so it does not dangle when this method returns.
    if (value->IsEmpty())
        *value = LanguageNeutral;
    return value->GetUTF16Ptr();
}
