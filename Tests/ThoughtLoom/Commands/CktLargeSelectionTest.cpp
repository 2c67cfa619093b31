// Selections of many objects in a shown map: Select All and a paste of many lines redraw each
// object a bounded number of times yet cover every one, and the Select Siblings check answers
// over many selected siblings; a walk over the selection by index lists it once.
#include "CommandTestFixture.h"

#include "CktCommandProcessor.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelRange.h"
#include "CktDeltaCommand.h"
#include "CktDocument.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktGroupDelta.h"
#include "CktMapViewLayoutManager.h"
#include "CktMacMapViewController.h"
#include "CktMemoryPasteboard.h"
#include "CktPasteCommand.h"
#include "CktSelectAllCommand.h"
#include "CktSelectSiblingsCommand.h"
#include "CktSelectionCommand.h"
#include "CktSelectionProperty.h"
#include "CktSubTopicsGrowthCommand.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicMapViewCache.h"
#include "RecordingHostView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace {

// The most rectangles the view's layout manager held for redrawing at any selection change
// while it is alive: they are collected until the view redraws, after the command.
class CktPendingRectsWatch {
public:
    CktPendingRectsWatch(CktDocument* document, CktMapViewController* view) : m_pDocument(document), m_pView(view)
    {
        m_pDocument->GetEventPublisher()->Subscribe(this, &CktPendingRectsWatch::OnEvent, kEventSelectionChanged);
    }
    ~CktPendingRectsWatch() { m_pDocument->GetEventPublisher()->Unsubscribe(this, &CktPendingRectsWatch::OnEvent); }
    CktPendingRectsWatch(const CktPendingRectsWatch&) = delete;
    CktPendingRectsWatch& operator=(const CktPendingRectsWatch&) = delete;

    size_t m_most = 0;
    size_t m_changes = 0;
    // The rectangles waiting at the last change.
    std::vector<CktFloatRect> m_last;

private:
    static void OnEvent(CktEvent*, void* context)
    {
        auto* watch = static_cast<CktPendingRectsWatch*>(context);
        watch->m_last = watch->m_pView->GetLayoutManager()->GetInvalidRects();
        watch->m_most = std::max(watch->m_most, watch->m_last.size());
        ++watch->m_changes;
    }

    CktDocument* m_pDocument;
    CktMapViewController* m_pView;
};

class CktLargeSelectionTest : public CommandTestFixture {
protected:
    // Whether each selected topic's rectangle lies in one redrawn rectangle.
    void ExpectEverySelectedTopicRedrawn(const std::vector<CktFloatRect>& rects)
    {
        CktSelectionCommand selection(m_document.get());
        size_t covered = 0;
        size_t topics = 0;
        for (uint32_t index = 0; index < selection.GetSelectionCount(); ++index) {
            auto* topic = dynamic_cast<CktTopic*>(selection.GetSelectedObjectAt(index));
            if (topic == nullptr)
                continue;
            ++topics;
            const CktFloatRect rect = m_controller->GetTopicViewCache(topic)->m_topicRect;
            for (const CktFloatRect& redrawn : rects) {
                if (redrawn.x <= rect.x && redrawn.y <= rect.y && redrawn.GetMaxX() >= rect.GetMaxX() &&
                    redrawn.GetMaxY() >= rect.GetMaxY()) {
                    ++covered;
                    break;
                }
            }
        }
        EXPECT_EQ(topics, covered);
    }

    // Each topic's text and rectangle in the view once laid out, in the order of the tree.
    std::vector<std::string> TopicRects()
    {
        m_controller->Layout();
        std::vector<std::string> rects;
        std::vector<CktTopic*> pending{m_central};
        while (!pending.empty()) {
            CktTopic* topic = pending.back();
            pending.pop_back();
            const CktFloatRect rect = m_controller->GetTopicViewCache(topic)->m_topicRect;
            rects.push_back(Text(topic) + " " + std::to_string(rect.x) + "," + std::to_string(rect.y) + " " +
                            std::to_string(rect.width) + "x" + std::to_string(rect.height));
            CktTopicCollection* children = topic->GetSubTopics();
            for (POSITION position = children->GetTailPosition(); position != nullptr;)
                pending.push_back(children->GetPrev(position));
        }
        return rects;
    }

    CktRecordingHostView m_hostView;
};

TEST_F(CktLargeSelectionTest, SelectAllRedrawsEachObjectOnceAndCoversThemAll)
{
    RemoveMapView();
    constexpr int kMainTopics = 3;
    constexpr int kSubTopics = 99;
    for (int main = 0; main < kMainTopics; ++main) {
        CktTopic* parent = Add(m_central, u"Main");
        for (int sub = 0; sub < kSubTopics; ++sub)
            Add(parent, u"Sub");
    }
    ShowInMapView(&m_hostView);
    Select({m_central->GetSubTopics()->GetHead()});

    CktSelectAllCommand command(m_document.get());
    command.SetAllKinds();
    CktPendingRectsWatch watch(m_document.get(), m_controller.get());
    Run(&command);
    constexpr size_t kTopics = 1 + kMainTopics * (1 + kSubTopics);
    CktSelectionCommand selection(m_document.get());
    EXPECT_EQ(kTopics, selection.GetSelectionCount());
    // One rectangle per object selected, and a few for the one that was selected before; each
    // object again for every later addition would be tens of thousands.
    EXPECT_EQ(watch.m_last.size(), watch.m_most);
    EXPECT_LE(watch.m_most, kTopics + 4);
    ExpectEverySelectedTopicRedrawn(watch.m_last);
}

TEST_F(CktLargeSelectionTest, APasteOfManyLinesSelectsThemAllRedrawingEachOnce)
{
    CktMemoryPasteboard pasteboard;
    CktPasteboard::InstallGeneral(&pasteboard);
    constexpr int kLines = 400;
    std::string text;
    for (int line = 0; line < kLines; ++line)
        text += "Line " + std::to_string(line) + "\n";
    pasteboard.Write({{CktPasteboard::TypeString, {text.begin(), text.end()}, {}}});
    RemoveMapView();
    ShowInMapView(&m_hostView);
    Select({m_central});

    CktPasteCommand paste(m_document.get(), CktPasteCommand::kPasteAsSubTopics, 0, nullptr, m_central, nullptr, nullptr, true,
                          true, true, true);
    ASSERT_TRUE(paste.CanExecute());
    CktPendingRectsWatch watch(m_document.get(), m_controller.get());
    Run(&paste);
    CktPasteboard::InstallGeneral(nullptr);
    // The pasted topics are selected under one notice (and the target unselected under
    // another), not one each; the rectangles waiting for the redraw hold each topic once.
    EXPECT_LE(watch.m_changes, 2u);
    EXPECT_LE(watch.m_most, 2u * kLines + 2u);
    EXPECT_EQ(static_cast<size_t>(kLines), static_cast<size_t>(m_central->GetSubTopics()->GetCount()));
    // In the order pasted.
    CktSelectionCommand selection(m_document.get());
    ASSERT_EQ(static_cast<uint32_t>(kLines), selection.GetSelectionCount());
    EXPECT_FALSE(selection.IsSelected(m_central));
    CktTopicCollection* pasted = m_central->GetSubTopics();
    uint32_t index = 0;
    for (POSITION position = pasted->GetHeadPosition(); position != nullptr; ++index)
        EXPECT_EQ(pasted->GetNext(position), selection.GetSelectedObjectAt(index)) << index;
}

// A pasted line's topic takes its text before it joins the map: the view measures it with the
// text, as it measures a topic given the same text after it was added.
TEST_F(CktLargeSelectionTest, PastedLinesAreMeasuredWithTheirTexts)
{
    CktMemoryPasteboard pasteboard;
    CktPasteboard::InstallGeneral(&pasteboard);
    const std::u16string texts[] = {u"A", u"A line long enough to be wider than the least width of a topic"};
    const std::string text = "A\nA line long enough to be wider than the least width of a topic\n";
    pasteboard.Write({{CktPasteboard::TypeString, {text.begin(), text.end()}, {}}});
    CktTopic* added[] = {Add(m_central, texts[0].c_str()), Add(m_central, texts[1].c_str())};
    RemoveMapView();
    ShowInMapView(&m_hostView);
    Select({m_central});
    CktPasteCommand paste(m_document.get(), CktPasteCommand::kPasteAsSubTopics, 0, nullptr, m_central, nullptr, nullptr, true,
                          true, true, true);
    ASSERT_TRUE(Run(&paste));
    CktPasteboard::InstallGeneral(nullptr);
    std::vector<CktTopic*> pasted;
    CktTopicCollection* mainTopics = m_central->GetSubTopics();
    for (POSITION position = mainTopics->GetHeadPosition(); position != nullptr;)
        if (CktTopic* topic = mainTopics->GetNext(position); topic != added[0] && topic != added[1])
            pasted.push_back(topic);
    ASSERT_EQ(2u, pasted.size());
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Text(added[i]), Text(pasted[i]));
        EXPECT_EQ(m_controller->GetTopicViewCache(added[i])->m_topicRect.width,
                  m_controller->GetTopicViewCache(pasted[i])->m_topicRect.width);
    }
    EXPECT_LT(m_controller->GetTopicViewCache(pasted[0])->m_topicRect.width,
              m_controller->GetTopicViewCache(pasted[1])->m_topicRect.width);
}

// The growth the paste gives each pasted topic is part of the paste: its undo record keeps the
// pasted topics' additions and the changes to topics that were there, not each pasted topic's
// values one by one.
TEST_F(CktLargeSelectionTest, APasteOfManyLinesUndoesAndRedoesWholeWithOneRecordEntryPerLine)
{
    CktMemoryPasteboard pasteboard;
    CktPasteboard::InstallGeneral(&pasteboard);
    constexpr int kLines = 300;
    std::string text;
    for (int line = 0; line < kLines; ++line)
        text += (line % 3 == 0 ? "Line " : "\tLine ") + std::to_string(line) + "\n";
    pasteboard.Write({{CktPasteboard::TypeString, {text.begin(), text.end()}, {}}});
    CktTopic* main = Add(m_central, u"Main");
    CktTopic* sub = Add(main, u"Sub");
    Add(sub, u"There before");
    RemoveMapView();
    ShowInMapView(&m_hostView);
    for (CktTopic* target : {m_central, sub}) {
        Select({target});
        const std::string before = Xml();
        CktPasteCommand paste(m_document.get(), CktPasteCommand::kPasteAsSubTopics, 0, nullptr, target, nullptr, nullptr, true,
                              true, true, true);
        ASSERT_TRUE(paste.CanExecute());
        ASSERT_TRUE(Run(&paste));
        const std::string after = Xml();
        CktGroupDelta* record = m_document->GetCommandProcessor()->GetUndoRecord()->GetGroupDelta();
        ASSERT_NE(nullptr, record);
        EXPECT_LE(record->GetCount(), static_cast<uint32_t>(kLines + 20));
        for (int round = 0; round < 2; ++round) {
            Undo();
            EXPECT_EQ("", Difference(before, Xml()));
            Redo();
            EXPECT_EQ("", Difference(after, Xml()));
        }
    }
    CktPasteboard::InstallGeneral(nullptr);
}

// Counts the changes each sub-topics shape property tells the document of.
class CktShapeChangeCount {
public:
    explicit CktShapeChangeCount(CktDocument* document) : m_pDocument(document)
    {
        m_pDocument->GetEventPublisher()->Subscribe(this, &CktShapeChangeCount::OnEvent, kEventValuePropertyModified);
    }
    ~CktShapeChangeCount() { m_pDocument->GetEventPublisher()->Unsubscribe(this, &CktShapeChangeCount::OnEvent); }
    CktShapeChangeCount(const CktShapeChangeCount&) = delete;
    CktShapeChangeCount& operator=(const CktShapeChangeCount&) = delete;

    std::map<CObject*, int> m_counts;

private:
    static void OnEvent(CktEvent* event, void* context)
    {
        if (dynamic_cast<CktSubTopicsShapeProperty*>(event->GetObject()) != nullptr)
            ++static_cast<CktShapeChangeCount*>(context)->m_counts[event->GetObject()];
    }

    CktDocument* m_pDocument;
};

// A paste brings the target's whole subtree, the topics that were there and the pasted ones,
// to growth values each may take where it stands; a topic whose values change tells the views
// once, one whose values fit is left alone, and undo puts every value back.
TEST_F(CktLargeSelectionTest, APasteBringsTheTargetsSubtreeToGrowthItMayTake)
{
    CktMemoryPasteboard pasteboard;
    CktPasteboard::InstallGeneral(&pasteboard);
    const std::string text = "One\nTwo\n\tTwo's own\n";
    pasteboard.Write({{CktPasteboard::TypeString, {text.begin(), text.end()}, {}}});
    CktTopic* main = Add(m_central, u"Main");
    // Zero leaves a value to the style.
    const struct {
        const char16_t* name;
        uint32_t growth;
        uint32_t direction;
        uint32_t verticalDirection;
    } cases[] = {
        {u"Vertical, leftward", kSubTopicsGrowthVertical, kSubTopicsGrowthDirectionLeft, 2},
        {u"Both ways", kSubTopicsGrowthHorizontal, kSubTopicsGrowthDirectionLeftAndRight, 0},
        {u"Fits", kSubTopicsGrowthHorizontal, kSubTopicsGrowthDirectionAutomaticHorizontal, 0},
        {u"Style", 0, 0, 0},
    };
    std::vector<CktTopic*> subs;
    std::vector<bool> fits;
    for (const auto& c : cases) {
        CktTopic* sub = Add(main, c.name);
        Add(sub, u"Leaf");
        CktSubTopicsShapeProperty* shape = sub->GetSubTopicsShapeProperty();
        if (c.growth != 0)
            shape->m_subTopicsGrowth.SetValue(static_cast<EktSubTopicsGrowth>(c.growth));
        if (c.direction != 0)
            shape->m_subTopicsGrowthDirection.SetValue(static_cast<EktSubTopicsGrowthDirection>(c.direction));
        if (c.verticalDirection != 0)
            shape->m_subTopicsVerticalGrowthDirection.SetValue(static_cast<EktSubTopicsVerticalGrowthDirection>(c.verticalDirection));
        CktSubTopicsGrowthCommand present(m_document.get(), sub);
        fits.push_back(present.CanExecute());
        subs.push_back(sub);
    }
    ASSERT_EQ(std::vector<bool>({false, false, true, true}), fits);
    RemoveMapView();
    ShowInMapView(&m_hostView);
    Select({main});
    const std::string before = Xml();
    CktPasteCommand paste(m_document.get(), CktPasteCommand::kPasteAsSubTopics, 0, nullptr, main, nullptr, nullptr, true, true,
                          true, true);
    ASSERT_TRUE(paste.CanExecute());
    CktShapeChangeCount changes(m_document.get());
    ASSERT_TRUE(Run(&paste));
    CktPasteboard::InstallGeneral(nullptr);
    EXPECT_EQ("Main(Vertical, leftward(Leaf),Both ways(Leaf),Fits(Leaf),Style(Leaf),One,Two(Two's own))", Tree(main));
    std::vector<CktTopic*> pending{main};
    while (!pending.empty()) {
        CktTopic* topic = pending.back();
        pending.pop_back();
        SCOPED_TRACE(Text(topic));
        CktSubTopicsGrowthCommand present(m_document.get(), topic);
        EXPECT_TRUE(present.CanExecute());
        CktTopicCollection* children = topic->GetSubTopics();
        for (POSITION position = children->GetHeadPosition(); position != nullptr;)
            pending.push_back(children->GetNext(position));
    }
    for (size_t i = 0; i < subs.size(); ++i) {
        SCOPED_TRACE(Text(subs[i]));
        CktSubTopicsShapeProperty* shape = subs[i]->GetSubTopicsShapeProperty();
        EXPECT_EQ(fits[i] ? 0 : 1, changes.m_counts[shape]);
        if (fits[i] && cases[i].growth != 0) {
            EXPECT_EQ(cases[i].growth, static_cast<uint32_t>(shape->GetSubTopicsGrowth()));
            EXPECT_EQ(cases[i].direction, static_cast<uint32_t>(shape->GetSubTopicsGrowthDirection()));
        }
    }
    for (const auto& [property, count] : changes.m_counts)
        EXPECT_LE(count, 1);
    const std::string after = Xml();
    Undo();
    EXPECT_EQ("", Difference(before, Xml()));
    Redo();
    EXPECT_EQ("", Difference(after, Xml()));
}

// A paste that changes the growth of topics already shown, beside the many it adds: the view
// measures and places every topic as a view shown afresh on the same map does, after the paste,
// its undo and its redo.
TEST_F(CktLargeSelectionTest, AfterAPasteThatChangesGrowthTheViewLaysOutAsAFreshView)
{
    CktMemoryPasteboard pasteboard;
    CktPasteboard::InstallGeneral(&pasteboard);
    std::string text;
    for (int line = 0; line < 60; ++line)
        text += (line % 3 == 0 ? "Line " : "\tLine ") + std::to_string(line) + "\n";
    pasteboard.Write({{CktPasteboard::TypeString, {text.begin(), text.end()}, {}}});
    CktTopic* main = Add(m_central, u"Main");
    Add(Add(m_central, u"Other"), u"Other's own");
    const struct {
        uint32_t growth;
        uint32_t direction;
        uint32_t verticalDirection;
    } shapes[] = {{kSubTopicsGrowthVertical, kSubTopicsGrowthDirectionLeft, 2},
                  {kSubTopicsGrowthHorizontal, kSubTopicsGrowthDirectionLeftAndRight, 0}};
    for (const auto& shape : shapes) {
        CktTopic* sub = Add(main, u"Adjusted");
        for (int leaf = 0; leaf < 3; ++leaf)
            Add(sub, u"A leaf with a longer text");
        CktSubTopicsShapeProperty* property = sub->GetSubTopicsShapeProperty();
        property->m_subTopicsGrowth.SetValue(static_cast<EktSubTopicsGrowth>(shape.growth));
        property->m_subTopicsGrowthDirection.SetValue(static_cast<EktSubTopicsGrowthDirection>(shape.direction));
        if (shape.verticalDirection != 0)
            property->m_subTopicsVerticalGrowthDirection.SetValue(
                static_cast<EktSubTopicsVerticalGrowthDirection>(shape.verticalDirection));
    }
    RemoveMapView();
    ShowInMapView(&m_hostView);
    Select({main});
    CktPasteCommand paste(m_document.get(), CktPasteCommand::kPasteAsSubTopics, 0, nullptr, main, nullptr, nullptr, true, true,
                          true, true);
    ASSERT_TRUE(Run(&paste));
    CktPasteboard::InstallGeneral(nullptr);
    const auto expectAsFresh = [this](const char* step) {
        SCOPED_TRACE(step);
        const std::vector<std::string> shown = TopicRects();
        RemoveMapView();
        ShowInMapView(&m_hostView);
        EXPECT_EQ(TopicRects(), shown);
    };
    ASSERT_EQ(4u + 2u * 4u + 60u, TopicRects().size());
    expectAsFresh("paste");
    Undo();
    expectAsFresh("undo");
    Redo();
    expectAsFresh("redo");
}

// A walk over the selection by index, asking the count at each step as the callers do, lists
// the selected objects once; a change of the selection between two steps is seen at once.
TEST_F(CktLargeSelectionTest, WalkingTheSelectionByIndexListsItOnce)
{
    RemoveMapView();
    constexpr uint32_t kTopics = 1000;
    for (uint32_t i = 0; i < kTopics; ++i)
        Add(m_central, u"Topic");
    ShowInMapView(&m_hostView);
    Select({m_central});
    CktSelectAllCommand all(m_document.get());
    all.SetAllKinds();
    Run(&all);

    CktSelectionCommand selection(m_document.get());
    std::unique_ptr<CktDataModelObjectCollection> expected(selection.GetSelectionProperty()->CreateDataModelObjectCollection());
    ASSERT_EQ(kTopics + 1, expected->GetCount());
    const uint64_t before = CktDataModelRange::ThreadListedObjects();
    POSITION position = expected->GetHeadPosition();
    uint32_t index = 0;
    for (; index < selection.GetSelectionCount(); ++index)
        EXPECT_EQ(expected->GetNext(position), selection.GetSelectedObjectAt(index)) << index;
    EXPECT_EQ(kTopics + 1, index);
    EXPECT_EQ(nullptr, selection.GetSelectedObjectAt(index));
    EXPECT_EQ(kTopics + 1, CktDataModelRange::ThreadListedObjects() - before);

    // The walk paused between two steps while the selection changes.
    CktDataModelObject* first = selection.GetSelectedObjectAt(0);
    CktDataModelObject* second = selection.GetSelectedObjectAt(1);
    selection.RemoveFromSelection(first);
    EXPECT_EQ(second, selection.GetSelectedObjectAt(0));
    EXPECT_EQ(kTopics, selection.GetSelectionCount());
    selection.AddToSelection(first);
    EXPECT_EQ(first, selection.GetSelectedObjectAt(kTopics));
    selection.SelectTopic(second);
    EXPECT_EQ(1u, selection.GetSelectionCount());
    EXPECT_EQ(second, selection.GetSelectedObjectAt(0));
    EXPECT_EQ(nullptr, selection.GetSelectedObjectAt(1));
    selection.ClearSelection();
    EXPECT_EQ(0u, selection.GetSelectionCount());
    EXPECT_EQ(nullptr, selection.GetSelectedObjectAt(0));
}

TEST_F(CktLargeSelectionTest, TheSelectSiblingsCheckOverManySelectedSiblings)
{
    RemoveMapView();
    constexpr int kSiblings = 2000;
    std::vector<CktTopic*> siblings;
    for (int i = 0; i < kSiblings; ++i)
        siblings.push_back(Add(m_central, u"Sibling"));
    CktTopic* nested = Add(siblings.front(), u"Nested");
    ShowInMapView(&m_hostView);
    const struct {
        const char* name;
        bool lastLeftOut;
        bool can;
    } cases[] = {{"every sibling selected", false, false}, {"the last sibling left out", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CktSelectionCommand selection(m_document.get());
        selection.ClearSelection();
        selection.AddToSelection(nested);
        for (size_t i = 0; i + (c.lastLeftOut ? 1 : 0) < siblings.size(); ++i)
            selection.AddToSelection(siblings[i]);
        CktSelectSiblingsCommand check(m_document.get());
        EXPECT_EQ(c.can, check.CanExecute());
        if (!c.can)
            continue;
        Run(&check);
        EXPECT_TRUE(selection.IsSelected(siblings.back()));
        EXPECT_EQ(static_cast<uint32_t>(kSiblings + 1), selection.GetSelectionCount());
    }
}

}  // namespace
}  // namespace ThoughtLoomTest
