// Topic tags, bookmarks and the control strip: reading, writing, and one change per call.
#include "CMemFile.h"
#include "CktBookmarkProperty.h"
#include "CktCustomControlStripDataProperty.h"
#include "CktCustomControlStripIcon.h"
#include "CktMap.h"
#include "CktTopic.h"
#include "CktTopicProperty.h"
#include "CktTopicTagProperty.h"
#include "MapModelTestSupport.h"

#include <string>
#include <vector>

namespace TlDataModelTest {
namespace {

// Gives the tests a document map with one sub-topic under the central topic and that sub-topic's
// control strip. Set-up changes are cleared before the test body starts, so GetRollbackCount
// speaks for the test's own calls: the first icon added brings it to 1.
class TopicTagsTest : public MapModelTest {
protected:
    void SetUp() override
    {
        MapModelTest::SetUp();
        m_pMap = MakeDocumentMap();
        m_pTopic = Central(m_pMap)->AddSubTopic(nullptr);
        m_pStrip = m_pTopic->GetCustomControlStripDataProperty();
        // Clearing comes after the topic and strip exist, so nothing made during set-up is counted
        // or undone with a test's edits.
        m_pMapHost->ClearDeltas();
        m_pMapHost->SetEmittingDeltas(true);
    }

    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        // GetNextIcon moves pos on and makes it null after the last icon, so the loop header needs
        // no step of its own. Names come out in strip order, duplicates included.
        for (POSITION pos = m_pStrip->GetIconHeadPosition(); pos != nullptr;)
            names.push_back(Utf8Of(m_pStrip->GetNextIcon(pos)->GetName()));
        return names;
    }

    CktMap* m_pMap = nullptr;
    CktTopic* m_pTopic = nullptr;
    CktCustomControlStripDataProperty* m_pStrip = nullptr;
};

TEST_F(TopicTagsTest, ATagReadWithoutItsValueHoldsFalseAndATagSetFalseIsStillWritten)
{
    EXPECT_FALSE(m_pTopic->HasTopicTag());
    EXPECT_FALSE(m_pTopic->HasTopicTagProperty());

    CktTopicTagProperty* tag = CktTopicTagProperty::New(m_pMapContext);
    Track(tag);
    const CString text(u"<ap:Topic xmlns:ap=\"http://schemas.thoughtloom.org/ThoughtLoom/Application/2003\">"
                       u"<ap:TopicBookmark/></ap:Topic>");
    auto* read = dynamic_cast<CktTopic*>(CktXmlElement::ReadFromXmlString(m_pMapContext, text, SchemaValidationFullChecking, nullptr));
    ASSERT_NE(nullptr, read);
    Track(read);
    ASSERT_TRUE(read->HasTopicTagProperty());
    CktTopicTagProperty* readTag = read->GetTopicTagProperty();
    // The element stands in the text without its value. Reading must give a stored false, not a
    // null, so the topic has the tag property while HasTopicTag, which looks at the value, says
    // no.
    EXPECT_FALSE(readTag->m_topicBookmark.IsNull());
    EXPECT_FALSE(readTag->m_topicBookmark.GetValue());
    EXPECT_FALSE(read->HasTopicTag());

    m_pTopic->GetTopicTagProperty()->m_topicBookmark.SetValue(true);
    EXPECT_TRUE(m_pTopic->HasTopicTag());
    // False is a value like true here. The topic no longer counts as tagged, but the attribute
    // must still appear in the XML, unlike a value that was never set.
    m_pTopic->GetTopicTagProperty()->m_topicBookmark.SetValue(false);
    EXPECT_FALSE(m_pTopic->HasTopicTag());
    EXPECT_NE(std::string::npos, XmlText(m_pMap).find("TopicBookmark=\"false\""));
}

TEST_F(TopicTagsTest, AddingAnIconThatIsThereChangesNothing)
{
    CktCustomControlStripIcon* first = m_pStrip->AddIcon(CString(u"urn:a"));
    EXPECT_EQ(1u, m_pMapHost->GetRollbackCount());
    // Adding a name the strip already holds returns the icon that is there, and the rollback count
    // stays at 1 because no change is opened.
    EXPECT_EQ(first, m_pStrip->AddIcon(CString(u"urn:a")));
    EXPECT_EQ(1u, m_pMapHost->GetRollbackCount());
    m_pStrip->AddIcon(CString(u"urn:b"));
    EXPECT_EQ((std::vector<std::string>{"urn:a", "urn:b"}), Names());
    EXPECT_EQ(nullptr, m_pStrip->GetIcon(CString(u"urn:c")));
}

TEST_F(TopicTagsTest, DuplicateNamesAreFoundLastAndRemovedTogetherInOneChange)
{
    const CString text(u"<ap:Topic xmlns:ap=\"http://schemas.thoughtloom.org/ThoughtLoom/Application/2003\">"
                       u"<ap:CustomControlStripData>"
                       u"<ap:CustomControlStripIcon Uri=\"urn:a\"/><ap:CustomControlStripIcon Uri=\"urn:b\"/>"
                       u"<ap:CustomControlStripIcon Uri=\"urn:a\"/></ap:CustomControlStripData></ap:Topic>");
    auto* readTopic =
        dynamic_cast<CktTopic*>(CktXmlElement::ReadFromXmlString(m_pMapContext, text, SchemaValidationFullChecking, nullptr));
    ASSERT_NE(nullptr, readTopic);
    Track(readTopic);
    CktCustomControlStripDataProperty* read = readTopic->GetCustomControlStripDataProperty();
    // Two steps leave pos at the third icon, the second "urn:a". Lookup by name has to return that
    // one, not the first match from the head.
    POSITION pos = read->GetIconHeadPosition();
    read->GetNextIcon(pos);
    read->GetNextIcon(pos);
    EXPECT_EQ(read->GetIconAt(pos), read->GetIcon(CString(u"urn:a")));

    m_pStrip->SetFrom(read);
    EXPECT_EQ((std::vector<std::string>{"urn:a", "urn:b", "urn:a"}), Names());
    // Copying three icons counts as one change. Removing "urn:a" below takes out both icons of
    // that name and adds just one more.
    EXPECT_EQ(1u, m_pMapHost->GetRollbackCount());
    m_pStrip->RemoveIcon(CString(u"urn:a"));
    EXPECT_EQ((std::vector<std::string>{"urn:b"}), Names());
    EXPECT_EQ(2u, m_pMapHost->GetRollbackCount());

    // Undo gives the three icons back, in their order.
    m_pMapHost->ClearDeltas();
    m_pStrip->RemoveAllIcons();
    EXPECT_TRUE(Names().empty());
    m_pStrip->RemoveAllIcons();
    // ClearDeltas restarts the count, so the 2 comes from the two RemoveAllIcons calls above. The
    // second finds an empty strip and is counted all the same, unlike AddIcon with a known name.
    EXPECT_EQ(2u, m_pMapHost->GetRollbackCount());
    m_pStrip->SetFrom(read);
    m_pMapHost->ClearDeltas();
    m_pStrip->RemoveIconAt(m_pStrip->GetIconHeadPosition());
    // A null position removes nothing, yet it too is counted as a change, which brings the count
    // to 2. The single Undo below still restores all three icons.
    m_pStrip->RemoveIconAt(nullptr);
    EXPECT_EQ(2u, m_pMapHost->GetRollbackCount());
    EXPECT_EQ((std::vector<std::string>{"urn:b", "urn:a"}), Names());
    ASSERT_TRUE(m_pMapHost->Undo());
    EXPECT_EQ((std::vector<std::string>{"urn:a", "urn:b", "urn:a"}), Names());
}

TEST_F(TopicTagsTest, EmptyPropertiesAreNotWritten)
{
    // The three properties are asked for but given no value, so the written map must not mention
    // them.
    m_pTopic->GetBookmarkProperty();
    m_pTopic->GetCustomControlStripDataProperty();
    m_pTopic->GetTopicTagProperty();
    const std::string xml = XmlText(m_pMap);
    // The search for "Bookmark" also matches "TopicBookmark", so one check covers both the
    // bookmark and the topic tag.
    EXPECT_EQ(std::string::npos, xml.find("Bookmark")) << xml;
    EXPECT_EQ(std::string::npos, xml.find("CustomControlStripData")) << xml;
    m_pTopic->GetBookmarkProperty()->m_name.SetValue(CString(u"Here"));
    EXPECT_NE(std::string::npos, XmlText(m_pMap).find("Name=\"Here\""));
}

TEST_F(TopicTagsTest, TheHostFindsTopicsByTheirBookmarkName)
{
    CktTopic* other = Central(m_pMap)->AddSubTopic(nullptr);
    CktTopic* unnamed = Central(m_pMap)->AddSubTopic(nullptr);
    m_pTopic->GetBookmarkProperty()->m_name.SetValue(CString(u"Here"));
    other->GetBookmarkProperty()->m_name.SetValue(CString(u"Here"));
    // This topic has a bookmark property but no name. Neither the search for "Here" nor the one
    // for an empty name may return it.
    unnamed->GetBookmarkProperty();

    CktDataModelObject* first = m_pMapHost->FindFirstDataModelObjectByBookmarkNameId(CString(u"Here"));
    // Which of the two topics comes first is left open. What is fixed is that the single search
    // and the first entry of the full search agree.
    EXPECT_TRUE(first == m_pTopic || first == other);
    CAtlArray<CktDataModelObject*> found;
    m_pMapHost->FindDataModelObjectsByBookmarkNameId(CString(u"Here"), found);
    ASSERT_EQ(2u, found.GetCount());
    EXPECT_NE(found[0], found[1]);
    EXPECT_EQ(first, found[0]);

    EXPECT_EQ(nullptr, m_pMapHost->FindFirstDataModelObjectByBookmarkNameId(CString(u"There")));
    CAtlArray<CktDataModelObject*> none;
    m_pMapHost->FindDataModelObjectsByBookmarkNameId(CString(u""), none);
    EXPECT_EQ(0u, none.GetCount());
}

}  // namespace
}  // namespace TlDataModelTest
