/*
 * Checks how text-valued XML attributes and simple elements turn text into a value and back. The
 * fixture registers a prefix on the context, and the QName cases depend on it both to resolve a
 * prefixed name on reading and to choose the prefix on writing. The attribute tests push text
 * through ReadValue and compare what WriteValue returns. The element tests do the same with
 * ReadCharacters and WriteCharacters, where the QName element brackets its writes with BeforeWrite
 * and AfterWrite.
 */
#include "CktXmlAnyUriAttribute.h"
#include "CktXmlContext.h"
#include "CktXmlNCNameAttribute.h"
#include "CktXmlQNameAttribute.h"
#include "CktXmlQNameSimpleElement.h"
#include "CktXmlStringAttribute.h"
#include "CktXmlStringSimpleElement.h"
#include "TlXmlTestSupport.h"
#include "TlXmlValueTestSupport.h"

#include <gtest/gtest.h>

namespace TlXmlTest {
namespace {

class CktXmlTextValueTest : public XmlTest {
protected:
    void SetUp() override
    {
        XmlTest::SetUp();
        // With this binding "t:Topic" reads as the name Topic in the test namespace, and that name
        // is written as "t:Topic" again.
        m_pContext->AddRootNamespacePrefix(CString(TestNamespaceUri), CString(u"t"));
    }
};

TEST_F(CktXmlTextValueTest, StringLikeAttributesKeepTheTextAsItIs)
{
    const CktXmlSchemaTypeMap* maps[] = {&CktXmlStringAttribute::xmlSchemaTypeMapCktXmlStringAttribute,
                                         &CktXmlAnyUriAttribute::xmlSchemaTypeMapCktXmlAnyUriAttribute,
                                         &CktXmlNCNameAttribute::xmlSchemaTypeMapCktXmlNCNameAttribute};
    // No text is trimmed or rejected, even by the NCName attribute, for which a colon or spaces
    // would not be valid. The last entry is UTF-8 for two accented letters around a "t".
    const char* texts[] = {"", "  padded  ", "not a name:with colon", "no uri at all", "\xC3\xA9t\xC3\xA9"};
    for (const CktXmlSchemaTypeMap* map : maps) {
        SCOPED_TRACE(Utf8(map->GetTypeName().GetLocalName()));
        CktXmlTypedAttribute* attribute = NewTypedAttribute(*map, m_pContext);
        // One attribute takes all the texts in turn, so each read must fully replace the value
        // before it.
        for (const char* text : texts) {
            const CString value(text);
            EXPECT_EQ(ReadWrite(attribute, value.GetUTF16Ptr(), m_pContext), text);
        }
        attribute->DeleteNow();
    }
}

TEST_F(CktXmlTextValueTest, ImmutableNameAttributesIgnoreText)
{
    struct Case {
        const CktXmlSchemaTypeMap* map;
        // True where ReadValue still replaces the value after SetImmutable(true); the two name
        // classes keep "first" instead.
        bool readsWhileImmutable;
    };
    const Case cases[] = {{&CktXmlStringAttribute::xmlSchemaTypeMapCktXmlStringAttribute, true},
                          {&CktXmlAnyUriAttribute::xmlSchemaTypeMapCktXmlAnyUriAttribute, true},
                          {&CktXmlNCNameAttribute::xmlSchemaTypeMapCktXmlNCNameAttribute, false},
                          {&CktXmlQNameAttribute::xmlSchemaTypeMapCktXmlQNameAttribute, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.map->GetTypeName().GetLocalName()));
        CktXmlTypedAttribute* attribute = NewTypedAttribute(*c.map, m_pContext);
        attribute->ReadValue(u"first", m_pContext);
        attribute->SetImmutable(true);
        attribute->ReadValue(u"second", m_pContext);
        EXPECT_EQ(Utf8(attribute->WriteValue(m_pContext)), c.readsWhileImmutable ? "second" : "first");
        attribute->DeleteNow();
    }
}

TEST_F(CktXmlTextValueTest, QNameAttributeResolvesAndWritesPrefixes)
{
    CktXmlTypedAttribute* attribute =
        NewTypedAttribute(CktXmlQNameAttribute::xmlSchemaTypeMapCktXmlQNameAttribute, m_pContext);
    // A reference to the attribute's own value, so each later ReadValue shows through it. The cast
    // relies on the map above being the QName one.
    const CktXmlName& value = *static_cast<CktXmlName*>(attribute->GetValue());
    EXPECT_TRUE(value.IsEmpty());

    attribute->ReadValue(u"t:Topic", m_pContext);
    EXPECT_EQ(value, Name(u"Topic"));
    EXPECT_EQ(Utf8(attribute->WriteValue(m_pContext)), "t:Topic");

    // Without a prefix the name has no namespace, so nothing of the earlier "t:" may remain.
    attribute->ReadValue(u"Local", m_pContext);
    EXPECT_EQ(value, LocalName(u"Local"));
    EXPECT_EQ(Utf8(attribute->WriteValue(m_pContext)), "Local");

    attribute->ReadValue(u" t:Spaced", m_pContext);  // passed on unchanged: " t" is no prefix
    EXPECT_EQ(Utf8(value.GetLocalName()), "Spaced");
    // The unresolved prefix raises no error: the text after the colon becomes the local name and
    // the namespace index is 0.
    EXPECT_EQ(value.GetNamespaceIndex(), 0u);
    attribute->DeleteNow();
}

TEST_F(CktXmlTextValueTest, QNameSimpleElementWritesFromItsCacheDuringAWrite)
{
    CktXmlQNameSimpleElement* element = CktXmlQNameSimpleElement::New(m_pContext, Name(u"Core"));
    EXPECT_FALSE(element->IsNull());
    // BeforeWrite must come first, as it fills the cache that WriteCharacters returns; AfterWrite
    // empties it.
    element->BeforeWrite(m_pContext);
    EXPECT_EQ(Utf8(element->GetTextCache()), "t:Core");
    m_pContext->WriteName(LocalName(u"other"), true);  // the shared name text is overwritten
    EXPECT_EQ(Utf8(element->WriteCharacters(m_pContext)), "t:Core");
    element->AfterWrite(m_pContext);
    EXPECT_TRUE(element->GetTextCache().IsEmpty());

    // A second round with a new value shows that the cache is filled afresh, not left at "t:Core".
    element->SetValue(LocalName(u"plain"));
    element->BeforeWrite(m_pContext);
    EXPECT_EQ(Utf8(element->WriteCharacters(m_pContext)), "plain");
    element->AfterWrite(m_pContext);

    element->ReadCharacters(u"t:Read", m_pContext);
    EXPECT_EQ(element->GetValue(), Name(u"Read"));
    element->SetNull(true);
    EXPECT_TRUE(element->GetValue().IsEmpty());
    element->DeleteNow();
}

TEST_F(CktXmlTextValueTest, StringSimpleElementKeepsSpacesAndWritesItsValue)
{
    // Unlike the QName element above, this one is written without a BeforeWrite call.
    CktXmlStringSimpleElement* element = CktXmlStringSimpleElement::New(m_pContext, CString(u"value"));
    EXPECT_EQ(Utf8(element->WriteCharacters(m_pContext)), "value");
    element->ReadCharacters(u"  two words  ", m_pContext);
    EXPECT_EQ(Utf8(element->WriteCharacters(m_pContext)), "  two words  ");
    element->DeleteNow();
}

}  // namespace
}  // namespace TlXmlTest
