// The first keys after a map opens: the topics outside the central tree that a move compares
// with, and the depths of the central topic's subtree that its level items ask, were found while
// the window was idle, so the keys walk no topics and measure no depths for them.
#include "ShellTestSupport.h"

#include "CktDocument.h"
#include "CktMacMapViewController.h"
#include "CktMapViewLayoutManager.h"
#include "CktSelectionCommand.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicIterator.h"
#include "CktViewCache.h"
#include "OktDocumentController.h"
#include "OktMapDocument.h"
#include "OktMapView.h"
#include "OktMapWindowController.h"
#include "ApplicationTestSupport.h"

#include <AppKit/TlCanvas.h>
#include <AppKit/TlMainLoopHold.h>
#include <AppKit/TlToolbar.h>
#include <AppKit/TlToolbarItem.h>
#include <AppKit/TlWindow.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace FirstMoveWindowTests {

// A central topic with three sub-topics and a label topic beside it.
const char* const kMap =
    R"m(<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<ap:Map OId="mAPmAPmAPmAPmAPmAPmAPw==" xmlns:ap="http://schemas.thoughtloom.org/ThoughtLoom/Application/2003" xmlns:cor="http://schemas.thoughtloom.org/ThoughtLoom/Core/2003" xmlns:pri="http://schemas.thoughtloom.org/ThoughtLoom/Primitive/2003">)m"
    R"m(<ap:OneTopic><ap:Topic OId="cEnTrAlcEnTrAlcEnTrAlw=="><ap:Text PlainText="Plan"><ap:Font/></ap:Text><ap:SubTopics>)m"
    R"m(<ap:Topic OId="oNeoNeoNeoNeoNeoNeoNeA=="><ap:Text PlainText="One"><ap:Font/></ap:Text></ap:Topic>)m"
    R"m(<ap:Topic OId="tWotWotWotWotWotWotWoA=="><ap:Text PlainText="Two"><ap:Font/></ap:Text></ap:Topic>)m"
    R"m(<ap:Topic OId="tHrEetHrEetHrEetHrEetA=="><ap:Text PlainText="Three"><ap:Font/></ap:Text></ap:Topic>)m"
    R"m(</ap:SubTopics><ap:FloatingTopics><ap:Topic OId="lAbElLaBeLlAbElLaBeLlA=="><ap:Text PlainText="Note"><ap:Font/></ap:Text>)m"
    R"m(<ap:Offset CX="0" CY="-60"/></ap:Topic></ap:FloatingTopics></ap:Topic></ap:OneTopic>)m"
    R"m(<ap:MapViewGroup ViewIndex="0"/></ap:Map>)m";

// The map opened in its window from a file of the test's folder, its first frame drawn.
class FirstMoveWindowTest : public testing::Test {
protected:
    void Open(const char* folderName)
    {
        const std::string path = ThoughtLoomTest::MakeTestFolder(folderName) + "/Moves.xtlap";
        std::ofstream(path) << kMap;
        controller = std::make_unique<OktDocumentController>();
        document = controller->OpenPath(path);
        ASSERT_NE(nullptr, document);
        view = document->GetWindowController()->GetMapView();
        ShellTest::WaitUntilShown(GTK_WIDGET(document->GetWindowController()->GetWindow()->GetGtkWindow()));
        ASSERT_TRUE(ShellTest::WaitUntil([&] { return view->GetFramesDrawn() > 0; }));
        ShellTest::Settle();
    }

    std::unique_ptr<OktDocumentController> controller;
    OktMapDocument* document = nullptr;
    OktMapView* view = nullptr;
};

TEST_F(FirstMoveWindowTest, TheFirstMoveAfterOpeningWalksNoTopics)
{
    Open("FirstMove");
    if (HasFatalFailure())
        return;
    CktDocument* internal = document->GetInternalDocument();
    CktTopic* central = internal->GetCentralTopic();
    CktTopicCollection* mains = central->GetSubTopics();
    ASSERT_EQ(3, static_cast<int>(mains->GetCount()));
    const auto primary = [&] { return CktSelectionCommand(internal).GetPrimaryTopic(); };

    // Ctrl+Home selects the central topic; the moves from it and among the main topics each
    // compare with the label topic.
    view->GetCanvas()->GrabFocus();
    const uint64_t before = CktTopicIterator::GetWalkedTopicCount();
    const uint64_t depths = CktViewCache::GetMeasuredDepthCount();
    ShellTest::CommandOutput("xdotool key ctrl+Home");
    ASSERT_TRUE(ShellTest::WaitUntil([&] { return primary() == central; }));
    ShellTest::Settle();
    // The central topic's level items found its subtree's depths kept.
    EXPECT_EQ(depths, CktViewCache::GetMeasuredDepthCount());
    ShellTest::CommandOutput("xdotool key Right");
    ASSERT_TRUE(ShellTest::WaitUntil([&] { return primary() != central; }));
    CktDataModelObject* first = primary();
    ShellTest::CommandOutput("xdotool key Down");
    ASSERT_TRUE(ShellTest::WaitUntil([&] { return primary() != first; }));
    ShellTest::Settle();
    EXPECT_EQ(before, CktTopicIterator::GetWalkedTopicCount());
    // Down from a main topic is its neighbour below, another main topic.
    EXPECT_EQ(central, static_cast<CktTopic*>(primary())->GetParentTopic());
    ShellTest::CloseWithoutSaving(controller);
    ShellTest::Settle();
}

// The toolbar's items that a move changes have changed in the frame that shows the move.
TEST_F(FirstMoveWindowTest, TheToolbarChangesInTheFrameThatShowsAMove)
{
    Open("FirstMoveToolbar");
    if (HasFatalFailure())
        return;
    TlToolbar* toolbar = document->GetWindowController()->GetToolbar();
    ASSERT_NE(nullptr, toolbar);
    CktDocument* internal = document->GetInternalDocument();
    CktTopic* central = internal->GetCentralTopic();
    const auto primary = [&] { return CktSelectionCommand(internal).GetPrimaryTopic(); };
    // The states at the end of the first frame that draws the map after the key.
    struct Watch {
        std::function<std::vector<bool>()> states;
        std::function<bool()> mapDrawn;
        std::vector<bool> drawn;
    } watch;
    watch.states = [&] {
        std::vector<bool> states;
        for (const auto& item : toolbar->GetItems())
            states.push_back(item->IsEnabled());
        return states;
    };

    view->GetCanvas()->GrabFocus();
    ShellTest::CommandOutput("xdotool key ctrl+Home");
    ASSERT_TRUE(ShellTest::WaitUntil([&] { return primary() == central; }));
    ShellTest::Settle();
    const std::vector<bool> before = watch.states();
    const uint64_t frames = view->GetFramesDrawn();
    watch.mapDrawn = [&] { return view->GetFramesDrawn() > frames; };
    GdkFrameClock* clock = gtk_widget_get_frame_clock(view->GetCanvas()->GetDrawingArea());
    ASSERT_NE(nullptr, clock);
    const gulong handler = g_signal_connect(clock, "after-paint", G_CALLBACK((+[](GdkFrameClock*, gpointer data) {
                                                auto* seen = static_cast<Watch*>(data);
                                                if (seen->drawn.empty() && seen->mapDrawn())
                                                    seen->drawn = seen->states();
                                            })),
                                            &watch);
    ShellTest::CommandOutput("xdotool key Right");
    ASSERT_TRUE(ShellTest::WaitUntil([&] { return primary() != central && !watch.drawn.empty(); }));
    ShellTest::Settle();
    g_signal_handler_disconnect(clock, handler);
    const std::vector<bool> after = watch.states();
    EXPECT_NE(before, after) << "a main topic's toolbar is the central topic's";
    EXPECT_EQ(after, watch.drawn);
    ShellTest::CloseWithoutSaving(controller);
    ShellTest::Settle();
}

// The depths found while the window is idle after opening wait for a synchronous read going on
// then (a clipboard's, which may come half-way through a command) to end.
TEST(FirstMoveWindowIdleTest, TheIdleAnswersWaitForAReadToEnd)
{
    const std::string path = ThoughtLoomTest::MakeTestFolder("FirstMoveHold") + "/Moves.xtlap";
    std::ofstream(path) << kMap;
    auto controller = std::make_unique<OktDocumentController>();
    OktMapDocument* document = controller->OpenPath(path);
    ASSERT_NE(nullptr, document);
    OktMapView* view = document->GetWindowController()->GetMapView();
    // One dispatch at a time up to the first frame, which asks for the idle answers.
    const gint64 end = g_get_monotonic_time() + 30 * G_TIME_SPAN_SECOND;
    while (view->GetFramesDrawn() == 0 && g_get_monotonic_time() < end)
        g_main_context_iteration(nullptr, TRUE);
    ASSERT_GT(view->GetFramesDrawn(), 0u);
    const uint64_t depths = CktViewCache::GetMeasuredDepthCount();
    {
        TlMainLoopHold hold;
        // What the main loop runs meanwhile, its lowest priorities included.
        for (int turn = 0; turn < 200 && g_main_context_iteration(nullptr, FALSE); ++turn) {
        }
        EXPECT_EQ(depths, CktViewCache::GetMeasuredDepthCount());
    }
    ShellTest::Settle();
    EXPECT_LT(depths, CktViewCache::GetMeasuredDepthCount());
    ShellTest::CloseWithoutSaving(controller);
    ShellTest::Settle();
}

}  // namespace FirstMoveWindowTests
