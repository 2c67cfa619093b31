/*
 * Checks how a language attribute turns tag text into its stored value and how tags map to numeric
 * language identifiers and back. Most tests make a typed attribute from the language type map,
 * pass text through ReadWrite and compare what is written with the CString that GetValue points
 * to. The conversion checks use static functions over one table shared by the whole process, so
 * they need no attribute. Each test deletes the attributes it made.
 */
#include "CktXmlContext.h"
#include "CktXmlLanguageAttribute.h"
#include "TlXmlTestSupport.h"
#include "TlXmlValueTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace TlXmlTest {
namespace {

class CktXmlLanguageValueTest : public XmlTest {};

TEST_F(CktXmlLanguageValueTest, TagsAreStoredInLowerCaseAndNeutralStandsForNone)
{
    CktXmlTypedAttribute* attribute =
        NewTypedAttribute(CktXmlLanguageAttribute::xmlSchemaTypeMapCktXmlLanguageAttribute, m_pContext);
    // A reference into the attribute, not a copy: later reads show through it, and emptying it
    // changes what the attribute writes.
    CString& value = *static_cast<CString*>(attribute->GetValue());
    EXPECT_EQ(Utf8(value), "neutral");
    EXPECT_EQ(ReadWrite(attribute, u"EN-US", m_pContext), "en-us");
    EXPECT_EQ(Utf8(value), "en-us");
    EXPECT_EQ(ReadWrite(attribute, u"Xx-Unknown", m_pContext), "xx-unknown");
    EXPECT_EQ(ReadWrite(attribute, u"", m_pContext), "neutral");
    // Writing an emptied value also stores the result, so the value itself is "neutral" again
    // afterwards.
    value.Empty();
    EXPECT_EQ(Utf8(attribute->WriteValue(m_pContext)), "neutral");
    EXPECT_EQ(Utf8(value), "neutral");
    attribute->DeleteNow();
}

TEST_F(CktXmlLanguageValueTest, TagsAndIdentifiersConvertThroughTheTable)
{
    // The table is filled on first use, so its count is 0 here unless something earlier in the
    // process used it; after the lookups below it must be 165.
    EXPECT_EQ(CktXmlLanguageAttribute::m_languages.GetCount() == 0 ||
                  CktXmlLanguageAttribute::m_languages.GetCount() == 165,
              true);
    // Case is ignored, and an unknown tag, "neutral" and the empty tag all give 0. "sr" and "hr"
    // share 0x041a, so the way back can yield just one of them, "hr".
    const struct {
        const char16_t* tag;
        unsigned short id;
    } tags[] = {{u"en-gb", 0x0809}, {u"EN-GB", 0x0809}, {u"En-Gb", 0x0809}, {u"xx-yy", 0},
                {u"neutral", 0},    {u"af", 0x0436},    {u"vi", 0x042a},    {u"es-mod", 0x0c0a},
                {u"zh-sim", 0x0804}, {u"sr", 0x041a},   {u"hr", 0x041a},    {u"", 0}};
    for (const auto& c : tags) {
        SCOPED_TRACE(Utf8(c.tag));
        EXPECT_EQ(CktXmlLanguageAttribute::LangIDFromISO639Code(CString(c.tag)), c.id);
    }
    EXPECT_EQ(CktXmlLanguageAttribute::m_languages.GetCount(), 165u);
    const struct {
        unsigned short id;
        const char* tag;
    } ids[] = {{0x0809, "en-gb"}, {0x1234, "neutral"}, {0, "neutral"}, {0x0409, "en"},
               {0x041a, "hr"},    {0x0416, "pt"},      {0x0816, "pt-pt"}, {0x500a, "es-pr"}};
    for (const auto& c : ids) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Utf8(CktXmlLanguageAttribute::ISO639CodeFromLangID(c.id)), c.tag);
    }
}

// Tags read one after another: a repeated tag shares the text already read, and a value
// changed afterwards leaves the others as they were.
TEST_F(CktXmlLanguageValueTest, RepeatedTagsReadAlikeAndStayIndependent)
{
    const struct {
        const char16_t* text;
        const char* value;
    } reads[] = {{u"EN", "en"},     {u"en", "en"},         {u"fr-CA", "fr-ca"}, {u"en", "en"},
                 {u"", "neutral"},  {u"en", "en"},         {u"\u00c9N", "\u00e9n"}, {u"\u00c9N", "\u00e9n"},
                 {u"En", "en"},     {u"en-GB", "en-gb"},     {u"en-GH", "en-gh"}, {u"EN-US", "en-us"}};
    // All attributes stay alive until the end, so that shared text can be compared and then
    // changed under the others.
    std::vector<CktXmlTypedAttribute*> attributes;
    for (const auto& read : reads) {
        SCOPED_TRACE(Utf8(read.text));
        CktXmlTypedAttribute* attribute =
            NewTypedAttribute(CktXmlLanguageAttribute::xmlSchemaTypeMapCktXmlLanguageAttribute, m_pContext);
        EXPECT_EQ(ReadWrite(attribute, read.text, m_pContext), read.value);
        attributes.push_back(attribute);
    }
    auto value = [&](size_t index) -> CString& { return *static_cast<CString*>(attributes[index]->GetValue()); };
    EXPECT_EQ(value(1).GetNativeString(), value(0).GetNativeString()) << "the same tag again is shared";
    EXPECT_EQ(value(5).GetNativeString(), value(3).GetNativeString());
    // One value is changed in place and one is assigned anew; values 0 and 5, which shared their
    // text, must still read "en".
    value(1).MakeUpper();
    value(3) = CString(u"de");
    for (size_t index = 0; index < attributes.size(); ++index) {
        if (index != 1 && index != 3) {
            EXPECT_EQ(Utf8(value(index)), reads[index].value) << index;
        }
    }
    EXPECT_EQ(Utf8(value(1)), "EN");
    EXPECT_EQ(Utf8(value(3)), "de");
    for (CktXmlTypedAttribute* attribute : attributes)
        attribute->DeleteNow();
}

// A Turkish user's locale must not turn the I of a tag into a dotless i.
TEST_F(CktXmlLanguageValueTest, LowerCaseDoesNotDependOnTheUserLocale)
{
    ScopedLocale locale("tr_TR.UTF-8");
    ASSERT_TRUE(locale.IsApplied());
    // With Turkish rules "EN-IE" would lower to a tag with a dotless i, miss the table and give 0.
    EXPECT_EQ(CktXmlLanguageAttribute::LangIDFromISO639Code(CString(u"EN-IE")), 0x1809);
    CktXmlTypedAttribute* attribute =
        NewTypedAttribute(CktXmlLanguageAttribute::xmlSchemaTypeMapCktXmlLanguageAttribute, m_pContext);
    EXPECT_EQ(ReadWrite(attribute, u"IT-IT", m_pContext), "it-it");
    attribute->DeleteNow();
}

}  // namespace
}  // namespace TlXmlTest
