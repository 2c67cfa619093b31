// Topic text labels: adding without duplicates, insertion, removal, renaming in place, and
// undo and redo of each kind of label edit.
#include "CktMap.h"
#include "CktSubTopicsProperty.h"
#include "CktTextLabelsProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicProperty.h"
#include "Markers/MarkerTestSupport.h"

#include <functional>
#include <string>

namespace TlDataModelTest {
namespace {

// Drives a topic's text labels through their property and checks the order, the returned indexes
// and what reaches the host. SetUp takes the label property of the base fixture's topic, and
// Labels turns the list into one string so that order and content are compared together. Edits go
// straight to the property or through Rename, and the later tests send labels through the archive
// and through undo and redo.
class TopicTextLabelsTest : public MarkerTest {
protected:
    void SetUp() override
    {
        MarkerTest::SetUp();
        m_pLabels = m_pTopic->GetTextLabelsProperty();
    }
    std::string Labels() const
    {
        std::string text;
        for (uint32_t i = 0; i < m_pLabels->GetTextLabelsCount(); ++i)
            text += Utf8Of(m_pLabels->GetTextLabelNameAt(i)) + " ";
        return text;
    }
    // As the application renames a label in place: remove it, then add the new name where it
    // stood, appending when it stood last.
    void Rename(const CString& from, const CString& to)
    {
        ASSERT_TRUE(m_pLabels->HasTextLabel(from));
        // The index has to be read before the removal, since the name can't be found afterwards.
        const uint32_t index = m_pLabels->GetTextLabelIndex(from);
        m_pLabels->RemoveTextLabelAt(index);
        // The count is already one lower here. For "c" in a b c, index and count are both 2, so
        // the new name is appended; for "a" it is 0 < 2, so the name goes in at 0.
        m_pLabels->AddTextLabel(to, index < m_pLabels->GetTextLabelsCount(), index);
    }

    CktTextLabelsProperty* m_pLabels = nullptr;
};

TEST_F(TopicTextLabelsTest, LabelsAreAppendedOrInsertedAndANamePresentChangesNothing)
{
    EXPECT_EQ(0u, m_pLabels->AddTextLabel(CString(u"open"), false, 5));
    EXPECT_EQ(1u, m_pLabels->AddTextLabel(CString(u"Open"), false, 0));  // case matters
    EXPECT_EQ(2u, m_pLabels->AddTextLabel(CString(u"late"), false, 0));
    EXPECT_EQ(0u, m_pLabels->AddTextLabel(CString(u"first"), true, 0));
    // Index 40 is past the four labels present, so even an insertion ends up last, at 4.
    EXPECT_EQ(4u, m_pLabels->AddTextLabel(CString(u"past"), true, 40));
    EXPECT_EQ("first open Open late past ", Labels());

    // Deltas and the log are emptied first, so that the checks below speak only of the two
    // repeated additions.
    m_pMapHost->ClearDeltas();
    m_pMapHost->SetEmittingDeltas(true);
    Host()->m_heard.clear();
    // A name already present gives back the index that was passed, not where the label stands:
    // "late" is at 3, yet 7 comes back.
    EXPECT_EQ(7u, m_pLabels->AddTextLabel(CString(u"late"), true, 7));
    EXPECT_EQ(3u, m_pLabels->AddTextLabel(CString(u"open"), false, 3));
    m_pMapHost->SetEmittingDeltas(false);
    EXPECT_EQ(0u, m_pMapHost->GetRollbackCount());
    EXPECT_TRUE(Host()->m_heard.empty());

    // Precomposed and decomposed forms are one name.
    m_pLabels->AddTextLabel(CString(u"caf\u00e9"), false, 0);
    EXPECT_TRUE(m_pLabels->HasTextLabel(CString(u"cafe\u0301")));
    EXPECT_EQ(5u, m_pLabels->GetTextLabelIndex(CString(u"cafe\u0301")));
    // An absent name gives 0, the same as the first label, so HasTextLabel is needed to tell them
    // apart.
    EXPECT_EQ(0u, m_pLabels->GetTextLabelIndex(CString(u"absent")));
    EXPECT_FALSE(m_pLabels->HasTextLabel(CString(u"absent")));
    EXPECT_TRUE(m_pLabels->GetTextLabelNameAt(6).IsEmpty());
}

TEST_F(TopicTextLabelsTest, RemovingAndRenamingKeepTheOrder)
{
    for (const char16_t* name : {u"a", u"b", u"c"})
        m_pLabels->AddTextLabel(CString(name), false, 0);
    Rename(CString(u"c"), CString(u"C"));
    EXPECT_EQ("a b C ", Labels());
    Rename(CString(u"a"), CString(u"A"));
    EXPECT_EQ("A b C ", Labels());
    // With three labels, 3 is out of range and the call changes nothing; the next one takes out
    // "b".
    m_pLabels->RemoveTextLabelAt(3);
    m_pLabels->RemoveTextLabelAt(1);
    EXPECT_EQ("A C ", Labels());
    m_pLabels->RemoveAllTextLabels();
    EXPECT_EQ(0u, m_pLabels->GetTextLabelsCount());
    EXPECT_EQ(std::string::npos, XmlText(m_pMap).find("TextLabels"));
}

TEST_F(TopicTextLabelsTest, LabelsAreWrittenAndReadBackInOrder)
{
    for (const char16_t* name : {u"b", u"a", u"c"})
        m_pLabels->AddTextLabel(CString(name), false, 0);
    const std::string written = XmlText(m_pMap);
    EXPECT_NE(std::string::npos, written.find("<ap:TextLabel TextLabelName=\"b\"/>")) << written;
    CktXmlElement* read = ExpectSameMapFromArchive(m_pMap);
    ASSERT_NE(nullptr, read);
    CktTopic* topic = static_cast<CktMap*>(read)->GetTopicProperty()->GetTopic()->GetSubTopicsProperty()->GetTopicCollection()->GetHead();
    // Sorted labels would have "b" at 1, so "a" there shows that the order of adding was kept.
    EXPECT_EQ("a", Utf8Of(topic->GetTextLabelsProperty()->GetTextLabelNameAt(1)));
}

TEST_F(TopicTextLabelsTest, UndoThenRedoOfEachKindOfLabelEdit)
{
    for (const char16_t* name : {u"a", u"b", u"c"})
        m_pLabels->AddTextLabel(CString(name), false, 0);
    const struct {
        const char* name;
        std::function<void()> edit;
    } edits[] = {
        {"append", [&] { m_pLabels->AddTextLabel(CString(u"d"), false, 0); }},
        {"insert", [&] { m_pLabels->AddTextLabel(CString(u"e"), true, 1); }},
        {"remove", [&] { m_pLabels->RemoveTextLabelAt(0); }},
        {"rename", [&] { Rename(CString(u"c"), CString(u"z")); }},
        {"remove all", [&] { m_pLabels->RemoveAllTextLabels(); }},
    };
    // The edits share one map. The rename needs "c", which no earlier entry removes: index 0 holds
    // "a" when the removal runs.
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        ExpectUndoAndRedo(m_pMap, e.edit);
    }
}

}  // namespace
}  // namespace TlDataModelTest
