// Scripting calls while the map view's layout is held, as the scripting host holds it for each
// batch of calls: the view lays the map out and redraws once when the hold goes, not once per
// call, and what a call reads of the layout in between is the layout of the map as it is.
#include "CktDocument.h"
#include "CktHostView.h"
#include "CktMacMapViewController.h"
#include "CktMapViewController.h"
#include "CktScriptDocument.h"
#include "CktScriptTopic.h"
#include "CktScriptingBase.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicMapViewCache.h"
#include "CktZoomCommand.h"
#include "CommandTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// A window of 400 by 300 at zoom 1 that counts what it is asked to draw again.
class CountingHostView : public CktHostView {
public:
    CktFloatSize ConvertSizeFromWindow(const CktFloatSize& size) override { return size; }
    CktFloatSize ConvertSizeToWindow(const CktFloatSize& size) override { return size; }
    void ScrollRectToVisible(const CktFloatRect&) override {}
    // Both kinds of request raise the same counter, so a test can tell that something was asked
    // for but not how much of the window.
    void InvalidateRect(const CktFloatRect&) override { ++m_invalidations; }
    void InvalidateAll() override { ++m_invalidations; }
    CktTooltipManager* GetTooltipManager() override { return nullptr; }
    bool IsFocusView() override { return true; }
    CktFloatRect GetVisibleRect() override { return CktFloatRect(0, 0, 400, 300); }

    int m_invalidations = 0;
};

// Starts each test with three main topics shown through the counting view. The tests compare
// layout and draw counts with values taken beforehand, since showing the map may already have
// raised them.
class CktScriptLayoutHoldTest : public ThoughtLoomTest::CommandTestFixture {
protected:
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        // The fixture's own view goes first, so the three topics are added with no view and the
        // counting one then shows the finished map.
        RemoveMapView();
        for (const char16_t* text : {u"One", u"Two", u"Three"})
            Add(m_central, text);
        ShowInMapView(&m_view);
    }
    void CreateSubtopics(int count)
    {
        for (int call = 0; call < count; ++call) {
            CktScriptReply reply;
            // A fatal failure here returns from this helper only; the calling test carries on with
            // fewer topics.
            ASSERT_NE(nullptr, CktScriptTopic(m_central).CreateSubtopic({}, -1, &reply)) << reply.GetErrorText();
        }
    }
    float ZoomToFit()
    {
        CktScriptReply reply;
        EXPECT_TRUE(CktScriptDocument(m_document.get()).Zoom(CktScripting::MakeCode("ZmM1"), &reply)) << reply.GetErrorText();
        // The factor is read back through a new command on the same document, so it is what the
        // zoom left there and not a value returned by the call.
        return CktZoomCommand(m_document.get()).GetZoomFactor();
    }
    // Every main topic where a view that lays the map out afresh puts it.
    void ExpectLaidOutAfresh()
    {
        // A second controller on the same document, with no host view, works out every position
        // from scratch. The rectangles are compared exactly, so a held layout has to end up
        // identical to a fresh one, not merely close.
        CktMacMapViewController fresh(m_document.get(), nullptr, 1, false);
        fresh.Initialize();
        fresh.Layout();
        CktTopicCollection* mains = m_central->GetSubTopics();
        for (POSITION at = mains->GetHeadPosition(); at != nullptr;) {
            CktTopic* main = mains->GetNext(at);
            const CktFloatRect held = m_controller->GetTopicViewCache(main)->m_topicRect;
            const CktFloatRect made = fresh.GetTopicViewCache(main)->m_topicRect;
            EXPECT_TRUE(held.x == made.x && held.y == made.y && held.width == made.width && held.height == made.height)
                << Text(main) << ": (" << held.x << ", " << held.y << ") against (" << made.x << ", " << made.y << ")";
        }
        // Detached before the local controller is destroyed, as the document lives on after it.
        fresh.Detach();
    }

    CountingHostView m_view;
};

TEST_F(CktScriptLayoutHoldTest, ABatchOfCallsIsLaidOutAndDrawnOnceWhenTheHoldGoes)
{
    // Outside a batch each call lays the map out as it ends.
    uint64_t layouts = m_controller->GetLayoutCount();
    CreateSubtopics(3);
    // A lower bound: three calls must give at least three layouts, but more are allowed.
    EXPECT_LE(layouts + 3, m_controller->GetLayoutCount());

    layouts = m_controller->GetLayoutCount();
    const int drawn = m_view.m_invalidations;
    {
        // The hold needs a name: an unnamed temporary would end with this statement and the calls
        // below would run without it. The closing brace releases it, which triggers the single
        // layout.
        const CktMapViewController::LayoutHold hold(m_controller.get());
        CreateSubtopics(40);
        EXPECT_EQ(layouts, m_controller->GetLayoutCount()) << "no layout while held";
        EXPECT_EQ(drawn, m_view.m_invalidations) << "nothing drawn while held";
        // The calls leave their work marked as pending, and the release below clears both marks.
        EXPECT_TRUE(m_controller->IsLayoutNeeded());
        EXPECT_TRUE(m_controller->IsRedrawPending());
    }
    EXPECT_FALSE(m_controller->IsLayoutHeld());
    EXPECT_EQ(layouts + 1, m_controller->GetLayoutCount()) << "one layout for the batch";
    EXPECT_FALSE(m_controller->IsLayoutNeeded());
    EXPECT_FALSE(m_controller->IsRedrawPending());
    EXPECT_LT(drawn, m_view.m_invalidations) << "drawn again when the hold went";
    // Three topics from SetUp, three made outside the hold and forty inside it: 3 + 3 + 40 = 46.
    EXPECT_EQ(46u, m_central->GetSubTopics()->GetCount());
    ExpectLaidOutAfresh();
}

TEST_F(CktScriptLayoutHoldTest, HoldsNestAndOneThatOutlivesItsViewDoesNothing)
{
    const uint64_t layouts = m_controller->GetLayoutCount();
    {
        const CktMapViewController::LayoutHold outer(m_controller.get());
        {
            const CktMapViewController::LayoutHold inner(m_controller.get());
            CreateSubtopics(5);
        }
        // Ending the inner hold must not release the layout while the outer one remains, so the
        // next five topics are still held as well.
        EXPECT_TRUE(m_controller->IsLayoutHeld());
        EXPECT_EQ(layouts, m_controller->GetLayoutCount()) << "the inner hold leaves the layout to the outer";
        CreateSubtopics(5);
    }
    // Ten topics were made under the two holds, yet the count rises by one, when the outer hold
    // ends.
    EXPECT_EQ(layouts + 1, m_controller->GetLayoutCount());
    ExpectLaidOutAfresh();

    // The view closes while a batch holds it: the hold then goes without touching it.
    auto hold = std::make_unique<CktMapViewController::LayoutHold>(m_controller.get());
    // The hold sits in a unique_ptr instead of a scope so that it can be released after the view
    // is removed.
    CreateSubtopics(2);
    RemoveMapView();
    hold.reset();
    CreateSubtopics(2);
    // 3 + 5 + 5 + 2 + 2 = 17: the topics made before and after the view closed are all in the map.
    EXPECT_EQ(17u, m_central->GetSubTopics()->GetCount());
    ShowInMapView(&m_view);
}

TEST_F(CktScriptLayoutHoldTest, AZoomToFitInABatchFitsTheMapAsItIsNow)
{
    float held = 0.0f;
    {
        const CktMapViewController::LayoutHold hold(m_controller.get());
        CreateSubtopics(40);
        // Fitting needs the size of the map, so this call must bring the layout up to date even
        // though the hold is still in force.
        held = ZoomToFit();
    }
    const float fitted = ZoomToFit();
    // The second fit runs after the hold has gone. An equal factor shows that the first one
    // already measured all 3 + 40 topics.
    EXPECT_EQ(fitted, held) << "the map of 43 topics, not that of 3";
    EXPECT_LT(fitted, 1.0f) << "the grown map no longer fits at full size";
}

TEST_F(CktScriptLayoutHoldTest, ACallThatThrowsLeavesTheLayoutToTheNextDrawing)
{
    const uint64_t layouts = m_controller->GetLayoutCount();
    const int drawn = m_view.m_invalidations;
    try {
        // The exception destroys this hold during unwinding. That release skips the layout and
        // only asks for a redraw, leaving the map marked as needing layout until Draw is called
        // below.
        const CktMapViewController::LayoutHold hold(m_controller.get());
        CreateSubtopics(3);
        throw std::runtime_error("a failing call");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(m_controller->IsLayoutHeld());
    EXPECT_EQ(layouts, m_controller->GetLayoutCount()) << "no layout while unwinding";
    EXPECT_LT(drawn, m_view.m_invalidations) << "the window is asked to draw";
    // Drawing does the layout that was put off, after which the positions match a fresh layout
    // including the three topics made before the throw.
    m_controller->Draw();
    EXPECT_FALSE(m_controller->IsLayoutNeeded());
    ExpectLaidOutAfresh();
}

}  // namespace
