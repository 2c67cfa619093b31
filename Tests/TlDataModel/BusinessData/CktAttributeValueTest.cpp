// Values of custom properties and their formats: reading and writing each attribute and
// format, unknown enumeration texts, formats made on request, resetting, and one change per
// setter.
#include "AttributeBoxTestSupport.h"
#include "CktAttribute.h"
#include "CktAttributeBoxBusinessDataProperty.h"
#include "CktAttributeGroup.h"
#include "CktAttributeValue.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktCurrencyFormat.h"
#include "CktCustomFormat.h"
#include "CktFileLinkFormat.h"
#include "CktIntegerFormat.h"
#include "CktListFormat.h"
#include "CktMap.h"
#include "CktMaskedFieldFormat.h"
#include "CktPercentageFormat.h"
#include "CktTextFormat.h"
#include "CktTopic.h"
#include "FileFormatTestSupport.h"
#include "MapModel/MapModelTestSupport.h"

#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

// Checks a custom property's value from two sides: m_pValue is built through the setters of a live
// map, while ReadValue parses a value from XML text and WrittenValue shows how that same value is
// written again. SetUp leaves one sub-topic with the attribute urn:p and a change count of zero,
// so tests can compare GetRollbackCount with an exact number of setter calls. WrittenValue depends
// on an earlier ReadValue, since the two share m_pReadTopic. Tests of undo run their edits through
// ExpectUndoAndRedo and then look at the map's text.
class AttributeValueTest : public UtcMapModelTest {
protected:
    void SetUp() override
    {
        UtcMapModelTest::SetUp();
        m_pMap = MakeDocumentMap();
        m_pTopic = Central(m_pMap)->AddSubTopic(nullptr);
        m_pBox = m_pTopic->GetBusinessDataGroupProperty()->GetAttributeBoxBusinessDataProperty();
        m_pValue = m_pBox->GetAttributeGroup()->AddNewAttribute(CString(u"urn:p"))->GetAttributeValue();
        // Making the sub-topic and the attribute must not be counted. Without this clearing, exact
        // counts such as 3 or 7 in the tests below would include the setup.
        m_pMapHost->ClearDeltas();
        m_pMapHost->SetEmittingDeltas(true);
    }

    // The value of the one custom property of a box read from its text.
    CktAttributeValue* ReadValue(const std::string& value)
    {
        // The value is pasted in unescaped, so it has to be well-formed XML. The URI in this
        // wrapper must stay equal to the one looked up below, or the lookup finds nothing.
        const std::string group = "<ap:BusinessDataGroup><ap:CustomPropertiesBusinessData><ap:CustomPropertyGroup>"
                                  "<ap:CustomProperty CustomPropertyUri=\"urn:p\">"
                                  + value + "</ap:CustomProperty></ap:CustomPropertyGroup></ap:CustomPropertiesBusinessData>"
                                  + "</ap:BusinessDataGroup>";
        // The cast gives null when the helper returns nothing or something other than a topic; the
        // caller then gets null too.
        auto* topic = dynamic_cast<CktTopic*>(ReadTestTopicWithBusinessData(m_pMapContext, group.c_str()));
        if (topic == nullptr)
            return nullptr;
        // Tracked before the lookup, so the topic is registered with the fixture even when the
        // attribute turns out to be missing.
        Track(topic);
        // Each successful read replaces the topic of the one before. After a failed read the
        // earlier topic stays here, so callers assert on the result before they call WrittenValue.
        m_pReadTopic = topic;
        CktAttribute* attribute = topic->GetBusinessDataGroupProperty()->GetAttributeBoxBusinessDataProperty()->GetAttributeGroup()
                                      ->FindAttributeByUri(CString(u"urn:p"), false);
        return attribute != nullptr ? attribute->GetAttributeValue() : nullptr;
    }

    // The written text of the value read last, from its element to the end of the property.
    std::string WrittenValue()
    {
        const std::string text = XmlText(m_pReadTopic);
        // The start has no closing bracket, so it matches an element with or without attributes.
        // The end does have one, which keeps it from matching the closing tags of
        // CustomPropertyValue or CustomPropertyGroup. If either is missing the whole text is
        // returned, and a failed comparison then shows what was written.
        const size_t begin = text.find("<ap:CustomPropertyValue");
        const size_t end = text.find("</ap:CustomProperty>");
        return begin == std::string::npos || end == std::string::npos ? text : text.substr(begin, end - begin);
    }

    // GetNextListOption moves the position on itself, which is why the loop has no step of its
    // own. An empty list has a null head position and gives an empty vector.
    static std::vector<std::string> Options(CktListFormat* list)
    {
        std::vector<std::string> names;
        for (POSITION position = list->GetListOptoinHeadPosition(); position != nullptr;)
            names.push_back(Utf8Of(list->GetNextListOption(position)));
        return names;
    }

    CktMap* m_pMap = nullptr;
    CktTopic* m_pTopic = nullptr;
    // Null until ReadValue first succeeds; WrittenValue reads it without a check.
    CktTopic* m_pReadTopic = nullptr;
    CktAttributeBoxBusinessDataProperty* m_pBox = nullptr;
    CktAttributeValue* m_pValue = nullptr;
};

TEST_F(AttributeValueTest, ValuesAndFormatsReadAndAreWrittenBackAsRead)
{
    // Each entry holds something that could get lost on the way: all eight format children in one
    // value, limits of 4294967295 (the largest unsigned 32-bit number), an empty Text, an Integer
    // of 0, and Format and Type texts that the enumerations don't know.
    const char* const values[] = {
        "<ap:CustomPropertyValue Format=\"urn:corvane:Currency\" Type=\"urn:corvane:Number\" Number=\"1234.5\">"
        "<ap:CurrencyFormat CurrencySymbol=\"$\" DecimalPlaces=\"2\"/></ap:CustomPropertyValue>",
        "<ap:CustomPropertyValue><ap:TextFormat MaximumLength=\"12\"/><ap:MaskedFieldFormat Mask=\"99\" Literal=\"\" "
        "ValidChars=\"0123\"/><ap:IntegerFormat MaxInt=\"4294967295\" MinInt=\"4294967295\"/><ap:ListFormat EnableEdit=\"false\">"
        "<ap:ListOption Name=\"Red\"/><ap:ListOption Name=\"\"/></ap:ListFormat><ap:CurrencyFormat/><ap:PercentageFormat "
        "DecimalPlaces=\"0\"/><ap:FileLinkFormat OpenfileDefault=\"true\"/><ap:CustomFormat CustomFormatOption=\"urn:corvane:PopupDialog\"/>"
        "</ap:CustomPropertyValue>",
        "<ap:CustomPropertyValue Format=\"urn:corvane:FileLink\" Type=\"urn:corvane:Text\" Text=\"\"/>",
        "<ap:CustomPropertyValue Format=\"urn:corvane:Sparkline\" Type=\"urn:corvane:Blob\" Color=\"ff102030\" "
        "DateTime=\"2026-03-04T09:30:00\" Integer=\"0\"/>",
        // No bound between the two is checked.
        "<ap:CustomPropertyValue><ap:IntegerFormat MaxInt=\"1\" MinInt=\"9\"/></ap:CustomPropertyValue>",
    };
    for (const char* value : values) {
        ASSERT_NE(nullptr, ReadValue(value)) << value;
        // Both sides go through SortedAttributes, so the order of attributes within an element may
        // differ, but a missing, added or altered one fails.
        EXPECT_EQ(SortedAttributes(value), SortedAttributes(WrittenValue()));
    }
}

TEST_F(AttributeValueTest, EnumerationsReadTheirValuesAndFallBackOnUnknownTexts)
{
    // The last two rows fall back to text for both format and type: one has unknown words, the
    // other differs from known words just in case, as in currency for Currency.
    const struct {
        const char* attributes;
        EktAttributeDataValueFormat format;
        EktAttributeDataValueType type;
    } cases[] = {
        {"Format=\"urn:corvane:FileLink\" Type=\"urn:corvane:Text\"", kAttributeDataValueFormatFileLink, kAttributeDataValueTypeText},
        {"Format=\"urn:corvane:Custom\" Type=\"urn:corvane:Integer\"", kAttributeDataValueFormatCustom, kAttributeDataValueTypeInteger},
        {"Format=\"urn:corvane:Currency\" Type=\"urn:corvane:DateTime\"", kAttributeDataValueFormatCurrency,
         kAttributeDataValueTypeDateTime},
        {"Format=\"urn:corvane:Sparkline\" Type=\"urn:corvane:Blob\"", kAttributeDataValueFormatText, kAttributeDataValueTypeText},
        {"Format=\"urn:corvane:currency\" Type=\"urn:corvane:number\"", kAttributeDataValueFormatText, kAttributeDataValueTypeText},
    };
    for (const auto& c : cases) {
        CktAttributeValue* value = ReadValue(std::string("<ap:CustomPropertyValue ") + c.attributes + "/>");
        ASSERT_NE(nullptr, value) << c.attributes;
        EXPECT_EQ(c.format, value->m_format.GetValue()) << c.attributes;
        EXPECT_EQ(c.type, value->m_type.GetValue()) << c.attributes;
    }
    CktCustomFormat* custom = ReadValue("<ap:CustomPropertyValue><ap:CustomFormat CustomFormatOption=\"urn:corvane:PopupDialog\"/>"
                                        "</ap:CustomPropertyValue>")
                                  ->GetCustomFormat();
    EXPECT_EQ(kCustomFormatOptionPopupDialog, custom->m_customFormatOption.GetValue());
    // Asking for the format creates it with its option still null. The option set next is found
    // through a second GetCustomFormat call, so the getter hands back the existing format.
    EXPECT_TRUE(m_pValue->GetCustomFormat()->m_customFormatOption.IsNull());
    m_pValue->GetCustomFormat()->SetOption(kCustomFormatOptionDropdown);
    EXPECT_EQ(kCustomFormatOptionDropdown, m_pValue->GetCustomFormat()->m_customFormatOption.GetValue());
}

TEST_F(AttributeValueTest, AValueWithANumberAndNoTypeIsText)
{
    CktAttributeValue* value = ReadValue("<ap:CustomPropertyValue Number=\"3.5\"/>");
    ASSERT_NE(nullptr, value);
    // A number alone doesn't imply a type. The stored type stays null and GetValueType answers
    // text, while the number 3.5 is still readable. The written text below shows that the fallback
    // isn't saved as a Type attribute.
    EXPECT_TRUE(value->m_type.IsNull());
    EXPECT_EQ(kAttributeDataValueTypeText, value->GetValueType());
    EXPECT_DOUBLE_EQ(3.5, value->m_number.GetValue());
    EXPECT_EQ("<ap:CustomPropertyValue Number=\"3.5\"/>", WrittenValue());
    value->SetType(kAttributeDataValueTypeNumber);
    EXPECT_EQ(kAttributeDataValueTypeNumber, value->GetValueType());
}

TEST_F(AttributeValueTest, EverySetterIsOneChangeAndFormatsAskedForAreWrittenFromThenOn)
{
    // Creating a format by asking for it is not a change in itself, so the count stays at 0.
    m_pValue->GetIntegerFormat();
    EXPECT_EQ(0u, m_pMapHost->GetRollbackCount());
    // Setting the same empty text twice counts twice, because setters don't compare with the old
    // value. With SetMaxInt that makes 2 + 1 = 3, and the getter in front of it adds nothing.
    m_pValue->SetText(CString());
    m_pValue->SetText(CString());
    m_pValue->GetIntegerFormat()->SetMaxInt(5);
    EXPECT_EQ(3u, m_pMapHost->GetRollbackCount());
    std::string text = XmlText(m_pMap);
    // An empty text differs from a null one: it is written as Text="", whereas SetTextNull below
    // takes the attribute away.
    EXPECT_NE(std::string::npos, text.find("<ap:CustomPropertyValue Text=\"\"><ap:IntegerFormat MaxInt=\"5\"/>")) << text;
    ExpectUndoAndRedo(m_pMap, [&] {
        // The attribute is looked up again by its URI, so these edits don't rely on the m_pValue
        // pointer taken in SetUp.
        CktAttributeValue* value = m_pBox->GetAttributeGroup()->FindAttributeByUri(CString(u"urn:p"), false)->GetAttributeValue();
        value->SetTextNull();
        value->SetNumber(2.0);
        // Undoes the line before it, so the text expected below has no Number attribute.
        value->SetNumberNull();
        value->SetColor(0x80FF0000);
        value->SetInteger(4294967295U);
        value->SetDateTime(CTime(2026, 5, 6, 7, 8, 9, -1));
    });
    text = XmlText(m_pMap);
    // The expected tag ends in a plain bracket, not a self-closing one, because the integer format
    // set earlier is still a child. The color 0x80FF0000 is written as eight lower-case
    // hexadecimal digits.
    EXPECT_NE(std::string::npos, SortedAttributes(text).find(SortedAttributes(
                                     "<ap:CustomPropertyValue Color=\"80ff0000\" DateTime=\"2026-05-06T07:08:09\" Integer=\"4294967295\">")))
        << text;
}

TEST_F(AttributeValueTest, AFormatMadeInsideABracketGoesWithItsUndo)
{
    ExpectUndoAndRedo(m_pMap, [&] {
        // The getters below create both formats after the bracket opens, so one undo has to remove
        // the formats together with the limit and the option put in them. BeforeModified needs its
        // matching AfterModified.
        m_pBox->BeforeModified();
        CktAttributeValue* value = m_pBox->GetAttributeGroup()->FindAttributeByUri(CString(u"urn:p"), false)->GetAttributeValue();
        value->GetIntegerFormat()->SetMaxInt(5);
        value->GetListFormat()->AddListOption(CString(u"one"));
        m_pBox->AfterModified();
    });
}

TEST_F(AttributeValueTest, RemovingAllFormatsKeepsTheFileLinkAndTheDate)
{
    FillTestAttributeBox(m_pBox);
    CktAttributeValue* value = m_pBox->GetAttributeGroup()->FindAttributeByUri(CString(u"urn:prop:code"), true)->GetAttributeValue();
    value->GetTextFormat()->SetMaxLength(3);
    value->GetListFormat()->AddListOption(CString(u"a"));
    value->GetCurrencyFormat()->SetDecimalPlaces(1);
    value->GetPercentageFormat()->SetDecimalPlaces(1);
    value->GetCustomFormat()->SetOption(kCustomFormatOptionInline);
    // This format and the date set below are the two things expected to survive RemoveAllFormat.
    value->GetFileLinkFormat()->SetOpenfileDefault(false);
    value->SetNumber(1.0);
    value->SetColor(1);
    value->SetInteger(1);
    value->SetDateTime(CTime(2026, 1, 2, 3, 4, 5, -1));
    // Drops the count of the setters above, so the 1 expected next belongs to RemoveAllFormat
    // alone, although it resets many fields.
    m_pMapHost->ClearDeltas();
    value->RemoveAllFormat();
    EXPECT_EQ(1u, m_pMapHost->GetRollbackCount());
    EXPECT_TRUE(value->m_text.IsNull() && value->m_number.IsNull() && value->m_color.IsNull() && value->m_type.IsNull()
                && value->m_format.IsNull() && value->m_integer.IsNull());
    // Format and type are null by now, yet GetValue still answers text for both. Code that must
    // tell unset from text has to ask IsNull.
    EXPECT_EQ(kAttributeDataValueFormatText, value->m_format.GetValue());
    EXPECT_EQ(kAttributeDataValueTypeText, value->m_type.GetValue());
    const std::string text = SortedAttributes(XmlText(m_pMap));
    // The expected text runs from the opening of the value to its closing tag with one child
    // inside, so a text, list, currency, percentage or custom format left behind would break the
    // match.
    EXPECT_NE(std::string::npos, text.find(SortedAttributes("<ap:CustomProperty CustomPropertyName=\"Code\" CustomPropertyUri=\"urn:prop:code\" "
                                                            "Basic=\"true\"><ap:CustomPropertyValue DateTime=\"2026-01-02T03:04:05\">"
                                                            "<ap:FileLinkFormat OpenfileDefault=\"false\"/></ap:CustomPropertyValue>"
                                                            "</ap:CustomProperty>")))
        << text;
}

TEST_F(AttributeValueTest, AListFormatKeepsItsOptionsInOrderAndRemovesTheFirstOfAName)
{
    CktListFormat* list = m_pValue->GetListFormat();
    EXPECT_EQ(nullptr, list->GetListOptoinHeadPosition());
    // A null position is accepted and gives an empty string, so reading past the end is harmless.
    POSITION none = nullptr;
    EXPECT_TRUE(list->GetNextListOption(none).IsEmpty());
    // Names needn't be unique: Red is stored twice and keeps both places.
    for (const char16_t* name : {u"Red", u"Green", u"Red"})
        list->AddListOption(CString(name));
    EXPECT_EQ((std::vector<std::string>{"Red", "Green", "Red"}), Options(list));

    m_pMapHost->ClearDeltas();
    list->RemoveListOption(CString(u"Red"));
    // Just the first Red goes. Red, Green, Red becomes Green, Red, and the later duplicate stays.
    EXPECT_EQ((std::vector<std::string>{"Green", "Red"}), Options(list));
    // Case counts; a name not there changes nothing but is still one change.
    list->RemoveListOption(CString(u"green"));
    EXPECT_EQ((std::vector<std::string>{"Green", "Red"}), Options(list));
    // One for the removal that found Red and one for the removal that found nothing.
    EXPECT_EQ(2u, m_pMapHost->GetRollbackCount());
    EXPECT_TRUE(list->m_enableEdit.IsNull());
    list->SetEnableEdit(false);
    EXPECT_NE(std::string::npos, XmlText(m_pMap).find("EnableEdit=\"false\""));
    ExpectUndoAndRedo(m_pMap, [&] {
        m_pBox->GetAttributeGroup()->FindAttributeByUri(CString(u"urn:p"), false)->GetAttributeValue()->GetListFormat()->RemoveAllOptions();
    });
}

TEST_F(AttributeValueTest, TheSmallFormatsStoreWhatTheyAreGiven)
{
    // A zero length is stored and written as MaximumLength="0"; it doesn't count as unset.
    m_pValue->GetTextFormat()->SetMaxLength(0);
    m_pValue->GetMaskedFieldFormat()->SetMask(CString(u"(999)"));
    m_pValue->GetMaskedFieldFormat()->SetLiteral(CString(u"()"));
    m_pValue->GetMaskedFieldFormat()->SetValidChars(CString());
    // A minimum of 10 with a maximum of 2 is kept as given, since neither setter looks at the
    // other limit.
    m_pValue->GetIntegerFormat()->SetMinInt(10);
    m_pValue->GetIntegerFormat()->SetMaxInt(2);
    m_pValue->GetFileLinkFormat()->SetOpenfileDefault(true);
    // One per setter: 1 for the text format, 3 for the masked field, 2 for the integer format and
    // 1 for the file link. The repeated getter calls add nothing.
    EXPECT_EQ(7u, m_pMapHost->GetRollbackCount());
    const std::string text = SortedAttributes(XmlText(m_pMap));
    // The four formats must stand directly next to each other, so a format that was not asked for
    // may not appear between them.
    EXPECT_NE(std::string::npos, text.find(SortedAttributes("<ap:TextFormat MaximumLength=\"0\"/><ap:MaskedFieldFormat Mask=\"(999)\" "
                                                            "Literal=\"()\" ValidChars=\"\"/><ap:IntegerFormat MaxInt=\"2\" "
                                                            "MinInt=\"10\"/><ap:FileLinkFormat OpenfileDefault=\"true\"/>")))
        << text;
}

}  // namespace
}  // namespace TlDataModelTest
