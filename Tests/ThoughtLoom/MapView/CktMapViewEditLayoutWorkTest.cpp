// The work a layout does after keys that edit the map, counted through the layout manager: what
// an edit leaves behind must not make the layouts after it dearer, and a partial layout must
// give what a fresh one gives.
#include "Commands/CommandTestFixture.h"
#include "RecordingHostView.h"

#include "CktCollapsedProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktMacMapViewController.h"
#include "CktMap.h"
#include "CktMapViewLayoutManager.h"
#include "CktMapViewStateIds.h"
#include "CktRelationship.h"
#include "CktRelationshipCollection.h"
#include "CktRelationshipMapViewCache.h"
#include "CktRelationshipsProperty.h"
#include "CktSelectionCommand.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicIterator.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewGroupProperty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ThoughtLoomTest {
namespace MapViewEditLayoutWorkTests {

namespace Keys = CktMapViewKeys;
using Work = CktMapViewLayoutManager::SktLayoutWork;

class CktMapViewEditLayoutWorkTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        // Each sub-topic's subtree in a frame of its own, as bigger maps have them.
        m_subFrameThreshold = CktMapViewLayoutManager::GetSubFrameThreshold();
        CktMapViewLayoutManager::SetSubFrameThreshold(3);
        CommandTestFixture::SetUp();
        RemoveMapView();
        // Eight main topics, each with four sub-topics of four leaves; relationships between
        // leaves of the other branches.
        for (int main = 0; main < 8; ++main) {
            CktTopic* mainTopic = Add(m_central, (u"Main " + std::u16string(1, static_cast<char16_t>(u'A' + main))).c_str());
            m_mains.push_back(mainTopic);
            for (int sub = 0; sub < 4; ++sub) {
                CktTopic* subTopic = Add(mainTopic, u"Sub-topic");
                for (int leaf = 0; leaf < 4; ++leaf)
                    m_leaves.push_back(Add(subTopic, u"Leaf"));
            }
        }
        for (size_t i = 20; i + 37 < m_leaves.size(); i += 19)
            m_document->GetMap()->AddRelationship(m_leaves[i], m_leaves[i + 37], nullptr);
        // One goes with the sub-topic the tests delete.
        m_document->GetMap()->AddRelationship(m_leaves[1], m_leaves[100], nullptr);
        ShowInMapView(&m_view);
        m_controller->Refresh();
    }

    void TearDown() override
    {
        CommandTestFixture::TearDown();
        CktMapViewLayoutManager::SetSubFrameThreshold(m_subFrameThreshold);
    }

    // A key as the window gives it, and the layout the next frame makes.
    void Key(uint32_t key, uint32_t modifiers = 0)
    {
        m_view.m_modifiers = modifiers;
        m_controller->OnKeyDown(key, 0, modifiers);
        m_view.m_modifiers = 0;
        m_controller->Refresh();
    }
    void UndoAndLayOut()
    {
        Undo();
        m_controller->Refresh();
    }
    // The first sub-topic of the first main topic, selected alone.
    CktTopic* SelectSubTopic()
    {
        CktTopic* sub = m_mains[0]->GetSubTopics()->GetHead();
        CktSelectionCommand selection(m_document.get());
        selection.SelectTopic(sub);
        Run(&selection);
        m_controller->Refresh();
        return sub;
    }
    const Work& LastWork() { return m_controller->GetLayoutManager()->GetLastLayoutWork(); }
    // Delete of the sub-topic, then Undo: the work of each layout.
    std::pair<Work, Work> DeleteAndUndo()
    {
        SelectSubTopic();
        Key(Keys::kDelete);
        const Work deleted = LastWork();
        UndoAndLayOut();
        return {deleted, LastWork()};
    }

    std::vector<CktRelationship*> Relationships()
    {
        std::vector<CktRelationship*> relationships;
        CktRelationshipCollection* all = m_document->GetMap()->GetRelationshipsProperty()->GetRelationshipCollection();
        for (POSITION position = all->GetHeadPosition(); position != nullptr;)
            relationships.push_back(all->GetNext(position));
        return relationships;
    }
    // Each shown relationship's curve and its ends' rectangles and measure, as laid out now.
    struct Geometry {
        std::vector<std::vector<float>> curves;
        std::vector<std::vector<float>> ends;
    };
    Geometry Read()
    {
        Geometry geometry;
        for (CktRelationship* relationship : Relationships()) {
            std::vector<float> curve, ends;
            for (const CktFloatPoint& point : m_controller->GetRelationshipViewCache(relationship)->m_curvePoints) {
                curve.push_back(point.x);
                curve.push_back(point.y);
            }
            for (uint32_t end = 0; end < 2; ++end) {
                const CktTopicMapViewCache* record = Record(static_cast<CktTopic*>(relationship->GetConnectionObject(end)));
                ends.insert(ends.end(), {record->m_topicRect.x, record->m_topicRect.y, record->m_topicRect.width,
                                         record->m_topicRect.height, static_cast<float>(record->m_measureLayout)});
            }
            geometry.curves.push_back(curve);
            geometry.ends.push_back(ends);
        }
        return geometry;
    }
    CktTopicMapViewCache* Record(CktTopic* topic) { return m_controller->GetTopicViewCache(topic); }

    size_t m_subFrameThreshold = 0;
    CktRecordingHostView m_view;
    std::vector<CktTopic*> m_mains;
    std::vector<CktTopic*> m_leaves;
};

// Delete and Undo of a sub-topic whose branch holds a relationship's end lay out only what the
// change touches (the relationship goes and comes back with the branch), and a new topic made and
// undone before leaves them as partial as they were: no more topics measured or arranged.
TEST_F(CktMapViewEditLayoutWorkTest, DeleteAndUndoStayPartialWhateverCameBefore)
{
    const auto [deleted, undone] = DeleteAndUndo();
    ASSERT_FALSE(deleted.afresh);
    ASSERT_FALSE(undone.afresh);
    ASSERT_LT(deleted.measured, 20u) << "a Delete measures the topics above the one deleted";

    struct Case {
        const char* name;
        std::vector<uint32_t> keys;
    };
    const Case cases[] = {
        {"Return, Escape, Undo", {Keys::kReturn, Keys::kEscape}},
        {"Insert, Escape, Undo", {Keys::kInsert, Keys::kEscape}},
    };
    for (const Case& sequence : cases) {
        SelectSubTopic();
        for (uint32_t key : sequence.keys)
            Key(key);
        UndoAndLayOut();
        for (int round = 0; round < 2; ++round) {
            const auto [deletedAfter, undoneAfter] = DeleteAndUndo();
            EXPECT_FALSE(deletedAfter.afresh) << sequence.name << ", round " << round;
            EXPECT_FALSE(undoneAfter.afresh) << sequence.name << ", round " << round;
            EXPECT_LE(deletedAfter.measured, deleted.measured) << sequence.name << ", round " << round;
            EXPECT_LE(deletedAfter.arranged, deleted.arranged) << sequence.name << ", round " << round;
            EXPECT_LE(undoneAfter.measured, undone.measured) << sequence.name << ", round " << round;
            EXPECT_LE(undoneAfter.arranged, undone.arranged) << sequence.name << ", round " << round;
        }
    }
}

// A partial layout arranges again only the relationships whose ends moved or were measured
// again, and they come out as a layout afresh gives them.
TEST_F(CktMapViewEditLayoutWorkTest, OnlyRelationshipsWhoseEndsChangedAreArrangedAgain)
{
    struct Case {
        const char* what;
        CktTopic* topic;
    };
    // The leaves the relationships join lie in every branch but the first.
    const Case cases[] = {
        {"a leaf of the first branch", m_leaves[2]},
        {"a leaf of the last branch", m_leaves.back()},
        {"a leaf beside a relationship's end", m_leaves[21]},
        {"a relationship's end", m_leaves[39]},
    };
    for (const Case& deletion : cases) {
        const Geometry before = Read();
        CktSelectionCommand selection(m_document.get());
        selection.SelectTopic(deletion.topic);
        Run(&selection);
        m_controller->Refresh();
        Key(Keys::kDelete);
        const Work work = LastWork();
        ASSERT_FALSE(work.afresh) << deletion.what;
        const Geometry partial = Read();
        size_t changedEnds = 0;
        for (size_t i = 0; i < before.ends.size() && i < partial.ends.size(); ++i)
            changedEnds += before.ends[i] != partial.ends[i] ? 1 : 0;
        // A relationship that went with the topic is not arranged.
        EXPECT_LE(work.relationships, changedEnds) << deletion.what;
        EXPECT_LE(work.relationships, work.relationshipsMet) << deletion.what;
        m_controller->GetLayoutManager()->InvalidateLayout();
        m_controller->Layout();
        EXPECT_EQ(Relationships().size(), LastWork().relationships) << deletion.what << ": a layout afresh arranges them all";
        const Geometry fresh = Read();
        EXPECT_EQ(fresh.curves, partial.curves) << deletion.what;
        EXPECT_EQ(fresh.ends.size(), partial.ends.size()) << deletion.what;
        UndoAndLayOut();
    }
}

// The first Down after a collapse does not walk the map for shown topics outside the central
// topic's tree where the last layout found none could be; a callout on the map is still found.
TEST_F(CktMapViewEditLayoutWorkTest, DownAfterACollapseWalksNoTopicsWhereNoneLiesOutsideTheTree)
{
    const auto collapse = [this](CktTopic* topic, bool collapsed) {
        topic->GetTopicViewGroupProperty(0, true)->GetCollapsedProperty()->m_collapsed.SetValue(collapsed);
        m_controller->Refresh();
    };
    CktTopic* sub = SelectSubTopic();
    collapse(m_mains[3], true);
    const uint64_t before = CktTopicIterator::GetWalkedTopicCount();
    Key(Keys::kDownArrow);
    std::unique_ptr<CktDataModelObjectCollection> selected(m_controller->CreateSelectedObjectCollection());
    ASSERT_EQ(1, selected->GetCount());
    EXPECT_NE(sub, selected->GetHead()) << "Down moves";
    EXPECT_EQ(before, CktTopicIterator::GetWalkedTopicCount());
    collapse(m_mains[3], false);

    CktTopic* callout = m_leaves[20]->AddFloatingTopic(nullptr);
    SetText(callout, u"callout");
    collapse(m_mains[3], true);
    CktMapViewLayoutManager* layout = m_controller->GetLayoutManager();
    std::vector<CktTopic*> found;
    for (size_t i = 16; i < 32; ++i) {
        for (CktTopic* topic : {layout->FindNearestDetachedTopicRight(m_leaves[i]), layout->FindNearestDetachedTopicLeft(m_leaves[i]),
                                layout->FindNearestDetachedTopicTowardsMinY(m_leaves[i]),
                                layout->FindNearestDetachedTopicTowardsMaxY(m_leaves[i])})
            found.push_back(topic);
    }
    EXPECT_NE(found.end(), std::find(found.begin(), found.end(), callout));
}

}  // namespace MapViewEditLayoutWorkTests
}  // namespace ThoughtLoomTest
