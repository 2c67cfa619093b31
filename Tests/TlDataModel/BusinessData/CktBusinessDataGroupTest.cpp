// The business-data group of a topic, its business data and its custom business data: children
// made on request and written in order, emptying, the business-data type and the zoom option
// after a read.
#include "AttributeBoxTestSupport.h"
#include "CktAttributeBoxBusinessDataProperty.h"
#include "CktAttributeGroup.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktBusinessDataProperty.h"
#include "CktCustomBusinessDataGroupProperty.h"
#include "CktCustomBusinessDataImageProperty.h"
#include "CktCustomBusinessDataProperty.h"
#include "CktMap.h"
#include "CktTableBusinessDataGroupProperty.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTopic.h"
#include "FileFormatTestSupport.h"
#include "MapModel/MapModelTestSupport.h"

#include <string>

namespace TlDataModelTest {
namespace {

// Checks the children of a topic's business-data group, which are created when first asked for,
// and what remains of them after writing, emptying, undo and reading. Tests either fill m_pGroup
// on a live map and search the text from XmlText, or parse a topic with ReadTopic and look at its
// fields. Writing is not neutral here: it drops empty children and an empty group, so a pointer
// fetched before XmlText may need fetching again. Unlike tests that count changes, these judge the
// undo steps through ExpectUndoAndRedo.
class BusinessDataGroupTest : public MapModelTest {
protected:
    void SetUp() override
    {
        MapModelTest::SetUp();
        m_pMap = MakeDocumentMap();
        m_pTopic = Central(m_pMap)->AddSubTopic(nullptr);
        m_pGroup = m_pTopic->GetBusinessDataGroupProperty();
    }

    // Returns null when the text doesn't give a topic, so callers assert before using it. The
    // group text must be a complete BusinessDataGroup element.
    CktTopic* ReadTopic(const char* group)
    {
        auto* topic = dynamic_cast<CktTopic*>(ReadTestTopicWithBusinessData(m_pMapContext, group));
        if (topic != nullptr)
            Track(topic);
        return topic;
    }

    CktMap* m_pMap = nullptr;
    CktTopic* m_pTopic = nullptr;
    // Fetched once in SetUp. A test that writes the map while the group is still empty has to
    // fetch it again.
    CktBusinessDataGroupProperty* m_pGroup = nullptr;
};

TEST_F(BusinessDataGroupTest, ChildrenAreWrittenInTheirOrderWhateverOrderTheyWereAskedFor)
{
    // Asked for and left empty, the business data is dropped when written, and the empty
    // group with it.
    m_pGroup->GetBusinessDataProperty();
    EXPECT_EQ(std::string::npos, XmlText(m_pMap).find("BusinessData"));
    // The write above removed the empty group from the topic, so the pointer from SetUp no longer
    // stands for the topic's group. Filling the old one would not show in the text.
    m_pGroup = m_pTopic->GetBusinessDataGroupProperty();

    // Asked for in the reverse of the order they are written in: custom data, then attribute box,
    // then business data. Each gets a value because an empty child would be dropped.
    m_pGroup->GetCustomBusinessDataGroupProperty()->GetCustomBusinessDataProperty()->m_zoomContent.SetValue(true);
    m_pGroup->GetAttributeBoxBusinessDataProperty()->m_shortForm.SetValue(true);
    m_pGroup->GetBusinessDataProperty()->m_businessDataType.SetValue(kBusinessDataTypeCustom);
    // Repeated calls give the same object; a child is created once.
    EXPECT_EQ(m_pGroup->GetBusinessDataProperty(), m_pGroup->GetBusinessDataProperty());
    const std::string text = XmlText(m_pMap);
    // The trailing space matters: without it the search would stop at the BusinessDataGroup
    // element around it.
    const size_t data = text.find("<ap:BusinessData ");
    const size_t box = text.find("<ap:CustomPropertiesBusinessData ");
    const size_t custom = text.find("<ap:CustomBusinessDataGroup>");
    ASSERT_NE(std::string::npos, data);
    EXPECT_LT(data, box);
    EXPECT_LT(box, custom);
    EXPECT_NE(std::string::npos, text.find("BusinessDataType=\"urn:corvane:Custom\""));
    EXPECT_TRUE(m_pGroup->IsMandatory());
    EXPECT_TRUE(m_pGroup->GetBusinessDataProperty()->IsMergedInRange());
}

TEST_F(BusinessDataGroupTest, ATableAskedForComesInsideItsGroupBeforeTheCustomDataAndAfterTheBusinessData)
{
    m_pGroup->GetCustomBusinessDataGroupProperty()->GetCustomBusinessDataProperty()->m_zoomContent.SetValue(true);
    CktTableBusinessDataProperty* table = m_pGroup->GetTableBusinessDataProperty();
    // The shortcut on the group and the longer way through the table group lead to one and the
    // same table.
    EXPECT_EQ(table, m_pGroup->GetTableBusinessDataGroupProperty()->GetTableBusinessDataProperty());
    table->SetCellFillColor(0, 0, 1, 1, 0xFF00FF00);
    // Set last although it is written first, so the order checked below can't come from the order
    // of the calls.
    m_pGroup->GetBusinessDataProperty()->m_businessDataType.SetValue(kBusinessDataTypeTable);
    const std::string text = XmlText(m_pMap);
    const size_t data = text.find("<ap:BusinessData ");
    // One search covers both the nesting and the position: the table has to be the first child of
    // its group.
    const size_t group = text.find("<ap:TableBusinessDataGroup><ap:TableBusinessData ");
    ASSERT_NE(std::string::npos, group) << text;
    EXPECT_LT(data, group);
    EXPECT_LT(group, text.find("<ap:CustomBusinessDataGroup>"));
    ExpectUndoAndRedo(m_pMap, [&] { m_pGroup->Empty(); });
}

TEST_F(BusinessDataGroupTest, EmptyResetsTheBusinessDataAndEmptiesOnlyTheChildrenThatExist)
{
    CktBusinessDataProperty* data = m_pGroup->GetBusinessDataProperty();
    // Four fields of different kinds are filled. Empty resets the first three, while the read-only
    // flag is expected to outlive it.
    data->m_uri.SetValue(CString(u"urn:type:order"));
    data->m_width.SetValue(120.0F);
    data->m_resizable.SetValue(true);
    data->m_readOnly.SetValue(true);
    ExpectUndoAndRedo(m_pMap, [&] { m_pGroup->Empty(); });
    // The check above ends with the redo, so the emptied state is what is seen here. The pointer
    // taken before the undo still leads to the live object.
    EXPECT_TRUE(data->m_uri.IsNull());
    EXPECT_TRUE(data->m_width.IsNull());
    EXPECT_TRUE(data->m_resizable.IsNull());
    EXPECT_TRUE(data->m_businessDataType.IsNull());
    // Left as it was.
    EXPECT_TRUE(data->m_readOnly.GetValue());
    const std::string text = XmlText(m_pMap);
    // Empty must not create children just to empty them. The getters would do so if it went
    // through them, and the text would show it if they held anything.
    EXPECT_EQ(std::string::npos, text.find("CustomPropertiesBusinessData"));
    EXPECT_EQ(std::string::npos, text.find("CustomBusinessDataGroup"));

    // Existing children are emptied; the picture goes, the group stays a child.
    FillTestAttributeBox(m_pGroup->GetAttributeBoxBusinessDataProperty());
    FillTestCustomBusinessData(m_pGroup->GetCustomBusinessDataGroupProperty());
    // Now the same call meets children that exist, so undo has to bring back the attribute groups,
    // the picture and the zoom option.
    ExpectUndoAndRedo(m_pMap, [&] { m_pGroup->Empty(); });
    EXPECT_FALSE(m_pGroup->GetAttributeBoxBusinessDataProperty()->HasAttributeGroup());
    EXPECT_TRUE(m_pGroup->GetCustomBusinessDataGroupProperty()->GetCustomBusinessDataImageProperty()->IsDataNull());
    EXPECT_TRUE(m_pGroup->GetCustomBusinessDataGroupProperty()->GetCustomBusinessDataProperty()->m_zoomContent.IsNull());
}

TEST_F(BusinessDataGroupTest, TheBusinessDataTypeReadsItsFourTextsAndKeepsAnyOther)
{
    // Each attribute starts with a space so it can be appended straight after the Uri. Without the
    // attribute the type is null and reads as 0. Spreadsheet is unknown: it counts as present and
    // reads as None, so the value alone can't tell it from a real None.
    const struct {
        const char* attribute;
        bool present;
        EktBusinessDataType value;
    } cases[] = {
        {"", false, EktBusinessDataType(0)},
        {" BusinessDataType=\"urn:corvane:None\"", true, kBusinessDataTypeNone},
        {" BusinessDataType=\"urn:corvane:Custom\"", true, kBusinessDataTypeCustom},
        {" BusinessDataType=\"urn:corvane:CustomProperties\"", true, kBusinessDataTypeCustomProperties},
        {" BusinessDataType=\"urn:corvane:Table\"", true, kBusinessDataTypeTable},
        {" BusinessDataType=\"urn:corvane:Spreadsheet\"", true, kBusinessDataTypeNone},
    };
    for (const auto& c : cases) {
        // The Uri gives the element content in every row, including the one without a type, where
        // it would otherwise be empty and dropped on writing.
        const std::string group = std::string("<ap:BusinessDataGroup><ap:BusinessData Uri=\"urn:t\"") + c.attribute
                                  + "/></ap:BusinessDataGroup>";
        CktTopic* topic = ReadTopic(group.c_str());
        ASSERT_NE(nullptr, topic) << c.attribute;
        CktBusinessDataProperty* data = topic->GetBusinessDataGroupProperty()->GetBusinessDataProperty();
        EXPECT_EQ(c.present, !data->m_businessDataType.IsNull()) << c.attribute;
        EXPECT_EQ(c.value, data->m_businessDataType.GetValue()) << c.attribute;
        // Written back as read, the unknown text included.
        const std::string text = XmlText(topic);
        // The search uses the very text that was read, so an unknown type must not be written back
        // as None.
        if (c.present)
            EXPECT_NE(std::string::npos, text.find(c.attribute)) << text;
        else
            EXPECT_EQ(std::string::npos, text.find("BusinessDataType")) << text;
    }
}

TEST_F(BusinessDataGroupTest, CustomBusinessDataReadWithoutTheZoomOptionZoomsItsContent)
{
    CktTopic* topic = ReadTopic("<ap:BusinessDataGroup><ap:CustomBusinessDataGroup><ap:CustomBusinessData/>"
                                "</ap:CustomBusinessDataGroup></ap:BusinessDataGroup>");
    ASSERT_NE(nullptr, topic);
    CktCustomBusinessDataGroupProperty* group = topic->GetBusinessDataGroupProperty()->GetCustomBusinessDataGroupProperty();
    CktCustomBusinessDataProperty* read = group->GetCustomBusinessDataProperty();
    // Reading fills in the missing option with true as a stored value, not as a mere default. That
    // is why it is no longer null and why it appears in the text below, though the source had no
    // such attribute.
    EXPECT_FALSE(read->m_zoomContent.IsNull());
    EXPECT_TRUE(read->m_zoomContent.GetValue());
    EXPECT_NE(std::string::npos, SortedAttributes(XmlText(topic)).find("ZoomContent=\"true\"/>")) << XmlText(topic);
    EXPECT_TRUE(group->IsMandatory());

    // A new one holds nothing until set; a copy of it removes the option.
    CktCustomBusinessDataProperty* fresh = m_pGroup->GetCustomBusinessDataGroupProperty()->GetCustomBusinessDataProperty();
    // The filling in belongs to reading. An object made on request starts with a null option.
    EXPECT_TRUE(fresh->m_zoomContent.IsNull());
    // Set to false so the copy can't be mistaken for the true that reading fills in.
    read->m_zoomContent.SetValue(false);
    fresh->SetFrom(read);
    EXPECT_FALSE(fresh->m_zoomContent.IsNull());
    EXPECT_FALSE(fresh->m_zoomContent.GetValue());
    // Made directly and not through a group, so no topic holds it and the fixture has to track it.
    CktCustomBusinessDataProperty* other = CktCustomBusinessDataProperty::New(m_pMapContext);
    Track(other);
    // Copying carries over null as well: the false copied before is cleared, not kept, and undo
    // has to restore it.
    ExpectUndoAndRedo(m_pMap, [&] { fresh->SetFrom(other); });
    EXPECT_TRUE(fresh->m_zoomContent.IsNull());
}

TEST_F(BusinessDataGroupTest, EmptyingACustomGroupWithoutChildrenMakesNone)
{
    CktCustomBusinessDataGroupProperty* group = m_pGroup->GetCustomBusinessDataGroupProperty();
    group->Empty();
    // Gives the topic's group something to write. Without it the whole group would be dropped, and
    // the search below would find nothing whatever Empty had done.
    m_pGroup->GetBusinessDataProperty()->m_uri.SetValue(CString(u"urn:t"));
    const std::string text = XmlText(m_pMap);
    // This one name is also the start of the group and image element names, so a single search
    // rules out all three.
    EXPECT_EQ(std::string::npos, text.find("CustomBusinessData"));
}

TEST_F(BusinessDataGroupTest, TheCustomPictureIsAPartOfTheArchive)
{
    FillTestCustomBusinessData(m_pGroup->GetCustomBusinessDataGroupProperty());
    const std::string text = SortedAttributes(XmlText(m_pMap));
    // The picture must follow directly after the custom data, whose zoom option the helper has set
    // to false.
    EXPECT_NE(std::string::npos, text.find("ZoomContent=\"false\"/><ap:CustomBusinessDataImage")) << text;
    ASSERT_NE(nullptr, ExpectSameMapFromArchive(m_pMap));
}

}  // namespace
}  // namespace TlDataModelTest
