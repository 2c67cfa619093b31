// Undo then redo of each kind of edit of the topic tree gives the XML before and after the
// edit, byte for byte: additions, removals, moves, value changes and objects replaced in place.
#include "CktBookmarkProperty.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktCustomControlStripDataProperty.h"
#include "CktMap.h"
#include "CktOffsetProperty.h"
#include "CktSummaryTopicProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicProperty.h"
#include "MapModelTestSupport.h"

#include <functional>
#include <string>

namespace TlDataModelTest {
namespace {

class TopicUndoTest : public MapModelTest {
protected:
    // A document map: central topic, two main topics with a sub-topic each, a callout, a
    // free-floating topic, and a boundary with a summary topic on the first main topic.
    void SetUp() override
    {
        MapModelTest::SetUp();
        m_pMap = MakeDocumentMap();
        m_pCentral = Central(m_pMap);
        m_pFirst = m_pCentral->AddSubTopic(nullptr);
        m_pSecond = m_pCentral->AddSubTopic(nullptr);
        m_pFirst->AddSubTopic(nullptr)->GetBookmarkProperty()->m_name.SetValue(CString(u"Deep"));
        m_pSecond->AddSubTopic(nullptr);
        m_pSecond->AddFloatingTopic(nullptr);
        m_pCentral->AddFloatingTopic(nullptr)->GetOffsetProperty()->m_cx.SetValue(-12.0f);
        CktBoundary* boundary = CktBoundary::New(m_pMapContext);
        m_pFirst->GetBoundaryProperty()->AttachDataModelObject(boundary);
        m_pSummary = boundary->GetSummaryTopicProperty();
        m_pSummary->AddTopic(nullptr)->AddSubTopic(nullptr);
    }

    void ExpectUndoAndRedo(const std::function<void()>& edit) { MapModelTest::ExpectUndoAndRedo(m_pMap, edit); }

    CktMap* m_pMap = nullptr;
    CktTopic* m_pCentral = nullptr;
    CktTopic* m_pFirst = nullptr;
    CktTopic* m_pSecond = nullptr;
    CktSummaryTopicProperty* m_pSummary = nullptr;
};

TEST_F(TopicUndoTest, AddingTopics)
{
    ExpectUndoAndRedo([this] {
        m_pSecond->AddSubTopicBefore(m_pSecond->GetFirstSubTopic(), nullptr)->AddSubTopic(nullptr);
        m_pFirst->AddFloatingTopic(nullptr);
    });
}

TEST_F(TopicUndoTest, RemovingATopicWithItsBranch)
{
    ExpectUndoAndRedo([this] {
        CktTopicCollection* topics = m_pCentral->GetSubTopics();
        topics->RemoveAt(topics->Find(m_pFirst));
        m_pFirst->Delete();
    });
}

TEST_F(TopicUndoTest, MovingABranchIntoACallout)
{
    ExpectUndoAndRedo([this] {
        CktTopic* branch = m_pFirst->GetFirstSubTopic();
        m_pFirst->GetSubTopics()->RemoveAt(m_pFirst->GetSubTopics()->Find(branch));
        m_pSecond->GetFirstFloatingTopic()->GetSubTopics()->AddTail(branch);
    });
}

TEST_F(TopicUndoTest, ChangingValues)
{
    ExpectUndoAndRedo([this] {
        m_pSecond->GetOffsetProperty()->m_cy.SetValue(7.5f);
        m_pFirst->GetFirstSubTopic()->GetBookmarkProperty()->m_name.SetValue(CString(u"Moved"));
        m_pCentral->GetCustomControlStripDataProperty()->AddIcon(CString(u"urn:icon"));
    });
}

TEST_F(TopicUndoTest, ReplacingTheSummaryTopicInPlace)
{
    ExpectUndoAndRedo([this] { m_pSummary->AddTopic(nullptr)->AddSubTopic(nullptr); });
}

TEST_F(TopicUndoTest, ReplacingTheCentralTopicInPlace)
{
    ExpectUndoAndRedo([this] {
        CktTopic* topic = CktTopic::New(m_pMapContext);
        CentralHolder(m_pMap)->AttachDataModelObject(topic);
        topic->AddSubTopic(nullptr);
    });
}

}  // namespace
}  // namespace TlDataModelTest
