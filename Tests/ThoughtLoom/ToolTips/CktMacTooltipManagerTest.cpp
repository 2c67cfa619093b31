// The tooltip manager over a laid-out map: the rectangles each topic part gets, and the text a
// point inside one shows.
#include "ApplicationTestSupport.h"

#include "CMemFile.h"
#include "CTime.h"
#include "CktAttachmentDataProperty.h"
#include "CktAttachmentGroupProperty.h"
#include "CktDocument.h"
#include "MapView/CktFixedAdvanceTextMeasurer.h"
#include "MapView/MapViewTestFixture.h"
#include "CktIconMarkersSet.h"
#include "CktIconsProperty.h"
#include "CktMacMapViewController.h"
#include "CktMacTooltipManager.h"
#include "CktMap.h"
#include "CktMapViewLayoutManager.h"
#include "CktMapViewMetrics.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktOffsetProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktTaskProperty.h"
#include "CktTextProperty.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelsProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicTagProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ThoughtLoomTest {
namespace TooltipManagerTests {

// The inert host view, with the manager's tooltips.
class TooltipHostView : public CktInertHostView {
public:
    // Read on each call, so a test that sets m_manager to another manager redirects the
    // registrations of the next layout. The pointer is borrowed and may be null.
    CktTooltipManager* GetTooltipManager() override { return m_manager; }
    CktTooltipManager* m_manager = nullptr;
};

// Each test starts with a document, a controller and a manager wired together, and one empty
// sub-topic below the central topic. Tests add parts to that sub-topic, lay out, and ask the
// manager for rectangles and texts.
class TooltipManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_document.reset(MakeMapDocument(&m_host));
        // The document gets a clone of the default style group, not the default object itself.
        m_document->SetStyleGroupProperty(static_cast<CktStyleGroupProperty*>(m_document->GetDefaultStyleGroupProperty()->Clone()));
        m_controller = std::make_unique<CktMacMapViewController>(m_document.get(), &m_view, 0, false);
        m_manager = std::make_unique<CktMacTooltipManager>(m_document.get(), m_controller.get());
        // The manager is built from the controller, so the view can only get it now. This comes
        // before Initialize so that a request through the view already finds it.
        m_view.m_manager = m_manager.get();
        m_controller->Initialize();
        // Handed over to the controller, so TearDown does not delete it; the raw pointer is kept
        // for tests that set measured sizes.
        m_measurer = new CktFixedAdvanceTextMeasurer();
        m_controller->SetTextMeasurer(m_measurer);
        m_topic = CentralTopic(m_document.get())->AddSubTopic(nullptr);
        m_legend = m_document->GetMap()->GetMarkersSetGroupProperty();
    }
    void TearDown() override
    {
        // Cleared first, so that a call through the view while the controller goes finds null and
        // not a manager about to be destroyed. The document goes last because the controller and
        // the manager were both built on it.
        m_view.m_manager = nullptr;
        m_controller.reset();
        m_manager.reset();
        m_document.reset();
    }

    // Lays the map out and answers the rectangles of the topic alone.
    std::vector<CktFloatRect> Rects(CktTopic* topic)
    {
        // The layout registers the tooltips of the whole map through the view. They are removed
        // again so that only this topic's remain, and the layout has to come first because the
        // rectangles depend on the laid-out places.
        m_controller->Layout();
        m_manager->RemoveAllTooltips();
        m_manager->RegisterTopicTooltips(topic);
        return m_manager->GetToolTipRects();
    }
    std::string TextAt(const CktFloatRect& rect)
    {
        // The middle of the rectangle is used so that rounding at an edge cannot decide the
        // result.
        return m_manager->GetToolTipText(CktFloatPoint(rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f)).GetUTF8();
    }
    // The text at the only rectangle the topic gets.
    std::string OnlyText(CktTopic* topic)
    {
        const std::vector<CktFloatRect> rects = Rects(topic);
        EXPECT_EQ(rects.size(), 1u);
        // The EXPECT above does not stop the test, so an empty list must not be indexed; the
        // placeholder text then makes the caller's comparison fail readably.
        return rects.empty() ? std::string("<no rectangle>") : TextAt(rects[0]);
    }

    // The host and the view are declared before the objects that hold their addresses, so they are
    // destroyed after them.
    CktTestHostDocument m_host;
    TooltipHostView m_view;
    std::unique_ptr<CktDocument> m_document;
    std::unique_ptr<CktMacMapViewController> m_controller;
    std::unique_ptr<CktMacTooltipManager> m_manager;
    CktTopic* m_topic = nullptr;
    CktMarkersSetGroupProperty* m_legend = nullptr;
    // The controller's.
    CktFixedAdvanceTextMeasurer* m_measurer = nullptr;
};

TEST_F(TooltipManagerTest, ThreeIconsGetThreeRectanglesAndTheLegendNameOrTheIconText)
{
    CktIconsProperty* icons = m_topic->GetIconsProperty();
    for (int type = 1; type <= 3; ++type)
        icons->AddStockIcon(static_cast<EktIconType>(type), false, 0);
    // The legend names type 2 alone, so the first icon has to fall back to the general text.
    m_legend->AddIconMarkersSet(CString(u"Flags"))->AddStockIconMarker(CString(u"Second flag"), static_cast<EktIconType>(2));

    const std::vector<CktFloatRect> rects = Rects(m_topic);
    ASSERT_EQ(rects.size(), 3u);
    const CktFloatSize icon = CktMapViewMetrics::GetIconSize();
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_FLOAT_EQ(rects[i].width, icon.width);
        EXPECT_FLOAT_EQ(rects[i].height, icon.height);
        EXPECT_FLOAT_EQ(rects[i].y, rects[0].y);
        if (i > 0) {
            // Neighbouring icons lie 0.2 apart: an icon that ends at x = 10 is followed by one at
            // 10.2. The tolerance absorbs float rounding in the sums.
            EXPECT_NEAR(rects[i].x - rects[i - 1].GetMaxX(), 0.2f, 1e-4f);
        }
    }
    EXPECT_EQ(TextAt(rects[0]), "Icon");
    EXPECT_EQ(TextAt(rects[1]), "Second flag");
    // The single icons of the legend count too.
    m_legend->AddStockIconMarker(CString(u"Third"), static_cast<EktIconType>(3));
    // The rectangles are the ones from before the legend changed. The new name shows without
    // another Rects call, so the text is made when it is asked for, not when the rectangle is
    // registered.
    EXPECT_EQ(TextAt(rects[2]), "Third");
}

TEST_F(TooltipManagerTest, TaskMarkersShowTheLegendNameOrTheirValue)
{
    CktTaskProperty* task = m_topic->GetTaskProperty();
    task->m_taskPriority.SetValue(static_cast<EktTaskPriority>(3));
    task->m_taskPercentage.SetValue(50);
    std::vector<CktFloatRect> rects = Rects(m_topic);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(TextAt(rects[0]), "Priority 3");
    EXPECT_EQ(TextAt(rects[1]), "50% done");
    // Both values describe the last point looked up, here the middle of the percentage marker, so
    // no other lookup may come between.
    EXPECT_TRUE(m_manager->IsTaskHit());
    EXPECT_EQ(m_manager->GetPartCode(), 1u);

    m_legend->AddTaskPriorityMarker(CString(u"Urgent"), static_cast<EktTaskPriority>(3));
    // 45 % lies in the same completion level as 50 %.
    m_legend->AddTaskPercentageMarker(CString(u"Half done"), 45);
    EXPECT_EQ(TextAt(rects[0]), "Urgent");
    EXPECT_EQ(TextAt(rects[1]), "Half done");
}

TEST_F(TooltipManagerTest, TheTagIndicatorShowsHelpOnlyOnATaggedTopic)
{
    m_topic->GetTopicTagProperty()->m_topicBookmark.SetValue(true);
    EXPECT_EQ(OnlyText(m_topic), "This topic is tagged. Next Tag and Previous Tag go from tag to tag.");
    // Untagged: no indicator, so no rectangle, and nothing under the point.
    const std::vector<CktFloatRect> tagged = Rects(m_topic);
    m_topic->GetTopicTagProperty()->m_topicBookmark.SetValue(false);
    // Rects has to run before the next lookup because it replaces the registrations. After that
    // the saved rectangle only supplies a point where the indicator used to be.
    EXPECT_TRUE(Rects(m_topic).empty());
    EXPECT_EQ(TextAt(tagged[0]), "");
}

TEST_F(TooltipManagerTest, OneAttachmentShowsItsDetailsAndTwoShowTheList)
{
    CktAttachmentGroupProperty* group = m_topic->GetAttachmentGroupProperty();
    CktAttachmentDataProperty* first = group->CreateNewAttachment();
    first->m_fileName.SetValue(CString(u"Plan.pdf"));
    first->m_fileSize.SetValue(-5.0f);
    // The last argument of -1 leaves it to the time functions to work out daylight saving for the
    // date.
    first->m_fileModified.SetValue(CTime(2026, 5, 6, 7, 8, 9, -1));
    first->m_fileCreated.SetValue(CTime(2025, 1, 2, 3, 4, 5, -1));
    const std::string one = OnlyText(m_topic);
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    // Created comes first although the modified date was set before it.
    EXPECT_EQ(one.rfind("Plan.pdf\n\nCreated: ", 0), 0u) << one;
    EXPECT_NE(one.find("\nModified: "), std::string::npos) << one;
    // The stored dates are shown as they are (2025 and 2026), not 31 years earlier.
    const std::string created = one.substr(0, one.find("\nModified: "));
    // Cuts out the text from the Modified line up to the Size line, so that digits of the other
    // date or of the size cannot satisfy or spoil the checks below.
    const std::string modified = one.substr(one.find("\nModified: "), one.find("\nSize: ") - one.find("\nModified: "));
    // Only the last two digits of the year are sought, so short and long date formats both pass. A
    // shift of 31 years would turn 2025 into 1994 and 2026 into 1995, hence the 94 and 95 that
    // must not appear.
    EXPECT_NE(created.find("25"), std::string::npos) << one;
    EXPECT_EQ(created.find("94"), std::string::npos) << one;
    EXPECT_NE(modified.find("26"), std::string::npos) << one;
    EXPECT_EQ(modified.find("95"), std::string::npos) << one;
    // A negative size counts as none.
    EXPECT_NE(one.find("\nSize: 0"), std::string::npos) << one;

    group->CreateNewAttachment()->m_fileName.SetValue(CString(u"Budget.xls"));
    // With a second attachment the dates and the size disappear, and the names are listed in the
    // order they were created.
    EXPECT_EQ(OnlyText(m_topic), "Attachments:\n\nPlan.pdf\nBudget.xls");
}

TEST_F(TooltipManagerTest, TextLabelsAreListedByGroupInLegendOrder)
{
    CktTextLabelMarkersSet* people = m_legend->AddTextLabelMarkersSet(CString(u"People"));
    people->AddTextLabelMarker(CString(u"a"));
    people->AddTextLabelMarker(CString(u"b"));
    people->AddTextLabelMarker(CString(u"unused"));
    m_legend->AddTextLabelMarkersSet(CString(u"Empty"))->AddTextLabelMarker(CString(u"x"));
    m_legend->AddTextLabelMarkersSet(CString(u"Places"))->AddTextLabelMarker(CString(u"c"));
    CktTextLabelsProperty* labels = m_topic->GetTextLabelsProperty();
    // The labels are added in the reverse of the legend's order, with one the legend does not
    // know. The result must follow the legend, drop the unknown label, and leave out both the
    // unused label and the group without a match.
    for (const char16_t* name : {u"c", u"b", u"a", u"not in the legend"})
        labels->AddTextLabel(CString(name), false, 0);
    // Gives the labels a measured area of 30 by 8. All of them share it, which is why OnlyText can
    // expect a single rectangle for three shown labels.
    m_measurer->m_textLabelsSize = CktFloatSize(30.0f, 8.0f);
    EXPECT_EQ(OnlyText(m_topic), "People: a, b\nPlaces: c");
}

TEST_F(TooltipManagerTest, NotesShowTheirTrimmedPreviewAndBlankNotesShowNothing)
{
    const char xhtml[] = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>Notes</p></body></html>";
    CMemFile file;
    // The size of the array counts the terminating zero, which must not end up in the XHTML.
    file.Write(xhtml, static_cast<unsigned>(sizeof(xhtml) - 1));
    // Writing leaves the position at the end of the file, where a read would find nothing.
    file.SeekToBegin();
    CktNotesXhtmlDataProperty* notes = m_topic->GetNotesGroupProperty()->GetNotesXhtmlDataProperty();
    notes->ReadXhtmlFromFile(&file);
    struct Case {
        const char16_t* preview;
        const char* shown;
    } cases[] = {
        {u"Call Ann\tabout it  \n\n", "Call Ann    about it"},
        {u" \t\n ", ""},
    };
    for (const Case& c : cases) {
        // Set after the XHTML was read, so each case replaces the preview while the topic keeps
        // its notes.
        notes->m_previewPlainText.SetValue(CString(c.preview));
        // A tab becomes four spaces and blanks at the end are cut. For the blank preview OnlyText
        // still demands one rectangle, so the topic keeps its notes area and only the text is
        // empty.
        EXPECT_EQ(OnlyText(m_topic), c.shown);
    }
}

TEST_F(TooltipManagerTest, EachLayoutReplacesTheRectanglesAndPointsElsewhereShowNothing)
{
    m_topic->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(1), false, 0);
    m_controller->Layout();
    // Rects is not used here: the layout itself must have registered the one icon through the
    // view.
    const size_t first = m_manager->GetToolTipRects().size();
    EXPECT_EQ(first, 1u);
    // Invalidating the central topic makes the second layout register the icon again. The count
    // must stay at 1; rectangles that were added instead of replaced would give 2.
    m_controller->GetLayoutManager()->InvalidateLayoutOf(CentralTopic(m_document.get()));
    m_controller->SetLayoutNeeded();
    m_controller->Layout();
    EXPECT_EQ(m_manager->GetToolTipRects().size(), first);

    CktFloatRect found;
    const CktFloatPoint far(-5000.0f, -5000.0f);
    EXPECT_FALSE(m_manager->FindToolTipRect(far, found));
    EXPECT_EQ(m_manager->GetToolTipText(far).GetUTF8(), "");
    // The topic's text is no tooltip part.
    const CktFloatRect icon = m_manager->GetToolTipRects()[0];
    // Slightly inside the corner, so the hit does not depend on how the edge is treated. ASSERT is
    // used because the found rectangle is read next.
    ASSERT_TRUE(m_manager->FindToolTipRect(CktFloatPoint(icon.x + 0.1f, icon.y + 0.1f), found));
    EXPECT_EQ(found.x, icon.x);
}

// Counts the subtrees a layout kept whole.
class KeptCountingTooltips : public CktMacTooltipManager {
public:
    using CktMacTooltipManager::CktMacTooltipManager;
    // Passes the base class's answer on unchanged, so counting does not alter what the layout
    // does.
    bool RegisterKeptSubtree(CktTopic* topic) override
    {
        ++m_kept;
        return CktMacTooltipManager::RegisterKeptSubtree(topic);
    }
    int m_kept = 0;
};

TEST_F(TooltipManagerTest, KeptSubtreesGiveTheRectanglesOfAFullLayoutAndPointsTheSameAnswers)
{
    KeptCountingTooltips counting(m_document.get(), m_controller.get());
    // From here the layouts register with the local manager, while the fixture's own manager
    // receives nothing.
    m_view.m_manager = &counting;
    // Three main topics with two levels below each, every topic with an icon.
    CktTopic* central = CentralTopic(m_document.get());
    std::vector<CktTopic*> topics{m_topic, central->AddSubTopic(nullptr), central->AddSubTopic(nullptr)};
    for (size_t main = 0; main < 3; ++main) {
        for (int i = 0; i < 3; ++i) {
            // Each sub-topic is followed directly by its child. Indices 0 to 2 are the main
            // topics, 3 and 4 the first pair below the first main topic, 5 and 6 the second pair,
            // which gives 3 + 3 * 3 * 2 = 21 topics.
            CktTopic* sub = topics[main]->AddSubTopic(nullptr);
            topics.push_back(sub);
            topics.push_back(sub->AddSubTopic(nullptr));
        }
    }
    for (CktTopic* topic : topics)
        topic->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(1), false, 0);
    m_controller->Layout();
    (void)counting.GetToolTipRects();

    // A topic in the middle grows by a line: what lies beside it is kept.
    topics[6]->GetTextProperty()->SetPlainText(CString(u"A longer text\non two lines"));
    // The text edit must have asked for the layout itself and said what changed, otherwise the
    // next pass would have no reason to keep anything.
    ASSERT_TRUE(m_controller->IsLayoutNeeded());
    counting.m_kept = 0;
    m_controller->Layout();
    EXPECT_GT(counting.m_kept, 0);
    // Copied, because the later layouts replace the manager's list and this one is compared with
    // them.
    const std::vector<CktFloatRect> kept = counting.GetToolTipRects();
    // (The subtrees of the main topics are arranged twice, and registered each time.)
    ASSERT_GE(kept.size(), topics.size());

    // A pass that keeps everything leaves the rectangles to be made: points are looked up
    // through the subtrees.
    m_controller->SetLayoutNeeded();
    m_controller->Layout();
    // Gives one far point and three per rectangle: the middle, the top left corner and a point
    // 0.01 outside the left edge, so that both sides of an edge are tried. Two rectangles give 7
    // points.
    const auto pointsOf = [](const std::vector<CktFloatRect>& rects) {
        std::vector<CktFloatPoint> points{CktFloatPoint(-5000.0f, -5000.0f)};
        for (const CktFloatRect& rect : rects) {
            points.emplace_back(rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f);
            points.emplace_back(rect.x, rect.y);
            points.emplace_back(rect.x - 0.01f, rect.GetMaxY() - 0.01f);
        }
        return points;
    };
    // The answers looked up, then those of a linear search of the rectangles made afterwards.
    const auto expectLinearAnswers = [&](const std::vector<CktFloatPoint>& points, const std::vector<std::pair<bool, CktFloatRect>>& answers,
                                         const std::vector<CktFloatRect>& rects) {
        ASSERT_EQ(points.size(), answers.size());
        for (size_t i = 0; i < points.size(); ++i) {
            const CktFloatPoint& point = points[i];
            const CktFloatRect* expected = nullptr;
            // Searched from the end because, where rectangles overlap, the one registered last
            // wins.
            for (auto it = rects.rbegin(); it != rects.rend() && expected == nullptr; ++it)
                if (it->ContainsPoint(point))
                    expected = &*it;
            // A failed ASSERT leaves only this lambda, and the test goes on after the call.
            ASSERT_EQ(answers[i].first, expected != nullptr) << point.x << ", " << point.y;
            if (expected != nullptr) {
                EXPECT_EQ(answers[i].second.x, expected->x);
                EXPECT_EQ(answers[i].second.y, expected->y);
            }
        }
    };
    const auto lookUp = [&](const std::vector<CktFloatPoint>& points) {
        std::vector<std::pair<bool, CktFloatRect>> answers;
        for (const CktFloatPoint& point : points) {
            CktFloatRect found;
            const bool hit = counting.FindToolTipRect(point, found);
            answers.emplace_back(hit, found);
        }
        return answers;
    };
    const std::vector<CktFloatPoint> points = pointsOf(kept);
    // The lookups finish before any list is asked for again, so they go through the kept subtrees
    // and are checked against the list of the earlier pass.
    expectLinearAnswers(points, lookUp(points), kept);

    // The same rectangles in the same order as a layout that keeps nothing (nothing said what
    // changed).
    ASSERT_FALSE(m_controller->IsLayoutNeeded());
    // Called with no layout pending, so there is no record of changes to keep subtrees by and
    // every topic is registered afresh.
    m_controller->Layout();
    const std::vector<CktFloatRect> full = counting.GetToolTipRects();
    ASSERT_EQ(full.size(), kept.size());
    for (size_t i = 0; i < full.size(); ++i) {
        EXPECT_EQ(full[i].x, kept[i].x) << i;
        EXPECT_EQ(full[i].y, kept[i].y) << i;
    }

    // Points looked up before and after an edit that moves topics follow the new places.
    m_controller->SetLayoutNeeded();
    m_controller->Layout();
    (void)lookUp(points);
    topics[3]->GetTextProperty()->SetPlainText(CString(u"Three\nlines\nnow"));
    topics[1]->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(2), false, 0);
    ASSERT_TRUE(m_controller->IsLayoutNeeded());
    // No layout is called after the edits. The lookup has to run the pending one itself, which the
    // next check confirms, and answer from the new places.
    const std::vector<std::pair<bool, CktFloatRect>> moved = lookUp(points);
    ASSERT_FALSE(m_controller->IsLayoutNeeded());
    const std::vector<CktFloatRect> after = counting.GetToolTipRects();
    expectLinearAnswers(points, moved, after);
    // The local manager ends with this test, so the view must not keep its address. If an ASSERT
    // leaves early, TearDown clears the pointer before the controller goes.
    m_view.m_manager = m_manager.get();
}

TEST_F(TooltipManagerTest, APointLooksAtAFewOfAFullLayoutsTopicsAndGetsTheLinearAnswer)
{
    // Four main topics of eight sub-topics of eight leaves, every topic with an icon, and a
    // floating topic over the first leaves; a first layout registers each topic.
    CktTopic* central = CentralTopic(m_document.get());
    std::vector<CktTopic*> topics{m_topic};
    for (int main = 1; main < 4; ++main)
        topics.push_back(central->AddSubTopic(nullptr));
    for (size_t main = 0; main < 4; ++main) {
        for (int sub = 0; sub < 8; ++sub) {
            // The first sub-topic lands at index 4 and its first leaf at 5, the one the floating
            // topic is placed on. In all there are 4 + 4 * 8 * 9 = 292 topics.
            CktTopic* subTopic = topics[main]->AddSubTopic(nullptr);
            topics.push_back(subTopic);
            for (int leaf = 0; leaf < 8; ++leaf)
                topics.push_back(subTopic->AddSubTopic(nullptr));
        }
    }
    for (CktTopic* topic : topics)
        topic->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(1), false, 0);
    m_controller->Layout();
    const CktFloatRect leaf = m_controller->GetTopicViewCache(topics[5])->m_topicRect;
    CktTopic* floating = central->AddFloatingTopic(nullptr);
    floating->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(2), false, 0);
    floating->GetOffsetProperty()->SetOffset(leaf.x, leaf.y);
    // Without this the layout could keep the existing subtrees whole, and the lookups would not
    // run over topics registered one by one.
    m_controller->GetLayoutManager()->InvalidateLayoutOf(central);
    m_controller->SetLayoutNeeded();
    m_controller->Layout();

    // The points: each icon's middle and corners, and one far away, looked up before the
    // rectangles are made.
    std::vector<CktFloatPoint> points{CktFloatPoint(-5000.0f, -5000.0f), CktFloatPoint(5000.0f, 5000.0f)};
    for (CktTopic* topic : topics) {
        const CktFloatRect rect = m_controller->GetTopicViewCache(topic)->m_topicRect;
        // The points are taken from the topic's rectangle: 1.0 in from the left edge at half
        // height, the top left corner, and 0.01 inside the bottom right corner. Some can therefore
        // miss the icon.
        points.emplace_back(rect.x + 1.0f, rect.y + rect.height / 2.0f);
        points.emplace_back(rect.x, rect.y);
        points.emplace_back(rect.GetMaxX() - 0.01f, rect.GetMaxY() - 0.01f);
    }
    std::vector<std::pair<bool, CktFloatRect>> answers;
    // The counter runs on over the manager's life, so only the difference belongs to these
    // lookups.
    const uint64_t testedBefore = m_manager->GetOuterRectsTested();
    for (const CktFloatPoint& point : points) {
        CktFloatRect found;
        const bool hit = m_manager->FindToolTipRect(point, found);
        answers.emplace_back(hit, found);
    }
    const uint64_t tested = m_manager->GetOuterRectsTested() - testedBefore;

    // Asked for only after the timed lookups are over, and held by reference because no layout
    // follows that could replace the list.
    const std::vector<CktFloatRect>& rects = m_manager->GetToolTipRects();
    ASSERT_GE(rects.size(), topics.size() + 1);
    // A point tests a few rectangles: its topic's neighbours, and the few tall ones.
    EXPECT_LT(tested, points.size() * 40) << rects.size() << " registered";
    size_t hits = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const CktFloatRect* expected = nullptr;
        for (auto it = rects.rbegin(); it != rects.rend() && expected == nullptr; ++it)
            if (it->ContainsPoint(points[i]))
                expected = &*it;
        // The floating topic lies over other topics, so a lookup that finds some rectangle but not
        // the last registered one fails in the comparisons below.
        ASSERT_EQ(answers[i].first, expected != nullptr) << points[i].x << ", " << points[i].y;
        if (expected == nullptr)
            continue;
        ++hits;
        EXPECT_EQ(answers[i].second.x, expected->x) << i;
        EXPECT_EQ(answers[i].second.y, expected->y) << i;
    }
    // Guards against a run in which nearly all points miss and the comparisons prove little: more
    // than 146 of the 878 must hit.
    EXPECT_GT(hits, topics.size() / 2);
}

}  // namespace TooltipManagerTests
}  // namespace ThoughtLoomTest
