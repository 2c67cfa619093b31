// The selection proxy without a window: what selections publish, what writing a member runs,
// how edits merge into one undo step, and when gathering runs.
#include "CommandTestFixture.h"

#include "CTime.h"
#include "CktApplicationOptions.h"
#include "CktApplicationOptionsModifiedEvent.h"
#include "CktCommandProcessor.h"
#include "CktDeltaCommand.h"
#include "CktAttachmentGroupProperty.h"
#include "CktDialogController.h"
#include "CktInteractiveAttachmentCommands.h"
#include "CktColorCommand.h"
#include "CktDocument.h"
#include "CktBoundary.h"
#include "CktInsertBoundaryCommand.h"
#include "CktInsertRelationshipCommand.h"
#include "CktRelationship.h"
#include "CktSelectionProperty.h"
#include "CktOffsetProperty.h"
#include "CktSubTopicsCombinedGrowthCommand.h"
#include "CktSubTopicsShapeCommand.h"
#include "CktTaskCommand.h"
#include "CktTextCommand.h"
#include "CktTopic.h"
#include "CktTopicLayoutCommand.h"
#include "CktTopicShapeCommand.h"
#include "CktApplication.h"
#include "CktUndoCommand.h"
#include "OktApplicationDelegate.h"
#include "OktAttachmentController.h"
#include "OktAttachmentDialogs.h"
#include "OktBinding.h"
#include "OktBindingWaiter.h"
#include "OktDocumentController.h"
#include "OktInspectorController.h"
#include "OktInspectorDebugPanel.h"
#include "OktInspectorTabButtons.h"
#include "OktNotesTablePanel.h"
#include "OktFieldEditor.h"
#include "OktColorWell.h"
#include "OktMapDocument.h"
#include "OktMapView.h"
#include "OktMapWindowController.h"
#include "OktMultipleValuesHint.h"
#include "OktNotesInspectorProxy.h"
#include "OktNotesView.h"
#include "OktNotesViewController.h"
#include "OktSelectionProxy.h"
#include "ShellOpenRecorder.h"
#include "ShellTestSupport.h"
#include "OktSelectionProxyMembers.h"

#include <glib.h>
#include <AppKit/TlCanvas.h>
#include <AppKit/TlWindow.h>
#include <Foundation/TlNotificationCenter.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace {

using P = OktSelectionProxy;
using OktProxyValues::Describe;

// Drives the inspector's selection proxy, and then the inspector panel itself, with selections,
// edits and undo, and compares what is published or drawn. The proxy tests run without a window
// and feed the proxy a made-up clock through its host callbacks, so cutting the work into time
// slices goes the same way on every machine. Their usual order is select, gather, read, because a
// gathering pass is what refreshes the published values. The window tests open a real map, change
// the selection or a GTK control, let the main loop settle and compare controls, proxy and model.
// The inspector, its listener count and the application's options are shared by the whole process,
// so a test that changes them puts them back.
class InspectorProxyTest : public CommandTestFixture {
protected:
    // The callbacks capture this and read m_document, m_main and the clock members at each call,
    // so a test changes the proxy's surroundings just by assigning to those members.
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        m_a = Add(m_central, u"A");
        m_b = Add(m_central, u"B");
        P::Host host;
        host.document = [this] { return m_document.get(); };
        host.isMainWindow = [this] { return m_main; };
        // Each reading moves the time on by m_tick, so the number of readings stands for the work
        // done. Every m_heavyEvery-th reading adds m_heavy as well: with a tick of 1, a heavy time
        // of 10 and every third reading heavy, the clock gives 1, 2, 13, 14, 15, 26.
        host.eventTime = [this] {
            m_clock += m_tick;
            // The test for zero comes first: it keeps the remainder from dividing by zero and
            // leaves m_readings uncounted while heavy steps are off.
            if (m_heavyEvery != 0 && ++m_readings % m_heavyEvery == 0)
                m_clock += m_heavy;
            // Catches the first reading after a test has set m_sliceStart to -1, so that m_clock
            // less this value is the length of the slice. What that first reading itself took lies
            // before the start and is not counted.
            if (m_sliceStart < 0)
                m_sliceStart = m_clock;
            return m_clock;
        };
        m_proxy = std::make_unique<P>(host);
    }
    void TearDown() override
    {
        // The proxy goes before the base fixture is torn down, since its host callbacks reach into
        // m_document.
        m_proxy.reset();
        CommandTestFixture::TearDown();
    }
    // Gathers the current selection as a selection change does.
    void Gather()
    {
        // SelectionChanged marks what has to be gathered and DelayedUpdate runs the pass at once,
        // without the main loop. With m_tick at 0 the clock stands still and the pass ends within
        // this call; with a larger tick it can stop after one slice and leave IsPassInProgress
        // true.
        m_proxy->SelectionChanged();
        m_proxy->DelayedUpdate();
    }
    void SelectAll(const std::vector<CktDataModelObject*>& objects)
    {
        CktSelectionProperty* selection = m_document->GetActiveViewSelectionProperty();
        // Adding puts an object beside those already selected, so without the clearing the objects
        // of the case before would stay in the selection.
        selection->RemoveAllDataModelObjects();
        for (CktDataModelObject* object : objects)
            selection->AddDataModelObject(object);
    }
    // Describe turns values and placeholders alike into text, so one table of strings can expect a
    // colour such as #FFFF0000, a quoted string, YES or <multiple>.
    std::string Member(int member) { return Describe(m_proxy->GetMember(member)); }
    std::string Key(const char* key) { return Describe(m_proxy->ValueForKey(key)); }
    void SetFill(CktTopic* topic, uint32_t color)
    {
        // The command is built from the document alone and works on what is selected. The topic
        // stays selected afterwards, so a caller that needs another selection has to make it after
        // this call.
        Select({topic});
        CktColorCommand command(m_document.get());
        command.SetFillColor(color);
        Run(&command);
    }
    // Runs the main loop until nothing more is queued.
    static void Drain()
    {
        // FALSE keeps an iteration from blocking, and the result tells whether anything was
        // dispatched, so the loop ends at the first round with nothing ready. A timer that is not
        // yet due is not waited for.
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
    }

    CktTopic* m_a = nullptr;
    CktTopic* m_b = nullptr;
    std::unique_ptr<P> m_proxy;
    // The host's answer to isMainWindow. After changing it a test calls EnabledStateChanged, which
    // makes the proxy look at it again.
    bool m_main = true;
    // Counted in the unit of P::kTimeSlice. Real time has no part in it: eventTime moves it, and
    // so does the observer of one test.
    double m_clock = 0;
    // Zero makes the time stand still, so that a slice cannot run out and a pass goes through in
    // one go.
    double m_tick = 0;
    // Every so many readings of the clock also take the heavy time.
    int m_heavyEvery = 0;
    int m_readings = 0;
    double m_heavy = 0;
    // The first reading of the slice being measured; negative before it.
    double m_sliceStart = -1;
};

// One table of selections goes through the same steps, and each case lists just the members it is
// about. Numbers are compared as decimal text, as Describe gives them.
TEST_F(InspectorProxyTest, SelectionsGiveValuesOrPlaceholders)
{
    SetFill(m_a, 0xFFFF0000);
    SetFill(m_b, 0xFF00FF00);
    CktTopic* c = Add(m_central, u"C");
    SetFill(c, 0xFFFF0000);
    CktTopic* clear = Add(m_central, u"D");
    // The alpha byte is zero and the other three are full. The case with this topic alone expects
    // fill type 1, so a fill without opacity is told apart from a colour of its own.
    SetFill(clear, 0x00FFFFFF);
    CktInsertRelationshipCommand insert(m_document.get(), m_a, m_b);
    Run(&insert);
    CktDataModelObject* relationship = insert.GetNewRelationship();
    // The new relationship is asked of the command that made it, so the command has to have run. A
    // null would otherwise go into the selections below.
    ASSERT_NE(nullptr, relationship);
    struct Case {
        const char* name;
        std::vector<CktDataModelObject*> selection;
        std::map<int, std::string> members;
        std::map<std::string, std::string> keys;
    };
    const std::string none = "<no selection>";
    // The fill types are 3 for a colour of its own, 2 for the style's and 1 for a transparent one.
    // Topics with two fills still share type 3, so the colour reads <multiple> while the type
    // stays a number. A relationship alone has something selected but no fill, hence <n/a> and not
    // <no selection>.
    const std::vector<Case> cases = {
        {"nothing", {}, {{P::kFillColor, none}, {P::kTopicShape, none}, {P::kLabel, none}, {P::kLineWidth, none}},
         {{"hasSelection", "NO"}}},
        {"same fill", {m_a, c}, {{P::kFillColor, "#FFFF0000"}, {P::kFillColorType, "3"}}, {{"hasTopicSelection", "YES"}}},
        {"different fills", {m_a, m_b}, {{P::kFillColor, "<multiple>"}, {P::kFillColorType, "3"}}, {}},
        {"transparent fill", {clear}, {{P::kFillColorType, "1"}}, {}},
        {"fill from the style", {m_central}, {{P::kFillColorType, "2"}, {P::kTopicShape, "0"}}, {}},
        {"two topics' bookmarks", {m_a, m_b}, {{P::kLabel, "<multiple>"}, {P::kHyperlinkModifyButtonEnabled, "NO"},
                                               {P::kHyperlinkTypeString, "<multiple>"}, {P::kHyperlinkTypeIndex, "0"}}, {}},
        {"one topic without bookmark or link", {m_a}, {{P::kLabel, "\"\""}, {P::kHyperlinkTypeIndex, "0"},
                                                       {P::kHyperlinkModifyButtonEnabled, "YES"}}, {}},
        {"relationship alone",
         {relationship},
         {{P::kFillColor, "<n/a>"}, {P::kTopicShape, "<n/a>"}, {P::kCalloutShape, "<n/a>"}, {P::kPriority, "<n/a>"},
          {P::kLabel, "<n/a>"}, {P::kHyperlinkTypeIndex, "<n/a>"}, {P::kBoundaryShape, "<n/a>"}},
         {{"hasTopicSelection", "NO"}, {"hasRelationshipSelection", "YES"}, {"hasSelection", "YES"}}},
        {"topic and relationship", {m_a, relationship}, {{P::kLineDashStyle, "101"}}, {}},
    };
    for (const Case& test : cases) {
        SelectAll(test.selection);
        // Each case is gathered in the same proxy as the one before, so values left over from an
        // earlier selection would show up here as well.
        Gather();
        for (const auto& [member, expected] : test.members)
            EXPECT_EQ(expected, Member(member)) << test.name << ": " << P::MemberKey(member);
        for (const auto& [key, expected] : test.keys)
            EXPECT_EQ(expected, Key(key.c_str())) << test.name << ": " << key;
    }
}

// A write goes in by key, the way a control does it, and is read back by member number after a
// gathering pass. The undo count shows that a write on two topics is one step.
TEST_F(InspectorProxyTest, WritingAMemberRunsOneUndoableCommandOnTheSelection)
{
    SetFill(m_a, 0xFFFF0000);
    SetFill(m_b, 0xFF00FF00);
    Select({m_a, m_b});
    Gather();
    ASSERT_EQ("<multiple>", Member(P::kFillColor));
    // Taken after the fills were set, so their steps are not counted. Two topics change in the
    // write below, yet the count may grow by just one.
    const size_t before = UndoCount();
    m_proxy->SetValueForKey("fillColor", OktProxyColor{0xFF0000FF});
    EXPECT_EQ(before + 1, UndoCount());
    Gather();
    EXPECT_EQ("#FF0000FF", Member(P::kFillColor));
    Undo();
    // Both topics are selected again, so the check does not depend on the selection that the undo
    // leaves behind.
    Select({m_a, m_b});
    Gather();
    EXPECT_EQ("<multiple>", Member(P::kFillColor)) << "undo gives each topic its own fill back";

    // A type of 2 hands the fill back to the style.
    Select({m_a});
    m_proxy->SetValueForKey("fillColorType", 2);
    Gather();
    EXPECT_EQ("2", Member(P::kFillColorType));

    // Shapes are written as their menu tags.
    Select({m_a, m_b});
    m_proxy->SetValueForKey("topicShape", 105);
    Gather();
    EXPECT_EQ("105", Member(P::kTopicShape));
    // Zero is a tag like the others: it has to be run as a write and come back as 0, not be taken
    // for a missing value.
    m_proxy->SetValueForKey("topicShape", 0);
    Gather();
    EXPECT_EQ("0", Member(P::kTopicShape));
}

// Whether edits merge is judged by the undo count alone. The comparison values are all relative to
// before, which already includes the step that made A red.
TEST_F(InspectorProxyTest, QuickSeriesOfOneKindMergeIntoOneUndoStep)
{
    SetFill(m_a, 0xFFFF0000);
    Select({m_a});
    const size_t before = UndoCount();
    for (uint32_t color : {0xFF000001u, 0xFF000002u, 0xFF000003u})
        m_proxy->SetValueForKey("fillColor", OktProxyColor{color});
    EXPECT_EQ(before + 1, UndoCount());
    Gather();
    EXPECT_EQ("#FF000003", Member(P::kFillColor));
    Undo();
    // The selection is made anew after the undo, both for the check here and because the writes
    // that follow need A as their target.
    Select({m_a});
    Gather();
    EXPECT_EQ("#FFFF0000", Member(P::kFillColor)) << "undo gives the colour from before the series";

    // Another kind of edit, or another command in between, starts a new step.
    m_proxy->SetValueForKey("fillColor", OktProxyColor{0xFF000004});
    m_proxy->SetValueForKey("lineColor", OktProxyColor{0xFF000005});
    // The undo brought the count back to before. The fill is then one new step and the line
    // colour, being another kind of edit, a second one.
    EXPECT_EQ(before + 2, UndoCount());
    SetFill(m_b, 0xFF00FF00);
    Select({m_a});
    m_proxy->SetValueForKey("lineColor", OktProxyColor{0xFF000006});
    // Colouring B is a step in itself and breaks the series, so the next line colour on A opens
    // another one although it is the same kind of edit as the last: 2 + 1 + 1 = 4.
    EXPECT_EQ(before + 4, UndoCount());

    // An edit that changes nothing leaves the series' step alone.
    m_proxy->SetValueForKey("lineColor", OktProxyColor{0xFF000006});
    EXPECT_EQ(before + 4, UndoCount());
}

// Values are carried in both directions: what a CktTaskCommand stores is read from the proxy as a
// menu tag after a pass, and a tag written to the proxy is read back through a command built after
// the write.
TEST_F(InspectorProxyTest, TaskMembers)
{
    Select({m_a});
    struct Case {
        int percent;
        const char* complete;
    };
    // In this table -1 is a mark for no percentage at all, and it shows as tag 109. A percentage
    // of 40 shows as 103 and 100 as 108.
    for (const Case& test : std::vector<Case>{{40, "103"}, {100, "108"}, {-1, "109"}}) {
        CktTaskCommand task(m_document.get());
        // The mark has to be caught before the cast, because -1 as a uint8_t would become 255.
        if (test.percent < 0)
            task.ClearPercentComplete();
        else
            task.SetPercentComplete(static_cast<uint8_t>(test.percent));
        Run(&task);
        Gather();
        EXPECT_EQ(test.complete, Member(P::kComplete)) << test.percent;
    }
    m_proxy->SetValueForKey("complete", 104);
    // Tag 104 is stored as 50 percent, while tag 109 below empties the field instead of storing a
    // number.
    EXPECT_EQ(50, CktTaskCommand(m_document.get()).GetPercentComplete());
    m_proxy->SetValueForKey("complete", 109);
    EXPECT_TRUE(CktTaskCommand(m_document.get()).IsPercentCompleteEmpty());

    CktTaskCommand duration(m_document.get());
    // 16 stored units are shown as 2 days, so a day counts 8. Changing the unit to weeks keeps the
    // 2 and stores 80, which is 40 for each week.
    duration.SetDuration(16);
    duration.SetDurationUnits(kDurationUnitDay);
    Run(&duration);
    Gather();
    EXPECT_EQ("102", Member(P::kDurationUnits));
    EXPECT_EQ("2", Member(P::kDurationInCurrentUnits));
    m_proxy->SetValueForKey("durationUnits", 103);
    CktTaskCommand weeks(m_document.get());
    EXPECT_EQ(80u, weeks.GetDuration()) << "the number stays, in the new units";
    EXPECT_EQ(kDurationUnitWeek, weeks.GetDurationUnits());

    // Dates: a due date before the start date shows red.
    Gather();
    EXPECT_EQ("NO", Key("hasStartDate"));
    EXPECT_EQ("#FF000000", Member(P::kTaskDateColor));
    m_proxy->SetValueForKey("hasStartDate", true);
    Gather();
    EXPECT_EQ("YES", Key("hasStartDate"));
    // Ticking the box without a date gives today at noon. The stored time is kept in seconds, so
    // that the due date below can be put exactly 86400 seconds, one day, before it and turn the
    // colour red.
    const double noon = CTime(CktTaskCommand(m_document.get()).GetStartDate()).GetTime();
    EXPECT_EQ(noon, OktSelectionProxyMembers::TodayAtNoon());
    m_proxy->SetValueForKey("dueDate", OktProxyDate{noon - 86400});
    Gather();
    EXPECT_EQ("#FFFF0000", Member(P::kTaskDateColor));
    // The due date has to be gone before the box is ticked again, or there would be nothing to
    // fill in from the start date. With no due date left to compare, the colour goes back to
    // black.
    m_proxy->SetValueForKey("hasDueDate", false);
    Gather();
    EXPECT_EQ("NO", Key("hasDueDate"));
    EXPECT_EQ("#FF000000", Member(P::kTaskDateColor));
    m_proxy->SetValueForKey("hasDueDate", true);
    EXPECT_EQ(noon, CktTaskCommand(m_document.get()).GetDueDate().GetTime()) << "a due date takes the start date";

    m_proxy->SetValueForKey("priority", 103);
    // A priority's tag lies 100 above the number that is stored, so 103 gives 3.
    EXPECT_EQ(3, CktTaskCommand(m_document.get()).GetPriority());
    m_proxy->SetValueForKey("resources", std::string("Ann"));
    Gather();
    EXPECT_EQ("\"Ann\"", Member(P::kResources));
    // A value that holds nothing stands for a cleared field, and the task then has an empty text
    // for its resources.
    m_proxy->SetValueForKey("resources", OktProxyValue());
    EXPECT_TRUE(CktTaskCommand(m_document.get()).GetResources().IsEmpty());
}

// Each layout member is written as the number or text that its control would send, and then
// checked twice: in a command that reads the topic and in the proxy after a pass.
TEST_F(InspectorProxyTest, LayoutMembers)
{
    Select({m_a});
    struct Case {
        int32_t detail;
        int32_t position;
        int32_t vertical;
        int32_t horizontal;
    };
    // One tag stands for a position and one alignment together: 108 is position 3 with horizontal
    // 2, and 102 is position 1 with vertical 2. A 0 in the table marks the alignment that the tag
    // does not settle, which is then not compared.
    for (const Case& test : std::vector<Case>{{108, 3, 0, 2}, {102, 1, 2, 0}, {112, 4, 0, 3}}) {
        m_proxy->SetValueForKey("topicTextImageAlignmentDetail", test.detail);
        CktTopicLayoutCommand layout(m_document.get());
        EXPECT_EQ(test.position, layout.GetTextImagePosition()) << test.detail;
        if (test.vertical != 0) {
            EXPECT_EQ(test.vertical, layout.GetVerticalAlignment()) << test.detail;
        }
        if (test.horizontal != 0) {
            EXPECT_EQ(test.horizontal, layout.GetHorizontalAlignment()) << test.detail;
        }
        Gather();
        // The proxy has to join position and alignment into one number again, and it must be the
        // tag that was written.
        EXPECT_EQ(std::to_string(test.detail), Member(P::kTopicTextImageAlignmentDetail));
    }

    // With the box ticked the left margin sets all twelve.
    m_proxy->SetValueForKey("useLeftMarginForAll", true);
    // Counted after the box is ticked, so that just the margin write is measured: twelve margins
    // change in one undo step.
    const size_t before = UndoCount();
    m_proxy->SetValueForKey("leftMargin", 7.5f);
    EXPECT_EQ(before + 1, UndoCount());
    CktTopicShapeCommand shapes(m_document.get());
    // Three kinds of topic with four sides each make the twelve margins. 7.5 has an exact float
    // value, so comparing for equality is sound.
    for (auto kind : {CktTopicShapeCommand::kSubTopic, CktTopicShapeCommand::kFloatingTopic, CktTopicShapeCommand::kCallout}) {
        for (int side = 0; side < 4; ++side) {
            EXPECT_EQ(7.5f, shapes.GetMargin(kind, side)) << kind << " " << side;
        }
    }
    Gather();
    // The right margin was not written itself. It shows 7.5 because the ticked box passed the left
    // one on.
    EXPECT_EQ("7.5", Member(P::kRightMargin));

    // The layouts the selection can take.
    Gather();
    EXPECT_EQ("YES", Member(P::kTopicCanBeMapLayout));

    // An org chart has a depth; "All" stands for every level.
    Select({m_central});
    // Tag 107 makes the central topic's sub-topics an org chart, and it is written first because
    // the depth belongs to that layout. The depth goes in as text and is stored as a number.
    m_proxy->SetValueForKey("subTopicsCombinedGrowth", 107);
    m_proxy->SetValueForKey("orgChartDepth", std::string("2"));
    EXPECT_EQ(2u, CktSubTopicsShapeCommand(m_document.get()).GetSubTopicsDepth());
    Gather();
    EXPECT_EQ("107", Member(P::kSubTopicsCombinedGrowth));
    EXPECT_EQ("2", Member(P::kOrgChartDepth));
    // The wording is taken from the end of the list of offered depths and not spelled out here.
    // The quotes added in the check below match how Describe shows a string.
    m_proxy->SetValueForKey("orgChartDepth", P::OrgChartDepthValues().back());
    Gather();
    EXPECT_EQ("\"" + P::OrgChartDepthValues().back() + "\"", Member(P::kOrgChartDepth));
    // A tree has no connection point.
    Select({m_a});
    m_proxy->SetValueForKey("subTopicsCombinedGrowth", 105);
    Gather();
    EXPECT_EQ("105", Member(P::kSubTopicsCombinedGrowth));
    EXPECT_EQ("<n/a>", Member(P::kConnectionPoint));
}

// Gathering needs a listener as well as a main window. A request made while no inspector listens
// is kept but not queued; enabling the proxy queues it then.
TEST_F(InspectorProxyTest, GatheringWaitsForAMainWindowAndAListener)
{
    Select({m_a});
    // Runs whatever set-up left in the main loop, so that the checks below see this test's own
    // request.
    Drain();
    m_proxy->SelectionChanged();
    EXPECT_FALSE(m_proxy->IsUpdateScheduled()) << "no inspector listens";
    // The listener count is static and so shared by all proxies. It has to be taken back at the
    // end of the test, or proxies of later tests would find a listener they did not ask for.
    P::AddListener();
    EXPECT_TRUE(m_proxy->IsEnabled());
    EXPECT_TRUE(m_proxy->IsUpdateScheduled()) << "enabling queues what was asked meanwhile";
    Drain();
    EXPECT_FALSE(m_proxy->IsUpdateScheduled());
    // The dirty mask holds the kinds of update still to be done. Zero means that the pass took
    // them all.
    EXPECT_EQ(0, m_proxy->GetDirty());
    EXPECT_EQ("YES", Key("hasTopicSelection"));

    // Events of one command are gathered in one pass; unrelated properties ask for nothing.
    std::vector<std::string> heard;
    // The observer notes each key it is told of, so that a check below can see which members were
    // published. It writes to a local vector and must be removed before that goes out of scope.
    const uint64_t token = m_proxy->AddObserver("", [&](const std::string& key) { heard.push_back(key); });
    SetFill(m_a, 0xFF123456);
    EXPECT_TRUE(m_proxy->IsUpdateScheduled());
    // SetFill selects the topic before colouring it, so two things were asked for. The mask holds
    // the selection update alone, since that covers the format as well.
    EXPECT_EQ(P::kUpdateSelection, m_proxy->GetDirty()) << "the selection changed as well";
    Drain();
    EXPECT_EQ("#FF123456", Member(P::kFillColor));
    heard.clear();
    m_proxy->PropertyChanged(nullptr);
    EXPECT_FALSE(m_proxy->IsUpdateScheduled());
    CktColorCommand line(m_document.get());
    // No selection is made this time, so the command leaves the format as the one kind that is
    // dirty, and the pass gathers and publishes just the members that belong to it.
    line.SetLineColor(0xFF654321);
    Run(&line);
    EXPECT_EQ(P::kUpdateFormat, m_proxy->GetDirty());
    Drain();
    EXPECT_EQ("#FF654321", Member(P::kLineColor));
    EXPECT_EQ(0, std::count(heard.begin(), heard.end(), "priority")) << "only gathered members are published";
    m_proxy->RemoveObserver(token);

    m_main = false;
    // The listener is still registered at this point, so it is the lost main window by itself that
    // disables the proxy.
    m_proxy->EnabledStateChanged();
    EXPECT_FALSE(m_proxy->IsEnabled());
    P::RemoveListener();
}

// Under reduced fidelity a pass stops when its slice is used up and goes on later. The test calls
// Update itself for each slice, so nothing depends on when the timer fires.
TEST_F(InspectorProxyTest, ARubberBandCutsGatheringIntoSlices)
{
    std::vector<CktDataModelObject*> topics;
    // Forty objects at a quarter of a slice each need about ten slices, so the pass cannot be over
    // after the one or two that are run here.
    for (int i = 0; i < 40; ++i)
        topics.push_back(Add(m_central, u"T"));
    SelectAll(topics);
    m_proxy->SetReducedUIFidelity(true);
    // Every object takes a quarter of a slice.
    m_tick = P::kTimeSlice / 4;
    m_proxy->SelectionChanged();
    m_proxy->Update(P::kUpdateSelection);
    EXPECT_TRUE(m_proxy->IsPassInProgress());
    EXPECT_TRUE(m_proxy->HasContinuationTimer());
    // Zero asks for nothing new and just runs the next slice of the pass under way.
    m_proxy->Update(0);
    EXPECT_TRUE(m_proxy->IsPassInProgress()) << "each slice gathers a few objects";
    // A new selection starts over.
    m_proxy->SelectionChanged();
    // The old pass is given up within the call, not at the next slice, so values of two selections
    // are not mixed in one result.
    EXPECT_FALSE(m_proxy->IsPassInProgress());
    m_proxy->Update(P::kUpdateSelection);
    EXPECT_TRUE(m_proxy->IsPassInProgress());
    // Releasing the mouse finishes the pass at once.
    m_proxy->SetReducedUIFidelity(false);
    // The clock still takes a quarter of a slice per object, so ending within one call shows that
    // the time limit was lifted and not that the work had become cheap.
    EXPECT_FALSE(m_proxy->IsPassInProgress());
    EXPECT_FALSE(m_proxy->HasContinuationTimer());
    EXPECT_EQ("YES", Key("hasTopicSelection"));
    EXPECT_EQ("0", Member(P::kTopicShape));
}

// Each slice ends within its time by the clock, whatever its steps take: cheap steps with a
// heavy one now and then, and a pass's end whose observers take half a slice. The proxy learns
// the longest step and the end's time from what it has gathered before.
TEST_F(InspectorProxyTest, EverySliceEndsWithinItsTimeByTheClock)
{
    std::vector<CktDataModelObject*> topics;
    for (int i = 0; i < 60; ++i)
        topics.push_back(Add(m_central, u"T"));
    SelectAll(topics);
    // Stands for slow observers: each time the fill is published the clock moves on by half a
    // slice. A pass that starts publishing too late in a slice would overrun it.
    const uint64_t token = m_proxy->AddObserver("fillColor", [this](const std::string&) { m_clock += P::kTimeSlice / 2; });
    // A cheap step takes 0.02 of a slice and every ninth 0.4 more, so nine readings come to 0.18 +
    // 0.4 = 0.58. A heavy step can fall anywhere, so a slice has to stop while there is still room
    // for one.
    m_tick = P::kTimeSlice / 50;
    m_heavyEvery = 9;
    m_heavy = P::kTimeSlice * 0.4;
    for (const bool rubberBand : {false, true}) {
        m_proxy->SetReducedUIFidelity(rubberBand);
        // Two passes in each of two modes make four, and three of them are measured. The very
        // first serves to let the proxy learn how long its steps take.
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<double> slices;
            m_proxy->SelectionChanged();
            size_t rounds = 0;
            do {
                // A negative start tells eventTime to note its next reading. If it is still
                // negative after an iteration of the main loop, no slice ran in it.
                m_sliceStart = -1;
                bool fromMainLoop = false;
                // There are three ways into a slice: DelayedUpdate begins a pass outside a rubber
                // band, Update begins and continues one inside it, and the main loop continues all
                // others.
                if (slices.empty() && !rubberBand)
                    m_proxy->DelayedUpdate();
                else if (rubberBand)
                    m_proxy->Update(slices.empty() ? P::kUpdateSelection : 0);
                else {
                    g_main_context_iteration(nullptr, FALSE);
                    fromMainLoop = true;
                }
                // An iteration of the main loop that ran another source (left by an earlier test)
                // ran no slice.
                if (!fromMainLoop || m_sliceStart >= 0)
                    slices.push_back(m_clock - m_sliceStart);
            } while (m_proxy->IsPassInProgress() && ++rounds < 1000);
            // The loop also gives up after 1000 rounds, so a pass that does not come to an end
            // fails here instead of hanging the test.
            ASSERT_FALSE(m_proxy->IsPassInProgress());
            // Makes sure that the work really was cut up; with few slices the limit checked below
            // would hardly be put to the test.
            EXPECT_GT(slices.size(), 10u);
            EXPECT_EQ("YES", Key("hasTopicSelection"));
            // The first pass meets steps and an end longer than the proxy expects.
            if (pass == 0 && !rubberBand)
                continue;
            // The small allowance is for rounding, since the clock is a sum of many fractions of a
            // slice.
            for (size_t i = 0; i < slices.size(); ++i)
                EXPECT_LE(slices[i], P::kTimeSlice + 1e-12) << "slice " << i << " of pass " << pass << (rubberBand ? " in a rubber band" : "");
        }
    }
    // The observer and the heavy steps are taken away before the test ends, so that clearing up
    // runs on a clock that stands still.
    m_proxy->SetReducedUIFidelity(false);
    m_proxy->RemoveObserver(token);
    m_heavyEvery = 0;
    m_tick = 0;
}

// The pass's shortcuts (defaults remembered for plain topics at one place in the map, members
// with two values no longer read, the layouts asked of the first object only) and its idle
// slices give what reading every object in full gives.
TEST_F(InspectorProxyTest, ShortcutsAndIdleSlicesGatherWhatAFullReadGathers)
{
    // Commands built from the document act on the selection, so the object is selected before the
    // change is called. The last call leaves c selected.
    const auto run = [this](CktDataModelObject* on, const std::function<void(CktDocument*)>& change) {
        Select({on});
        change(m_document.get());
    };
    SetFill(m_a, 0xFFFF0000);
    // An offset sets A apart from its siblings, so that values remembered from a plain topic
    // beside it would be wrong for it.
    m_a->GetOffsetProperty()->SetOffset(10.0f, 0.0f);
    CktTopic* c = Add(m_central, u"C");
    std::vector<CktTopic*> cs;
    for (int i = 0; i < 5; ++i)
        cs.push_back(Add(c, u"c"));
    CktTopic* deep = Add(cs[0], u"deep");
    // Of the five siblings the first two are left unedited and the other three each differ in one
    // respect: shape and margin, task data, and text colour. A pass that took one of them for a
    // plain sibling would give a different result from the reference.
    run(cs[2], [this](CktDocument* document) {
        CktTopicShapeCommand shapes(document);
        shapes.SetShape(CktTopicShapeCommand::kSubTopic, 3);
        shapes.SetMargin(CktTopicShapeCommand::kSubTopic, 0, 7.0f);
        Run(&shapes);
    });
    run(cs[3], [this](CktDocument* document) {
        CktTaskCommand task(document);
        task.SetPercentComplete(50);
        task.SetStartDate(CTime(2026, 3, 9, 12, 0, 0, -1));
        Run(&task);
    });
    run(cs[4], [this](CktDocument* document) {
        CktTextCommand text(document);
        text.SetFontColor(0xFF0000FF);
        Run(&text);
    });
    CktTopic* org = Add(m_central, u"Org");
    std::vector<CktTopic*> members = {Add(org, u"o"), Add(org, u"o"), Add(org, u"o")};
    // A topic one level below the org chart's members, so that a selection can mix places in the
    // map at which the layouts differ.
    CktTopic* orgDeep = Add(members[0], u"od");
    run(org, [this](CktDocument* document) {
        CktSubTopicsCombinedGrowthCommand growth(document);
        growth.SetCombinedGrowth(7);
        Run(&growth);
    });
    CktInsertRelationshipCommand relate(m_document.get(), m_a, m_b);
    Run(&relate);
    CktDataModelObject* relationship = relate.GetNewRelationship();
    ASSERT_NE(nullptr, relationship);
    run(c, [this](CktDocument* document) {
        CktInsertBoundaryCommand boundary(document);
        Run(&boundary);
    });
    // Another command, built after the insertion, is asked for the boundary around c. The answer
    // may be null, and the boundary is then left out of the selections below.
    CktDataModelObject* boundary = CktInsertBoundaryCommand(m_document.get()).GetNewBoundary(c);

    std::vector<CktDataModelObject*> everything = {m_central, m_a, m_b, c, deep, org, orgDeep, relationship};
    everything.insert(everything.end(), cs.begin(), cs.end());
    everything.insert(everything.end(), members.begin(), members.end());
    if (boundary != nullptr)
        everything.push_back(boundary);
    // The same objects from the other end: the outcome may not hang on which of them is read
    // first, although the layouts are asked of the first one alone.
    std::vector<CktDataModelObject*> reversed(everything.rbegin(), everything.rend());
    struct Case {
        const char* name;
        std::vector<CktDataModelObject*> selection;
    };
    // Each mix aims at a place where a shortcut could go wrong, such as a plain topic read before
    // a special one, topics at two levels under one parent, or a relationship ahead of the topics.
    const std::vector<Case> cases = {
        {"everything", everything},
        {"everything, backwards", reversed},
        {"plain siblings", {cs[0], cs[1]}},
        {"a sibling with its own shape among plain ones", {cs[0], cs[1], cs[2]}},
        {"a task among plain topics", {cs[1], cs[3], cs[0]}},
        {"a coloured text after a plain one", {cs[1], cs[4]}},
        {"org chart members and a tree topic", {members[0], members[1], orgDeep, cs[0]}},
        {"the org chart and its members", {org, members[2]}},
        {"a topic with an offset and its siblings", {m_b, m_a, c}},
        {"levels apart under one parent", {cs[0], deep}},
        {"a relationship first", {relationship, m_a, m_b}},
        {"one plain topic", {cs[1]}},
        {"nothing", {}},
    };
    // The reference gets a host of its own. Its clock stands at zero, so its slice cannot run out,
    // and reading it does not move m_clock for the proxy under test.
    P::Host host;
    host.document = [this] { return m_document.get(); };
    host.isMainWindow = [] { return true; };
    // A clock that stands still: the reference reads in one go.
    host.eventTime = [] { return 0.0; };
    auto reference = std::make_unique<P>(host);
    // With shortcuts off every object is read in full. That result is the expected value for each
    // case, so no table of values has to be kept by hand.
    reference->SetGatheringShortcuts(false);
    const std::vector<std::string> keys = {"hasSelection", "hasTopicSelection", "hasRelationshipSelection", "hasBoundarySelection",
                                           "hasStartDate", "hasDueDate"};
    for (const Case& test : cases) {
        SelectAll(test.selection);
        reference->SelectionChanged();
        reference->DelayedUpdate();
        // The reference has to be complete before it is compared, or the values could still be
        // those of the case before.
        ASSERT_FALSE(reference->IsPassInProgress()) << test.name;
        // Every object takes a third of a slice: the pass goes on in idle slices.
        m_tick = P::kTimeSlice / 3;
        m_proxy->SelectionChanged();
        m_proxy->DelayedUpdate();
        // At a third of a slice for each object, three or four may fit into the first slice.
        // Selections of more than four are sure to need another one.
        if (test.selection.size() > 4) {
            EXPECT_TRUE(m_proxy->IsPassInProgress()) << test.name;
            EXPECT_TRUE(m_proxy->HasContinuationTimer()) << test.name;
        }
        // The remaining slices run here. The tick is set to zero afterwards and not before, or the
        // rest would be gathered in a single slice and the slicing would go untested.
        Drain();
        m_tick = 0;
        ASSERT_FALSE(m_proxy->IsPassInProgress()) << test.name;
        // All members are compared, placeholders included, because a wrong shortcut could show in
        // a member that the case is not about.
        for (int member = 0; member < P::kMemberCount; ++member)
            EXPECT_EQ(Describe(reference->GetMember(member)), Member(member)) << test.name << ": " << P::MemberKey(member);
        for (const std::string& key : keys)
            EXPECT_EQ(Describe(reference->ValueForKey(key)), Key(key.c_str())) << test.name << ": " << key;
    }

    // A change while a pass goes on starts it over with both requests.
    SelectAll({cs[0], cs[1], cs[2], cs[3], cs[4], deep});
    m_tick = P::kTimeSlice / 3;
    m_proxy->SelectionChanged();
    m_proxy->DelayedUpdate();
    // Six objects at a third of a slice cannot be done in one, and this makes sure that the change
    // below really falls into a running pass.
    ASSERT_TRUE(m_proxy->IsPassInProgress());
    CktColorCommand fill(m_document.get());
    fill.SetFillColor(0xFF123456);
    Run(&fill);
    // The format alone is asked for here, while the pass broken off was for the selection.
    // hasTopicSelection being right at the end shows that the first request was kept.
    m_proxy->ScheduleForUpdate(P::kUpdateFormat);
    m_proxy->DelayedUpdate();
    Drain();
    m_tick = 0;
    EXPECT_EQ("#FF123456", Member(P::kFillColor)) << "gathered after the change";
    EXPECT_EQ("YES", Key("hasTopicSelection"));
}

TEST_F(InspectorProxyTest, TheProxyOfLastResortShowsNoSelectionAndRunsNothing)
{
    P::Host host;
    // None of the host's callbacks is set, so this proxy has neither a document nor a clock. It
    // has to answer reads and accept writes all the same.
    P lastResort(host);
    for (int member = 0; member < P::kMemberCount; ++member) {
        if (member != P::kTaskDateColor && member != P::kStartDate && member != P::kDueDate) {
            EXPECT_EQ("<no selection>", Describe(lastResort.GetMember(member))) << P::MemberKey(member);
        }
    }
    EXPECT_EQ("NO", Describe(lastResort.ValueForKey("hasSelection")));
    Select({m_a});
    // A topic is selected in the fixture's document, so a write that did reach the document would
    // find something to change. The unchanged undo count rules that out.
    const size_t before = UndoCount();
    lastResort.SetValueForKey("fillColor", OktProxyColor{0xFF0000FF});
    lastResort.SetValueForKey("allMargins", 3.0f);
    lastResort.SetValueForKey("resources", OktProxyValue());
    EXPECT_EQ(before, UndoCount());
    EXPECT_EQ("#FF0000FF", Describe(lastResort.GetMember(P::kFillColor))) << "stored, nothing run";
}

// The waiter acts once, on the first value other than the one it starts from.
TEST_F(InspectorProxyTest, TheBindingWaiterActsOnceOnTheFirstNewValue)
{
    int runs = 0;
    // Gives the key a known value, the same one that Wait is told to start from.
    m_proxy->SetValueForKey("useLeftMarginForAll", false);
    OktBindingWaiter::Wait(m_proxy.get(), "useLeftMarginForAll", false, [&] { ++runs; });
    m_proxy->SetValueForKey("useLeftMarginForAll", false);
    EXPECT_EQ(0, runs) << "the same value";
    m_proxy->SetValueForKey("useLeftMarginForAll", true);
    EXPECT_EQ(1, runs);
    m_proxy->SetValueForKey("useLeftMarginForAll", false);
    m_proxy->SetValueForKey("useLeftMarginForAll", true);
    EXPECT_EQ(1, runs) << "the waiter is gone";
    // The waiter took its observer off the proxy when it fired; nobody had to cancel it.
    EXPECT_EQ(0u, m_proxy->GetObserverCount());
    // Cancelled as soon as it is made, this waiter must not react to the change from true to false
    // that follows.
    OktBindingWaiter::Wait(m_proxy.get(), "useLeftMarginForAll", true, [&] { ++runs; })->Cancel();
    m_proxy->SetValueForKey("useLeftMarginForAll", false);
    EXPECT_EQ(1, runs);
}

// The shape pop-up merges the five shape lists: one kind with a value offers its list.
TEST(InspectorShapeMenuTest, OneKindOffersItsShapes)
{
    // Each list has two items, so the size of a menu tells whether it offers one list or several
    // joined together.
    std::array<std::vector<std::pair<int32_t, std::string>>, 5> sources;
    for (int i = 0; i < 5; ++i)
        sources[i] = {{101 + i, "first"}, {110, "second"}};
    const OktProxyValue none = EktProxyMarker::kNoSelection;
    const OktProxyValue na = EktProxyMarker::kNotApplicable;
    const OktProxyValue many = EktProxyMarker::kMultipleValues;
    struct Case {
        const char* name;
        std::array<OktProxyValue, 5> shapes;
        bool enabled;
        int32_t selected;
        const char* key;
    };
    // A place in the array is a kind of object: place 0 goes with topicShape and place 3 with
    // boundaryShape. Several different values still count as one kind, so the menu stays enabled
    // with -1 for no tag. Values of two kinds at once, as in the fourth row, disable it.
    const Case cases[] = {
        {"one topic", {110, na, na, na, na}, true, 110, "topicShape"},
        {"two topics of different shapes", {many, na, na, na, na}, true, -1, "topicShape"},
        {"a boundary", {na, na, na, 103, na}, true, 103, "boundaryShape"},
        {"topic and relationship", {110, na, na, na, 101}, false, -1, ""},
        {"nothing", {none, none, none, none, none}, false, -1, ""},
    };
    for (const Case& test : cases) {
        const OktInspectorController::ShapeMenu menu = OktInspectorController::ComputeShapeMenu(test.shapes, sources);
        EXPECT_EQ(test.enabled, menu.enabled) << test.name;
        EXPECT_EQ(test.selected, menu.selectedTag) << test.name;
        EXPECT_EQ(test.key, menu.key) << test.name;
        // A disabled menu still has one item to show, while an enabled one has the two items of
        // its source.
        EXPECT_EQ(test.enabled ? 2u : 1u, menu.items.size()) << test.name;
    }
}

// Opens a map in a real window and lets the shared inspector follow it. Tests change the selection
// or a control, settle the main loop, and then look at the controls, the proxy and the topics.
class InspectorWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_controller = std::make_unique<OktDocumentController>();
        m_document = ShellTest::OpenInWindow(*m_controller, "MapContent.tlap", "Inspector");
        ASSERT_NE(nullptr, m_document);
        m_internal = m_document->GetInternalDocument();
        // Makes this map the one the inspector follows. It comes before the panel is shown, so
        // that the panel starts out with this document's proxy.
        OktApplicationDelegate::WindowDidBecomeMain(m_document);
        m_inspector = &OktInspectorController::Shared();
        ASSERT_NE(nullptr, m_inspector->GetPanel());
        m_inspector->ShowInspector(1);
        ShellTest::Settle();
    }
    void TearDown() override
    {
        // SetUp can return early at its first assertion, and TearDown runs even then, so the
        // pointer may still be null. The inspector outlives the test, and leaving it open would
        // leave a listener behind for the next one.
        if (m_inspector != nullptr && m_inspector->IsVisible())
            m_inspector->ToggleInspector();
        ShellTest::CloseWithoutSaving(m_controller);
    }
    void SetFillOf(CktTopic* topic, uint32_t color)
    {
        // Replaces the whole selection with this topic and leaves it that way, so tests make their
        // own selection after setting fills.
        m_internal->GetActiveViewSelectionProperty()->RemoveAllDataModelObjects();
        m_internal->GetActiveViewSelectionProperty()->AddDataModelObject(topic);
        CktColorCommand command(m_internal);
        command.SetFillColor(color);
        CktCommand::ProcessInDocument(&command);
    }
    static uint32_t FillOf(CktDocument* document, CktTopic* topic)
    {
        return CktColorCommand(document, topic).GetFillColor();
    }
    // Reads the proxy that the inspector follows at this moment. After another document becomes
    // the main one, the same call therefore gives that document's values.
    std::string Shown(const char* key) { return OktProxyValues::Describe(m_inspector->GetSelectionProxy()->ValueForKey(key)); }
    static void Screenshot(const std::string& name) { ShellTest::ScreenshotInto("TL_INSPECTOR_SCREENSHOTS", name); }

    std::unique_ptr<OktDocumentController> m_controller;
    OktMapDocument* m_document = nullptr;
    CktDocument* m_internal = nullptr;
    OktInspectorController* m_inspector = nullptr;
};

// Goes once round the whole path: the proxy shows mixed fills, the well takes a new colour, the
// command changes both topics, and a single undo gives each its old one back.
TEST_F(InspectorWindowTest, TwoFillsShowMixedAFillFromTheWellAppliesToBothAndUndoes)
{
    CktTopic* central = m_internal->GetCentralTopic();
    CktTopic* sub = central->GetFirstSubTopic();
    ASSERT_NE(nullptr, sub);
    SetFillOf(central, 0xFFFF0000);
    SetFillOf(sub, 0xFF00FF00);
    CktSelectionProperty* selection = m_internal->GetActiveViewSelectionProperty();
    // The selection is built after both fills are set, because SetFillOf leaves just its own topic
    // selected.
    selection->RemoveAllDataModelObjects();
    selection->AddDataModelObject(central);
    selection->AddDataModelObject(sub);
    ShellTest::Settle();
    ASSERT_EQ(m_document->GetInspectorProxy(), m_inspector->GetSelectionProxy());
    EXPECT_EQ("<multiple>", Shown("fillColor"));
    GtkWidget* well = m_inspector->GetControl("fillColorWell");
    GdkRGBA shown;
    gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(well), &shown);
    // An alpha of zero is how the well says that it has no colour to show. It stays enabled, so
    // that one colour can be chosen for both topics.
    EXPECT_EQ(0.0, shown.alpha) << "the well shows no colour for several";
    EXPECT_TRUE(gtk_widget_get_sensitive(well));
    EXPECT_EQ(std::string("3"), gtk_combo_box_get_active_id(GTK_COMBO_BOX(m_inspector->GetControl("fillColorTypePopup"))));
    Screenshot("inspector-mixed-fill");

    // The user picks blue in the well.
    const GdkRGBA blue = {0, 0, 1, 1};
    gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(well), &blue);
    // GTK sends color-set when a person picks a colour but not when code sets one, so the signal
    // has to be emitted by hand for the inspector to act.
    g_signal_emit_by_name(well, "color-set");
    ShellTest::Settle();
    EXPECT_EQ(0xFF0000FFu, FillOf(m_internal, central));
    EXPECT_EQ(0xFF0000FFu, FillOf(m_internal, m_internal->GetCentralTopic()->GetFirstSubTopic()));
    EXPECT_EQ("#FF0000FF", Shown("fillColor"));

    CktUndoCommand undo(m_internal);
    CktCommand::ProcessInDocument(&undo);
    ShellTest::Settle();
    // The topics are looked up again after the undo and not taken from the pointers held before
    // it.
    central = m_internal->GetCentralTopic();
    EXPECT_EQ(0xFFFF0000u, FillOf(m_internal, central));
    EXPECT_EQ(0xFF00FF00u, FillOf(m_internal, central->GetFirstSubTopic()));
}

// Mixed values show one way on the Format tab: with two topics of different fills and shapes
// selected, the fill well and the shape pop-up (which chooses no item) both show "Multiple
// Values", as the Link tab does, and neither shows a colour or an empty box; one topic again
// shows its own values.
TEST_F(InspectorWindowTest, TwoFillsAndShapesShowMultipleValuesAsTheLinkTabDoes)
{
    const auto drawn = &ShellTest::DrawnOnWhite;
    // Pixels of a rectangle of the drawing that pass a test of their grey level (0-255).
    const auto count = [](cairo_surface_t* surface, GdkRectangle area, const std::function<bool(int, int, int)>& test) {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        int found = 0;
        // The rectangle is clipped to the surface, so an area that begins at a negative place or
        // reaches beyond the drawing reads no memory outside it.
        for (int y = std::max(0, area.y); y < std::min(area.y + area.height, cairo_image_surface_get_height(surface)); ++y) {
            for (int x = std::max(0, area.x); x < std::min(area.x + area.width, cairo_image_surface_get_width(surface)); ++x) {
                // Relies on four bytes to a pixel with red in bits 16 to 23, as cairo keeps its
                // 32-bit formats. Rows are found by the stride, since they may be longer than the
                // visible width.
                const uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
                found += test((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF) ? 1 : 0;
            }
        }
        return found;
    };
    // The colour swatch's checkerboard of a colour without opacity: greys of 0.33 and 0.66.
    const auto checker = [](int r, int g, int b) { return r == g && g == b && (std::abs(r - 84) <= 1 || std::abs(r - 168) <= 1); };
    // Dark means that the three channels add up to less than 600. White adds up to 765 and does
    // not count, while the darker part of smoothed letters does.
    const auto ink = [](int r, int g, int b) { return r + g + b < 3 * 200; };

    CktTopic* central = m_internal->GetCentralTopic();
    CktTopic* sub = central->GetFirstSubTopic();
    ASSERT_NE(nullptr, sub);
    SetFillOf(central, 0xFFFF0000);
    GtkWidget* shapes = m_inspector->GetControl("shapePopup");
    ShellTest::Settle();
    // The sub-topic takes a shape from the pop-up other than the central topic's.
    const std::string centralShape = gtk_combo_box_get_active_id(GTK_COMBO_BOX(shapes));
    SetFillOf(sub, 0xFF00FF00);
    ShellTest::Settle();
    GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(shapes));
    // With a single shape in the list there would be none left that differs from the central
    // topic's.
    ASSERT_GE(gtk_tree_model_iter_n_children(model, nullptr), 2);
    std::string other;
    GtkTreeIter iter;
    // Stops at the first id that is not the central topic's shape. gtk_tree_model_get hands out
    // its own copy of the text, so it is freed in each round, also when it is not used.
    for (gboolean more = gtk_tree_model_get_iter_first(model, &iter); more && other.empty(); more = gtk_tree_model_iter_next(model, &iter)) {
        gchar* id = nullptr;
        gtk_tree_model_get(model, &iter, 1, &id, -1);
        if (id != nullptr && centralShape != id)
            other = id;
        g_free(id);
    }
    // GTK returns FALSE when no row has this id, so the test stops here if the loop did not find
    // another shape.
    ASSERT_TRUE(gtk_combo_box_set_active_id(GTK_COMBO_BOX(shapes), other.c_str()));
    ShellTest::Settle();
    EXPECT_EQ(other, Shown("topicShape"));
    // And a left margin of its own.
    m_inspector->GetSelectionProxy()->SetValueForKey("leftMargin", 7.5f);
    ShellTest::Settle();

    CktSelectionProperty* selection = m_internal->GetActiveViewSelectionProperty();
    selection->RemoveAllDataModelObjects();
    selection->AddDataModelObject(central);
    selection->AddDataModelObject(sub);
    ShellTest::Settle();
    ASSERT_EQ("<multiple>", Shown("fillColor"));
    ASSERT_EQ("<multiple>", Shown("topicShape"));
    ASSERT_EQ("<multiple>", Shown("hyperlinkTypeString"));
    Screenshot("inspector-mixed-format");

    // The shape pop-up chooses nothing and says so where its item would stand.
    EXPECT_TRUE(gtk_widget_get_sensitive(shapes));
    EXPECT_EQ(-1, gtk_combo_box_get_active(GTK_COMBO_BOX(shapes)));
    GtkAllocation outer{}, inner{};
    gtk_widget_get_allocation(shapes, &outer);
    gtk_widget_get_allocation(gtk_bin_get_child(GTK_BIN(shapes)), &inner);
    // Both allocations count from the same origin, so their difference is the child's place inside
    // the pop-up: a child at 30 in a pop-up at 20 begins at 10 in the drawing.
    const GdkRectangle itemArea{inner.x - outer.x, inner.y - outer.y, inner.width, inner.height};
    cairo_surface_t* popup = drawn(shapes);
    EXPECT_GT(count(popup, itemArea, ink), 40) << "the pop-up shows no text";
    cairo_surface_destroy(popup);
    // The fill well shows the text on a plain swatch, no checkerboard of a colour without opacity.
    GtkWidget* well = m_inspector->GetControl("fillColorWell");
    EXPECT_TRUE(m_inspector->GetColorWell("fillColorWell")->ShowsMultipleValues());
    cairo_surface_t* swatch = drawn(well);
    const GdkRectangle wellArea{0, 0, gtk_widget_get_allocated_width(well), gtk_widget_get_allocated_height(well)};
    // The levels 84 and 168 are 0.33 and 0.66 of 255. A few such pixels are let through, because
    // the smoothed edges of the text can have the same greys.
    EXPECT_LT(count(swatch, wellArea, checker), 10) << "the well shows a checkerboard";
    const int hint = OktMultipleValuesHint::Width(well);
    EXPECT_GE(gtk_widget_get_allocated_width(well), hint) << "the text does not fit the well";
    EXPECT_GT(count(swatch, wellArea, ink), 40);
    cairo_surface_destroy(swatch);
    // The Spacing tab's fields for a length the two differ in.
    ASSERT_EQ("<multiple>", Shown("leftMargin"));
    EXPECT_EQ(OktMultipleValuesHint::Text(), gtk_entry_get_placeholder_text(GTK_ENTRY(m_inspector->GetControl("leftMarginField"))));
    m_inspector->ShowInspector(2);
    ShellTest::Settle();
    // GTK shows a placeholder in an entry without text, so the text has to be empty for the words
    // to appear.
    EXPECT_STREQ("", gtk_entry_get_text(GTK_ENTRY(m_inspector->GetControl("leftMarginField")))) << "one topic's margin shows";
    Screenshot("inspector-mixed-spacing");
    // The Link tab's words.
    m_inspector->ShowInspector(4);
    EXPECT_EQ(OktMultipleValuesHint::Text(), gtk_label_get_text(GTK_LABEL(m_inspector->GetControl("hyperlinkTypeField"))));
    m_inspector->ShowInspector(1);

    // One topic: its own shape and fill, no text.
    selection->RemoveAllDataModelObjects();
    selection->AddDataModelObject(sub);
    ShellTest::Settle();
    EXPECT_EQ(other, gtk_combo_box_get_active_id(GTK_COMBO_BOX(shapes)));
    EXPECT_FALSE(OktMultipleValuesHint::IsMarked(shapes));
    EXPECT_FALSE(m_inspector->GetColorWell("fillColorWell")->ShowsMultipleValues());
    cairo_surface_t* one = drawn(well);
    // Strong green with little red or blue fits the 0xFF00FF00 that the sub-topic was given; the
    // words drawn over a swatch would not pass.
    EXPECT_GT(count(one, wellArea, [](int r, int g, int b) { return g > 200 && r < 60 && b < 60; }), 40) << "the well shows no green";
    cairo_surface_destroy(one);
}

// One colour well at a time is active and has its chooser open; a text field taking the keyboard
// (in the panel or the map's inline editor) deactivates the fill, line or text well and keeps it
// from activating until it lets go; the notes wells are not held back; a closed chooser
// deactivates its well.
TEST_F(InspectorWindowTest, OneColourWellIsActiveAndEditingTextDeactivatesTheFormatWells)
{
    const auto openChoosers = [] {
        std::vector<GtkWidget*> open;
        // The list belongs to the caller and is freed, but the windows in it do not. Hidden
        // choosers are passed over, because a closed one can still be among the top-level windows.
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item != nullptr; item = item->next) {
            if (GTK_IS_COLOR_CHOOSER_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data)))
                open.push_back(GTK_WIDGET(item->data));
        }
        g_list_free(windows);
        return open;
    };
    CktSelectionProperty* selection = m_internal->GetActiveViewSelectionProperty();
    selection->RemoveAllDataModelObjects();
    selection->AddDataModelObject(m_internal->GetCentralTopic());
    ShellTest::Settle();
    OktColorWell* fill = m_inspector->GetColorWell("fillColorWell");
    OktColorWell* line = m_inspector->GetColorWell("lineColorWell");
    OktColorWell* text = m_inspector->GetColorWell("textColorWell");
    OktColorWell* notes = m_inspector->GetColorWell("notesTextColorWell");
    ASSERT_TRUE(fill != nullptr && line != nullptr && text != nullptr && notes != nullptr);
    EXPECT_EQ(OktInspectorController::kFormatColorWellTag, fill->GetTag());
    // The fill's type shows on the well: automatic, then a colour of its own.
    EXPECT_EQ(OktColorWell::kAutomaticColor, fill->GetSpecialColor());
    SetFillOf(m_internal->GetCentralTopic(), 0xFF3366CC);
    ShellTest::Settle();
    // The same number that the proxy gives as the type of a fill with its own colour.
    EXPECT_EQ(3, fill->GetSpecialColor());
    const auto click = [](OktColorWell* well) {
        // Clicks through GTK and not with the pointer, so a well can be clicked while its page is
        // not the one in front.
        gtk_button_clicked(GTK_BUTTON(well->GetWidget()));
        ShellTest::Settle();
    };

    click(fill);
    EXPECT_TRUE(fill->IsActive());
    EXPECT_EQ(3, OktColorWell::ActiveTag());
    EXPECT_EQ(fill, m_inspector->GetActiveColorWell());
    ASSERT_EQ(1u, openChoosers().size());

    // Activating another well closes the first one's chooser.
    click(line);
    EXPECT_FALSE(fill->IsActive());
    EXPECT_TRUE(line->IsActive());
    // The fill and line wells share a tag, so the active tag is 3 for either. GetActiveColorWell
    // is what tells them apart.
    EXPECT_EQ(3, OktColorWell::ActiveTag());
    EXPECT_EQ(line, m_inspector->GetActiveColorWell());
    EXPECT_EQ(1u, openChoosers().size());

    // A text field of the panel takes the keyboard.
    GtkWidget* resources = m_inspector->GetControl("resourcesField");
    m_inspector->SetTabViewState("Task");
    // A disabled field cannot take the keyboard, and the checks that follow would then say nothing
    // about editing.
    ASSERT_TRUE(gtk_widget_get_sensitive(resources));
    gtk_widget_grab_focus(resources);
    ShellTest::Settle();
    EXPECT_TRUE(m_inspector->IsFieldEditorActive());
    EXPECT_FALSE(line->IsActive());
    // A tag of -1 stands for no active well at all.
    EXPECT_EQ(-1, OktColorWell::ActiveTag());
    EXPECT_TRUE(openChoosers().empty());

    // While it has it, a format well does not stay active; a notes well does.
    click(text);
    // Checked after the main loop has settled, so what counts is that the well is off in the end,
    // even if it came on for a moment.
    EXPECT_FALSE(text->IsActive());
    EXPECT_EQ(nullptr, m_inspector->GetActiveColorWell());
    EXPECT_EQ(-1, OktColorWell::ActiveTag());
    EXPECT_TRUE(openChoosers().empty());
    click(notes);
    EXPECT_TRUE(notes->IsActive());
    EXPECT_EQ(OktNotesView::kNotesColorWellTag, OktColorWell::ActiveTag());
    ASSERT_EQ(1u, openChoosers().size());
    // Closing the chooser ends the activation.
    gtk_dialog_response(GTK_DIALOG(openChoosers().front()), GTK_RESPONSE_CANCEL);
    ShellTest::Settle();
    EXPECT_FALSE(notes->IsActive());
    EXPECT_EQ(-1, OktColorWell::ActiveTag());

    // The field lets go: the wells work again, until the map's inline editor starts.
    gtk_widget_grab_focus(text->GetWidget());
    ShellTest::Settle();
    EXPECT_FALSE(m_inspector->IsFieldEditorActive());
    click(text);
    EXPECT_TRUE(text->IsActive());
    EXPECT_EQ(text, m_inspector->GetActiveColorWell());
    TlNotificationCenter::Default().Post(OktFieldEditor::kBecomeFirstResponderNotification, nullptr);
    // Nothing in the panel has the keyboard here; the notification alone stands for the map's
    // inline editor taking it. Until the matching resign notification below, the inspector goes on
    // holding the format wells back.
    ShellTest::Settle();
    EXPECT_FALSE(text->IsActive());
    EXPECT_TRUE(openChoosers().empty());
    TlNotificationCenter::Default().Post(OktFieldEditor::kResignFirstResponderNotification, nullptr);
    EXPECT_FALSE(m_inspector->IsFieldEditorActive());

    // A colour chosen with OK also ends the activation.
    click(fill);
    ASSERT_EQ(1u, openChoosers().size());
    // The chooser is found again through the list of open windows, since the one seen earlier in
    // the test was closed with its well.
    gtk_dialog_response(GTK_DIALOG(openChoosers().front()), GTK_RESPONSE_OK);
    ShellTest::Settle();
    EXPECT_FALSE(fill->IsActive());
    EXPECT_EQ(-1, OktColorWell::ActiveTag());
}

// A selection change that leaves what the panel shows as it was sets no control again: the panel
// is neither laid out nor redrawn. A value that does change redraws it.
TEST_F(InspectorWindowTest, ASelectionShowingTheSameValuesNeitherLaysOutNorRedrawsThePanel)
{
    CktTopic* central = m_internal->GetCentralTopic();
    CktSelectionProperty* selection = m_internal->GetActiveViewSelectionProperty();
    const auto select = [&](const std::vector<CktTopic*>& topics) {
        // The selection is emptied and filled even when the topics are the same, so each call
        // makes the proxy gather again.
        selection->RemoveAllDataModelObjects();
        for (CktTopic* topic : topics)
            selection->AddDataModelObject(topic);
        ShellTest::Settle();
    };
    GtkWidget* panel = gtk_widget_get_toplevel(m_inspector->GetPanel());
    int allocations = 0, draws = 0;
    // A swapped connection passes the counter as the first argument, so the lambda needs no
    // captures, and the plus turns it into the plain function pointer that G_CALLBACK needs. The
    // counters are local variables, so both handlers must be disconnected before the test returns.
    const gulong allocated = g_signal_connect_swapped(panel, "size-allocate", G_CALLBACK(+[](int* count) { ++*count; }), &allocations);
    const gulong drawn = g_signal_connect_swapped(panel, "draw", G_CALLBACK(+[](int* count) -> gboolean {
                                                      ++*count;
                                                      // FALSE lets the drawing go on to the handlers after
                                                      // this one; TRUE would leave the panel undrawn.
                                                      return FALSE;
                                                  }),
                                                  &draws);
    // One topic, several topics, and nothing: each gathered again as it is.
    const std::vector<std::vector<CktTopic*>> selections = {{central}, {central, central->GetFirstSubTopic()}, {}};
    for (const std::vector<CktTopic*>& topics : selections) {
        select(topics);
        // The first select may rightly change the panel. The counters are reset after it, so that
        // just the repetition is measured.
        allocations = draws = 0;
        select(topics);
        EXPECT_EQ(0, allocations) << topics.size() << " selected";
        EXPECT_EQ(0, draws) << topics.size() << " selected";
    }
    select({central});
    draws = 0;
    // Takes whichever of green and red the topic does not have, so the fill is sure to change
    // whatever the map came with.
    SetFillOf(central, FillOf(m_internal, central) == 0xFFFF0000 ? 0xFF00FF00 : 0xFFFF0000);
    ShellTest::Settle();
    EXPECT_LT(0, draws) << "a changed fill shows";
    g_signal_handler_disconnect(panel, allocated);
    g_signal_handler_disconnect(panel, drawn);
}

// Asking the inspector for a control by name brings that control up to date. The widgets are
// therefore fetched once, before anything is selected, and looked at through the held pointers
// from then on.
TEST_F(InspectorWindowTest, ControlsOnPagesNotShownTakeTheSelectionWhenTheirPageIsShownOrTheyAreAskedFor)
{
    CktSelectionProperty* selection = m_internal->GetActiveViewSelectionProperty();
    selection->RemoveAllDataModelObjects();
    m_inspector->ShowInspector(1);
    ShellTest::Settle();
    // Held from before the selection: what the panel has put into them since.
    const struct {
        const char* id;
        const char* key;
        int page;
    } controls[] = {{"fillColorTypePopup", "fillColorType", 1}, {"layoutPopup", "subTopicsCombinedGrowth", 2},
                    {"imageAlignmentPopup", "topicTextImageAlignmentDetail", 6}, {"priorityPopup", "priority", 7}};
    std::vector<GtkWidget*> held;
    for (const auto& control : controls) {
        held.push_back(m_inspector->GetControl(control.id));
        // Nothing is selected yet, so all four are disabled. Still being disabled later is the
        // sign that a control has not been brought up to date.
        ASSERT_FALSE(gtk_widget_get_sensitive(held.back())) << control.id;
    }
    // True when the control is enabled and its active id is the proxy's number written as text.
    // The tests for a number and for null come first, because a placeholder has no number and a
    // combo box without a choice has no id.
    const auto showsSelection = [&](size_t index) {
        const OktProxyValue value = m_inspector->GetSelectionProxy()->ValueForKey(controls[index].key);
        const char* active = gtk_combo_box_get_active_id(GTK_COMBO_BOX(held[index]));
        return gtk_widget_get_sensitive(held[index]) && OktProxyValues::IsNumber(value) && active != nullptr &&
               std::to_string(OktProxyValues::IntValue(value)) == active;
    };
    selection->AddDataModelObject(m_internal->GetCentralTopic());
    ShellTest::Settle();
    EXPECT_TRUE(showsSelection(0)) << "the page shown";
    EXPECT_FALSE(gtk_widget_get_sensitive(held[1])) << "left as it was while not shown";
    EXPECT_FALSE(gtk_widget_get_sensitive(held[2])) << "left as it was while not shown";
    // Shown by its page, or asked for by name.
    m_inspector->ShowInspector(controls[1].page);
    ShellTest::Settle();
    EXPECT_TRUE(showsSelection(1));
    // This page has not been shown, so it is the request itself that updates the control, and it
    // must give the same widget as before.
    EXPECT_EQ(held[2], m_inspector->GetControl(controls[2].id));
    EXPECT_TRUE(showsSelection(2));
    // Another selection while not shown: the one current when shown is what shows.
    selection->RemoveAllDataModelObjects();
    selection->AddDataModelObject(m_internal->GetCentralTopic()->GetFirstSubTopic());
    ShellTest::Settle();
    EXPECT_FALSE(gtk_widget_get_sensitive(held[3])) << "left as it was while not shown";
    m_inspector->ShowInspector(controls[3].page);
    ShellTest::Settle();
    EXPECT_TRUE(showsSelection(3));
    m_inspector->ShowInspector(1);
    ShellTest::Settle();
}

// While a theme fades, a colour read just after a widget is enabled can still be close to the
// disabled one. The test reads the text colour straight after the change and again with fades off,
// and the two must agree.
TEST_F(InspectorWindowTest, ControlsASelectionEnablesShowTheirLookAtOnceWithTheThemesFadesOn)
{
    // The desktop's own setting, as a user has it; the tests' default comes back whatever happens.
    struct Fades {
        Fades() { g_object_set(gtk_settings_get_default(), "gtk-enable-animations", TRUE, nullptr); }
        ~Fades() { g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr); }
        void Off() { g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr); }
    } fades;
    CktSelectionProperty* selection = m_internal->GetActiveViewSelectionProperty();
    selection->RemoveAllDataModelObjects();
    ShellTest::Settle();
    GtkWidget* shape = m_inspector->GetControl("shapePopup");
    ASSERT_NE(nullptr, shape);
    ASSERT_FALSE(gtk_widget_is_sensitive(shape));
    // The colour of the popup's text as it would be drawn now.
    const auto textColour = [&] {
        // The text is drawn by the child, so its style is the one that is asked, together with the
        // state it has at this moment.
        GtkStyleContext* style = gtk_widget_get_style_context(gtk_bin_get_child(GTK_BIN(shape)));
        GdkRGBA colour{};
        gtk_style_context_get_color(style, gtk_style_context_get_state(style), &colour);
        return colour;
    };
    const GdkRGBA disabled = textColour();
    // Gathered at once, read before any frame is drawn.
    selection->AddDataModelObject(m_internal->GetCentralTopic());
    // The update is called directly, without a turn of the main loop, so no frame can be drawn
    // between the change and the reading of the colour.
    m_inspector->GetSelectionProxy()->Update(OktSelectionProxy::kUpdateSelection);
    ASSERT_TRUE(gtk_widget_is_sensitive(shape));
    const GdkRGBA shown = textColour();
    fades.Off();
    const GdkRGBA enabled = textColour();
    // If the theme had one colour for both states, the comparison after this one would hold
    // whatever the popup did.
    ASSERT_FALSE(gdk_rgba_equal(&disabled, &enabled)) << "the theme shows a disabled popup as it does an enabled one";
    EXPECT_TRUE(gdk_rgba_equal(&enabled, &shown)) << "shown " << shown.red << "," << shown.green << "," << shown.blue
                                                  << ", enabled " << enabled.red << "," << enabled.green << "," << enabled.blue;
}

// Two maps are open, and the inspector has to change over to the one that becomes main. The second
// half closes that map while it is being followed.
TEST_F(InspectorWindowTest, TheInspectorFollowsTheMainWindow)
{
    OktMapDocument* second = ShellTest::OpenInWindow(*m_controller, "StyledMap.tlap", "Inspector2");
    ASSERT_NE(nullptr, second);
    OktApplicationDelegate::WindowDidBecomeMain(second);
    ShellTest::Settle();
    EXPECT_EQ(second->GetInspectorProxy(), m_inspector->GetSelectionProxy());
    EXPECT_TRUE(second->GetInspectorProxy()->IsEnabled());
    EXPECT_FALSE(m_document->GetInspectorProxy()->IsEnabled()) << "a map behind gathers nothing";
    CktDocument* internal = second->GetInternalDocument();
    internal->GetActiveViewSelectionProperty()->RemoveAllDataModelObjects();
    internal->GetActiveViewSelectionProperty()->AddDataModelObject(internal->GetCentralTopic());
    ShellTest::Settle();
    EXPECT_EQ("YES", Shown("hasTopicSelection"));
    const OktProxyValue shape = m_inspector->GetSelectionProxy()->ValueForKey("topicShape");
    // The number is read out just below, which makes sense only when the topic gives a shape and
    // not a placeholder.
    ASSERT_TRUE(OktProxyValues::IsNumber(shape)) << Describe(shape);
    GtkWidget* popup = m_inspector->GetControl("shapePopup");
    EXPECT_TRUE(gtk_widget_get_sensitive(popup));
    EXPECT_EQ(std::to_string(OktProxyValues::IntValue(shape)), gtk_combo_box_get_active_id(GTK_COMBO_BOX(popup)));
    // The pop-up follows a new shape, and a selection of nothing and back, whatever it showed.
    const int32_t other = OktProxyValues::IntValue(shape) == 105 ? 0 : 105;
    // The new shape is 105, or 0 if the topic has 105 already, so this write is a change in any
    // case.
    m_inspector->GetSelectionProxy()->SetValueForKey("topicShape", other);
    ShellTest::Settle();
    EXPECT_STREQ(std::to_string(other).c_str(), gtk_combo_box_get_active_id(GTK_COMBO_BOX(popup)));
    // Empties the pop-up without the proxy knowing. Selecting nothing and then the topic again has
    // to set it each time; a pop-up left alone because its value seems unchanged would stay at -1.
    gtk_combo_box_set_active(GTK_COMBO_BOX(popup), -1);
    internal->GetActiveViewSelectionProperty()->RemoveAllDataModelObjects();
    ShellTest::Settle();
    EXPECT_FALSE(gtk_widget_get_sensitive(popup));
    // With nothing selected the disabled pop-up shows its first item.
    EXPECT_EQ(0, gtk_combo_box_get_active(GTK_COMBO_BOX(popup)));
    internal->GetActiveViewSelectionProperty()->AddDataModelObject(internal->GetCentralTopic());
    ShellTest::Settle();
    EXPECT_TRUE(gtk_widget_get_sensitive(popup));
    EXPECT_STREQ(std::to_string(other).c_str(), gtk_combo_box_get_active_id(GTK_COMBO_BOX(popup)));

    // The map in front closes: the inspector lets go of it; without a map nothing is shown.
    const OktSelectionProxy* closed = second->GetInspectorProxy();
    m_controller->CloseDocument(second, false);
    ShellTest::Settle();
    // The old proxy is compared by address alone; its document has been closed, so the pointer
    // must not be followed.
    EXPECT_NE(closed, m_inspector->GetSelectionProxy());
    // With no document to follow, the inspector turns to the proxy that runs nothing, and its
    // controls are disabled.
    m_inspector->SetMainDocument(nullptr);
    EXPECT_EQ(m_inspector->GetProxyOfLastResort(), m_inspector->GetSelectionProxy());
    EXPECT_EQ("<no selection>", Shown("fillColor"));
    EXPECT_FALSE(gtk_widget_get_sensitive(m_inspector->GetControl("fillColorWell")));
}

// The link controls have two sources, the map's selection and the notes. Which one they show
// depends on where the keyboard focus is, so the test moves the focus there and back.
TEST_F(InspectorWindowTest, TheLinkControlsFollowTheNotesWhileTheyHaveTheKeyboard)
{
    OktMapWindowController* window = m_document->GetWindowController();
    window->SetNotesShown(true);
    ShellTest::Settle();
    OktNotesView* notes = window->GetNotesViewController()->GetNotesView();
    notes->SetEditable(true);
    GtkTextBuffer* buffer = notes->GetBuffer();
    gtk_text_buffer_set_text(buffer, "see the site", -1);
    GtkTextIter from;
    GtkTextIter to;
    gtk_text_buffer_get_iter_at_offset(buffer, &from, 4);
    // Offsets count characters from zero: 4 to 12 in this text is "the site".
    gtk_text_buffer_get_iter_at_offset(buffer, &to, 12);
    gtk_text_buffer_select_range(buffer, &from, &to);
    notes->SetLink("http://example.com/");
    // Fetched anew after SetLink, as iterators do not outlast a change of the buffer's contents.
    // The range 5 to 8 lies wholly within the linked words, so part of a link is enough to show
    // it.
    gtk_text_buffer_get_iter_at_offset(buffer, &from, 5);
    gtk_text_buffer_get_iter_at_offset(buffer, &to, 8);
    gtk_text_buffer_select_range(buffer, &from, &to);
    gtk_window_set_focus(window->GetGtkWindow(), notes->GetWidget());
    ShellTest::Settle();
    ASSERT_TRUE(m_inspector->AreLinksOnNotes());
    EXPECT_EQ(1, gtk_notebook_get_current_page(GTK_NOTEBOOK(m_inspector->GetControl("hyperlinkDetailTabs"))));
    EXPECT_EQ(std::string("http://example.com/"), gtk_label_get_text(GTK_LABEL(m_inspector->GetControl("hyperlinkURLField"))));
    // An insertion point shows no link.
    gtk_text_buffer_place_cursor(buffer, &from);
    ShellTest::Settle();
    // The cursor stands at offset 5, inside the link. It is the missing range, not the place, that
    // switches the controls back to page 0.
    EXPECT_EQ(0, gtk_notebook_get_current_page(GTK_NOTEBOOK(m_inspector->GetControl("hyperlinkDetailTabs"))));

    // Back on the map the topic's link shows again.
    gtk_window_set_focus(window->GetGtkWindow(), window->GetMapView()->GetCanvas()->GetWidget());
    ShellTest::Settle();
    EXPECT_FALSE(m_inspector->AreLinksOnNotes());
    // The notes' proxy lets go of its view as soon as the focus is on the map, so it does not go
    // on speaking for notes that are no longer edited.
    EXPECT_EQ(nullptr, m_inspector->GetNotesProxy()->GetNotesView());
}

// The highlight has two controls: the well sets a colour on the selected text and the popup takes
// it away. Both act on the selection in the notes, so the word is selected again before each.
TEST_F(InspectorWindowTest, TheNotesHighlightIsChosenInTheWellAndTakenAwayInThePopup)
{
    OktMapWindowController* window = m_document->GetWindowController();
    window->SetNotesShown(true);
    ShellTest::Settle();
    OktNotesView* notes = window->GetNotesViewController()->GetNotesView();
    notes->SetEditable(true);
    GtkTextBuffer* buffer = notes->GetBuffer();
    gtk_text_buffer_set_text(buffer, "mark this word", -1);
    GtkTextIter from;
    GtkTextIter to;
    gtk_text_buffer_get_iter_at_offset(buffer, &from, 5);
    // In "mark this word" the range 5 to 9 is "this".
    gtk_text_buffer_get_iter_at_offset(buffer, &to, 9);
    gtk_text_buffer_select_range(buffer, &from, &to);
    gtk_window_set_focus(window->GetGtkWindow(), notes->GetWidget());
    m_inspector->ShowInspector(3);
    ShellTest::Settle();
    GtkWidget* popup = m_inspector->GetControl("notesHilightColorPopup");
    GtkWidget* well = m_inspector->GetControl("notesHilightColorWell");
    ASSERT_NE(nullptr, popup);
    ASSERT_NE(nullptr, well);
    EXPECT_EQ(std::string("1"), gtk_combo_box_get_active_id(GTK_COMBO_BOX(popup))) << "no highlight yet";

    const GdkRGBA yellow = {1, 1, 0, 1};
    gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(well), &yellow);
    g_signal_emit_by_name(well, "color-set");
    ShellTest::Settle();
    // A highlight is kept as red, green and blue without an alpha byte, so yellow is 0xFFFF00,
    // unlike the fills of topics. An empty optional stands for no highlight.
    EXPECT_EQ(std::optional<uint32_t>(0xFFFF00), notes->GetSelectionBackgroundColor());
    EXPECT_EQ(std::string("3"), gtk_combo_box_get_active_id(GTK_COMBO_BOX(popup)));
    gtk_text_buffer_get_iter_at_offset(buffer, &from, 0);
    gtk_text_buffer_get_iter_at_offset(buffer, &to, 4);
    // The range 0 to 4 is "mark", just before the highlighted word, and it must have stayed as it
    // was.
    gtk_text_buffer_select_range(buffer, &from, &to);
    EXPECT_EQ(std::nullopt, notes->GetSelectionBackgroundColor()) << "only the selected word";

    gtk_text_buffer_get_iter_at_offset(buffer, &from, 5);
    gtk_text_buffer_get_iter_at_offset(buffer, &to, 9);
    gtk_text_buffer_select_range(buffer, &from, &to);
    ShellTest::Settle();
    // Changing the active item of a combo box from code does send its signal, so nothing has to be
    // emitted by hand here as it was for the well.
    gtk_combo_box_set_active_id(GTK_COMBO_BOX(popup), "1");
    ShellTest::Settle();
    EXPECT_EQ(std::nullopt, notes->GetSelectionBackgroundColor());
    m_inspector->ShowInspector(3);
    ShellTest::Settle();
    Screenshot("inspector-notes-highlight");
}

// Tabs are reached in three ways, by number, by state name and by menu action, and the resulting
// state name is the common measure for all of them.
TEST_F(InspectorWindowTest, TabsOpenByTheirStateAndEachIsPictured)
{
    CktDocument* internal = m_internal;
    internal->GetActiveViewSelectionProperty()->AddDataModelObject(internal->GetCentralTopic());
    ShellTest::Settle();
    struct Case {
        int which;
        const char* state;
        const char* picture;
    };
    // Numbers 1 and 2 are both inner tabs of the General tab, so their state is a path of two
    // names joined by a colon; the others are single names.
    const Case cases[] = {{1, "General:FormatTab", "format"}, {2, "General:SpacingTab", "spacing"}, {3, "Notes", "notes"},
                          {4, "Link", "link"},                 {6, "Icon", "icon"},                   {7, "Task", "task"}};
    for (const Case& test : cases) {
        m_inspector->ShowInspector(test.which);
        EXPECT_EQ(test.state, m_inspector->GetTabViewState()) << test.which;
        Screenshot(std::string("inspector-") + test.picture);
    }
    // Only the innermost tab changes; an unknown name changes nothing from there on.
    m_inspector->SetTabViewState("General:FormatTab", true);
    // The inner tab of General was chosen while Task stayed in front, so the state of the panel
    // still reads Task.
    EXPECT_EQ("Task", m_inspector->GetTabViewState());
    m_inspector->SetTabViewState("Nowhere:FormatTab");
    EXPECT_EQ("Task", m_inspector->GetTabViewState());
    m_inspector->ShowInspector(1);
    EXPECT_EQ("General:FormatTab", m_inspector->GetTabViewState());

    // The window's menu items: a tab by its item, and Format Topic.
    TlWindow* window = m_document->GetWindowController()->GetWindow();
    m_document->GetWindowController()->ValidateActions();
    // The numbers in the actions run one lower than those of ShowInspector: showInspector-6 opens
    // Task, which is 7 in the table above.
    ASSERT_TRUE(window->ActivateAction("showInspector-6"));
    EXPECT_EQ("Task", m_inspector->GetTabViewState());
    ASSERT_TRUE(window->ActivateAction("formatTopic"));
    EXPECT_EQ("General:FormatTab", m_inspector->GetTabViewState());

    // Hiding stops the listening that lets the proxies gather.
    const int listeners = OktSelectionProxy::ListenerCount();
    m_inspector->ToggleInspector();
    // The count is shared by the whole process, so it is compared with the one read just before
    // and not with a fixed number.
    EXPECT_EQ(listeners - 1, OktSelectionProxy::ListenerCount());
    EXPECT_FALSE(m_document->GetInspectorProxy()->IsEnabled());
    // This brings the hidden panel back and leaves the tab as it was, as the state checked below
    // shows.
    m_inspector->ShowInspector(8);
    EXPECT_TRUE(m_inspector->IsVisible());
    EXPECT_EQ("General:FormatTab", m_inspector->GetTabViewState());
}

// The file dialogs and the opening of files are replaced by static hooks and a recording host, so
// nothing waits for a person. What was there before is saved first and put back in the last lines.
TEST_F(InspectorWindowTest, TheAttachmentsListAddsRemovesOpensAndSavesOneTopicsFiles)
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    ASSERT_NE(nullptr, options);
    // The flag belongs to the application, so its old value is kept for the end. With the warning
    // off, the open button goes straight on to opening.
    const bool warned = options->GetShowAttachmentsWarning();
    options->SetFlag(kOptionFlagShowAttachmentsWarning, false);
    // Opening goes to a recorder: nothing is launched.
    ShellTest::OpenRecordingHost host(CktApplication::Instance()->GetHostApplication());
    CktApplication::Instance()->SetHostApplication(&host);
    const auto savedRun = OktAddAttachmentController::s_run;
    const auto savedChoose = OktAttachmentController::s_chooseDestination;
    CktDialogController::RegisterFactory(CString(u"OktAddAttachmentController"), &OktAddAttachmentController::Create);
    const std::filesystem::path folder = std::filesystem::path(m_internal->GetPath().GetUTF8()).parent_path();
    // Static, so that the lambda set as the hook can use it without a capture. Such a vector keeps
    // its contents when the test is run again in the same process, hence the clearing.
    static std::vector<std::string> s_chosenFiles;
    s_chosenFiles.clear();
    for (const char* name : {"One.txt", "Two.txt", "Three.txt", "Four.txt"}) {
        s_chosenFiles.push_back((folder / name).string());
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before it is attached.
        std::ofstream(s_chosenFiles.back()) << "text of " << name;
    }
    OktAddAttachmentController::s_run = [](GtkWindow*) { return s_chosenFiles; };
    static std::string s_destination;
    s_destination = (folder / "Saved.txt").string();
    OktAttachmentController::s_chooseDestination = [](GtkWidget*, const std::string&) { return s_destination; };

    CktTopic* central = m_internal->GetCentralTopic();
    CktSelectionProperty* selection = m_internal->GetActiveViewSelectionProperty();
    selection->RemoveAllDataModelObjects();
    selection->AddDataModelObject(central);
    ShellTest::Settle();
    OktAttachmentController* list = m_inspector->GetAttachmentController();
    ASSERT_NE(nullptr, list);
    const auto sensitive = [&](const char* id) { return gtk_widget_get_sensitive(m_inspector->GetControl(id)) != FALSE; };
    // Counts in the topic and not in the list, so that the two are checked against each other. A
    // topic without attachments may have no group property, which counts as zero.
    const auto count = [&] {
        CktAttachmentGroupProperty* group = central->FindAttachmentGroupProperty();
        return group != nullptr ? group->GetAttachmentCount() : 0u;
    };
    EXPECT_TRUE(list->GetArrangedObjects().empty());
    EXPECT_TRUE(sensitive("attachmentAddButton"));
    // Adding needs just a topic, but removing and opening need a chosen row, and the list is still
    // empty.
    EXPECT_FALSE(sensitive("attachmentRemoveButton"));
    EXPECT_FALSE(sensitive("attachmentOpenButton"));

    // Four files in one go: listed, the last one selected.
    gtk_button_clicked(GTK_BUTTON(m_inspector->GetControl("attachmentAddButton")));
    ShellTest::Settle();
    ASSERT_EQ(4u, count());
    EXPECT_EQ((std::vector<std::string>{"One.txt", "Two.txt", "Three.txt", "Four.txt"}), list->GetArrangedObjects());
    // Indexes start at zero, so 3 is the last of the four.
    EXPECT_EQ(std::vector<uint32_t>{3}, list->GetSelectionIndexes());
    EXPECT_TRUE(sensitive("attachmentOpenButton"));
    m_inspector->ShowInspector(5);
    ShellTest::Settle();
    Screenshot("inspector-attachments");

    // Two selected: open and save as are not offered; remove takes out exactly those two, each
    // as its own undo step.
    list->SetSelectionIndexes({1, 2});
    EXPECT_TRUE(list->HasMultipleSelection());
    EXPECT_FALSE(sensitive("attachmentOpenButton"));
    EXPECT_FALSE(sensitive("attachmentSaveAsButton"));
    EXPECT_TRUE(sensitive("attachmentRemoveButton"));
    gtk_button_clicked(GTK_BUTTON(m_inspector->GetControl("attachmentRemoveButton")));
    ShellTest::Settle();
    // The indexes 1 and 2 were Two and Three; the files before and after them stay in their order.
    EXPECT_EQ((std::vector<std::string>{"One.txt", "Four.txt"}), list->GetArrangedObjects());
    EXPECT_EQ((std::vector<std::string>{"One.txt", "Four.txt"}), OktAttachmentController::AttachmentTitles(m_internal, central));
    CktUndoCommand undo(m_internal);
    CktCommand::ProcessInDocument(&undo);
    ShellTest::Settle();
    // One undo brings back Two and not Three, so Two was the last to go. Removing from the back
    // keeps the indexes still to be handled from shifting.
    EXPECT_EQ((std::vector<std::string>{"One.txt", "Two.txt", "Four.txt"}), list->GetArrangedObjects());

    // One selected: opened through the system (no warning: it is off), saved as a file.
    list->SetSelectionIndexes({1});
    gtk_button_clicked(GTK_BUTTON(m_inspector->GetControl("attachmentOpenButton")));
    ASSERT_EQ(1u, host.m_opened.size());
    // Just the file name is looked for, since the folder in front of it is not what this check is
    // about.
    EXPECT_NE(std::string::npos, host.m_opened[0].find("Two.txt")) << host.m_opened[0];
    gtk_button_clicked(GTK_BUTTON(m_inspector->GetControl("attachmentSaveAsButton")));
    std::ifstream saved(s_destination);
    EXPECT_EQ("text of Two.txt", std::string((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>()));

    // Two topics: no list.
    selection->AddDataModelObject(central->GetFirstSubTopic());
    ShellTest::Settle();
    EXPECT_TRUE(list->GetArrangedObjects().empty());
    EXPECT_FALSE(sensitive("attachmentsList"));
    EXPECT_FALSE(sensitive("attachmentAddButton"));

    // The attachment indicator's command shows the list, on the link tab, and changes nothing.
    m_inspector->ShowInspector(7);
    m_inspector->ToggleInspector();
    const bool couldUndo = m_internal->GetCommandProcessor()->CanUndo();
    // Together with the flag above, the serial number of the undo record shows whether a step was
    // added; that there is something to undo would not tell by itself.
    const auto undoSerial = m_internal->GetCommandProcessor()->GetUndoRecord()->GetSerialNumber();
    // The panel was hidden just before, so the command has to bring it up as well as choose the
    // tab.
    CktInteractiveEditAttachmentCommand edit(m_internal, central);
    ASSERT_TRUE(edit.CanExecute());
    CktCommand::ProcessInDocument(&edit);
    EXPECT_TRUE(m_inspector->IsVisible());
    EXPECT_EQ("Link", m_inspector->GetTabViewState());
    EXPECT_EQ(couldUndo, m_internal->GetCommandProcessor()->CanUndo());
    EXPECT_EQ(undoSerial, m_internal->GetCommandProcessor()->GetUndoRecord()->GetSerialNumber());

    // The hooks are static and the recording host lives on this function's stack. Without these
    // lines later tests would call the test's hooks, and the application would be left pointing at
    // a host that is gone.
    OktAddAttachmentController::s_run = savedRun;
    OktAttachmentController::s_chooseDestination = savedChoose;
    CktApplication::Instance()->SetHostApplication(host.m_host);
    options->SetFlag(kOptionFlagShowAttachmentsWarning, warned);
}

TEST_F(InspectorWindowTest, TheLineWidthComboTakesAListedOrTypedWidthAndResourcesStopAtForty)
{
    CktTopic* central = m_internal->GetCentralTopic();
    m_internal->GetActiveViewSelectionProperty()->AddDataModelObject(central);
    ShellTest::Settle();
    GtkWidget* combo = m_inspector->GetControl("lineWidthField");
    GtkEntry* entry = GTK_ENTRY(gtk_bin_get_child(GTK_BIN(combo)));
    // Nine widths; the fifth is 3.
    GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(combo));
    EXPECT_EQ(9, gtk_tree_model_iter_n_children(model, nullptr));
    // Rows count from zero, so the fifth is 4.
    gtk_combo_box_set_active(GTK_COMBO_BOX(combo), 4);
    ShellTest::Settle();
    EXPECT_EQ("3", Shown("lineWidth"));
    const struct {
        const char* typed;
        const char* width;
    } cases[] = {{"2.5", "2.5"}, {"pink", "2.5"}, {"40", "12"}, {"-1", "0"}};
    // The cases build on each other. "pink" is no number and leaves the 2.5 of the case before; 40
    // is brought down to 12 and -1 up to 0, the ends of the range. The entry has to show the
    // accepted width afterwards, not what was typed.
    for (const auto& test : cases) {
        gtk_entry_set_text(entry, test.typed);
        g_signal_emit_by_name(entry, "activate");
        ShellTest::Settle();
        EXPECT_EQ(test.width, Shown("lineWidth")) << test.typed;
        EXPECT_EQ(std::string(test.width), gtk_entry_get_text(entry)) << test.typed;
    }

    GtkEditable* resources = GTK_EDITABLE(m_inspector->GetControl("resourcesField"));
    gint at = 0;
    const std::string forty(40, 'r');
    gtk_editable_insert_text(resources, forty.c_str(), -1, &at);
    // The first call moved the position past the forty letters, so this one tries to add a
    // forty-first at the end, and the field has to refuse it.
    gtk_editable_insert_text(resources, "s", -1, &at);
    EXPECT_EQ(forty, gtk_entry_get_text(GTK_ENTRY(resources)));
}

// Margins are stored in millimetres, whatever unit is shown. The test types into the fields and
// compares the stored number and the text apart from each other.
TEST_F(InspectorWindowTest, LengthsShowAndReadTheUnitOfTheOptions)
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    ASSERT_NE(nullptr, options);
    // The unit is an option of the whole application and is put back in the last line.
    const uint32_t unit = options->GetMeasurementUnit();
    const auto chooseUnit = [&](uint32_t chosen) {
        options->SetNumber(kOptionNumberMeasurementUnit, chosen);
        // The number is set first and the event published after it, so that whoever hears of the
        // change reads the new unit.
        CktApplicationOptionsModifiedEvent modified(options);
        CktApplication::GetApplication()->Publish(&modified);
        ShellTest::Settle();
    };
    // As the cases below show, 2 is inches and 0 is millimetres.
    chooseUnit(2);
    m_internal->GetActiveViewSelectionProperty()->AddDataModelObject(m_internal->GetCentralTopic());
    m_inspector->ShowInspector(2);
    ShellTest::Settle();
    GtkWidget* field = m_inspector->GetControl("leftMarginField");
    const auto typeInto = [&](const char* text) {
        gtk_entry_set_text(GTK_ENTRY(field), text);
        // Makes the spin button read its text at once, as it would when the person leaves the
        // field.
        gtk_spin_button_update(GTK_SPIN_BUTTON(field));
        ShellTest::Settle();
    };
    // Typed in any unit, read into millimetres, shown in inches; kept within the bounds.
    const struct {
        const char* typed;
        const char* stored;
        const char* shown;
    } cases[] = {{"25.4 mm", "25.4", "1.00 in"}, {"0.5", "12.7", "0.50 in"}, {"2 cm", "20", "0.79 in"}, {"900 mm", "500", "19.69 in"}};
    // A number without a unit is in the one shown: 0.5 in is 12.7 mm. 2 cm is 20 mm, and 20 / 25.4
    // = 0.787, shown as 0.79. 900 mm is brought down to the bound of 500, and 500 / 25.4 = 19.685,
    // shown as 19.69.
    for (const auto& test : cases) {
        typeInto(test.typed);
        EXPECT_EQ(test.stored, Shown("leftMargin")) << test.typed;
        EXPECT_EQ(std::string(test.shown), gtk_entry_get_text(GTK_ENTRY(field))) << test.typed;
    }
    // Another unit chosen in the options: shown at once in it.
    chooseUnit(0);
    // The 500 is left from the last case: another unit changes the text and not the length.
    EXPECT_EQ(std::string("500.0 mm"), gtk_entry_get_text(GTK_ENTRY(field)));

    // With "use for all" on, the same value typed in another form and confirmed gives every
    // margin the left one, though the left margin itself does not change.
    typeInto("4 mm");
    gtk_entry_set_text(GTK_ENTRY(m_inspector->GetControl("rightMarginField")), "7 mm");
    gtk_spin_button_update(GTK_SPIN_BUTTON(m_inspector->GetControl("rightMarginField")));
    ShellTest::Settle();
    // The right margin must differ from the left one, or it could not be seen later that the left
    // value was passed on.
    ASSERT_EQ("7", Shown("rightMargin"));
    const auto confirm = [&](const char* text) {
        // Plays a person entering the field, typing and pressing Enter. The focus event comes
        // first, so that the field starts an edit from the value it has. Emitting a signal does
        // not take the event over, so it is freed here.
        GdkEvent* focus = gdk_event_new(GDK_FOCUS_CHANGE);
        gboolean handled = FALSE;
        g_signal_emit_by_name(field, "focus-in-event", focus, &handled);
        gdk_event_free(focus);
        gtk_entry_set_text(GTK_ENTRY(field), text);
        g_signal_emit_by_name(field, "activate");
        ShellTest::Settle();
    };
    confirm("4");
    EXPECT_EQ("7", Shown("rightMargin")) << "use for all is off";
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_inspector->GetControl("leftMarginForAllCheckbox")), TRUE);
    ShellTest::Settle();
    confirm("4");
    EXPECT_EQ("4", Shown("rightMargin"));
    EXPECT_EQ("4", Shown("topMargin"));
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_inspector->GetControl("leftMarginForAllCheckbox")), FALSE);
    ShellTest::Settle();
    chooseUnit(unit);
}

// The date is followed from the calendar to the proxy, to the stored task and to the text on the
// button, and all must name the same day.
TEST_F(InspectorWindowTest, TheDatePickersChooseTheTaskDays)
{
    CktTopic* central = m_internal->GetCentralTopic();
    m_internal->GetActiveViewSelectionProperty()->AddDataModelObject(central);
    m_inspector->ShowInspector(7);
    ShellTest::Settle();
    GtkWidget* picker = m_inspector->GetControl("startDateField");
    GtkCalendar* calendar = GTK_CALENDAR(gtk_bin_get_child(GTK_BIN(gtk_menu_button_get_popover(GTK_MENU_BUTTON(picker)))));
    // Unticked and ticked again to start from a known state: whatever dates the map has, the task
    // has a start date after this and the picker is enabled.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_inspector->GetControl("startDateCheckbox")), FALSE);
    ShellTest::Settle();
    EXPECT_FALSE(gtk_widget_get_sensitive(picker)) << "no date, no picker";
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_inspector->GetControl("startDateCheckbox")), TRUE);
    ShellTest::Settle();
    ASSERT_TRUE(gtk_widget_get_sensitive(picker));
    // The 9th of March 2027 chosen: the topic's start is that day, shown on the button.
    gtk_calendar_select_month(calendar, 2, 2027);
    // GtkCalendar counts months from zero, so the 2 given above is March, while GDateTime counts
    // from one and gives 3 for it below.
    gtk_calendar_select_day(calendar, 9);
    ShellTest::Settle();
    const OktProxyValue start = m_inspector->GetSelectionProxy()->ValueForKey("startDate");
    // The pointer is null when the value is a placeholder and not a date.
    const auto* date = std::get_if<OktProxyDate>(&start);
    ASSERT_NE(nullptr, date) << Describe(start);
    // The proxy's seconds do not start where Unix time does, so a fixed offset is added before
    // GDateTime reads them. The conversion to local time matters because the day in the calendar
    // is a local one.
    GDateTime* chosen = g_date_time_to_local(g_date_time_new_from_unix_utc(static_cast<gint64>(date->seconds) + 978307200));
    EXPECT_EQ(2027, g_date_time_get_year(chosen));
    EXPECT_EQ(3, g_date_time_get_month(chosen));
    EXPECT_EQ(9, g_date_time_get_day_of_month(chosen));
    g_date_time_unref(chosen);
    CktTaskCommand task(m_internal, central);
    EXPECT_EQ(date->seconds, task.GetStartDate().GetTime());
    EXPECT_EQ(OktBinding::TextOf(start), gtk_label_get_text(GTK_LABEL(gtk_bin_get_child(GTK_BIN(picker)))));
    m_inspector->ShowInspector(7);
    ShellTest::Settle();
    Screenshot("inspector-task-date");
    // One undo step takes the day back.
    CktUndoCommand undo(m_internal);
    CktCommand::ProcessInDocument(&undo);
    ShellTest::Settle();
    EXPECT_FALSE(OktProxyValues::Equal(start, m_inspector->GetSelectionProxy()->ValueForKey("startDate")));
}

// Runs the main loop until the condition holds, for at most five seconds.
bool InspectorWaitFor(const std::function<bool()>& condition)
{
    return ShellTest::WaitUntil(condition, 5000);
}

// Channels run from 0 to 1, and the thresholds in the test below are in the same range.
struct InspectorRgb {
    double r, g, b;
};

InspectorRgb InspectorPixel(GdkPixbuf* picture, int x, int y)
{
    // Goes by the picture's own row length and channel count, so it works with and without an
    // alpha channel. Both x and y must lie inside the picture.
    const guchar* p = gdk_pixbuf_get_pixels(picture) + y * gdk_pixbuf_get_rowstride(picture) + x * gdk_pixbuf_get_n_channels(picture);
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
}

// The buttons are judged by their pixels and not by a flag: background, separator and icon are
// sampled from the picture each button shows, after every way of choosing a tab and every change
// of theme.
TEST_F(InspectorWindowTest, TheTabButtonsShowTheirIconsOnTheTintOfTheSelectedTabAndChooseIt)
{
    OktInspectorTabButtons* tabs = m_inspector->GetTabButtons();
    ASSERT_NE(nullptr, tabs);
    const auto plain = [](InspectorRgb c) { return c.r > 0.8 && c.g > 0.8 && c.b > 0.8; };
    // Aqua needs blue well above red, graphite needs the two nearly equal and darker than the
    // plain background, so one pixel cannot pass as both or as a button that is not selected.
    const auto aqua = [](InspectorRgb c) { return c.b - c.r > 0.3; };
    const auto graphite = [](InspectorRgb c) { return std::fabs(c.b - c.r) < 0.1 && c.r < 0.8; };
    // Every button: its background at the left edge, the line at the right edge but for the
    // last, the icon in the middle.
    const auto expectPictures = [&](int selected, const std::function<bool(InspectorRgb)>& tinted, const char* what) {
        // The same checks run many times over; this puts the step into each failure message.
        SCOPED_TRACE(what);
        for (int column = 0; column < 5; ++column) {
            GdkPixbuf* shown = tabs->GetShownImage(column);
            ASSERT_NE(nullptr, shown);
            const int width = gdk_pixbuf_get_width(shown);
            const int height = gdk_pixbuf_get_height(shown);
            const InspectorRgb back = InspectorPixel(shown, 2, height / 2);
            EXPECT_TRUE(column == selected ? tinted(back) : plain(back)) << column << ": " << back.r << " " << back.g << " " << back.b;
            // A dark and a light line.
            const InspectorRgb dark = InspectorPixel(shown, width - 2, height / 2);
            const InspectorRgb light = InspectorPixel(shown, width - 1, height / 2);
            // Columns 0 to 3 have a separator and column 4 has none, hence the comparison with
            // column < 4. It is enough that either of the last two pixels differs from the
            // background.
            EXPECT_EQ(column < 4, std::fabs(dark.r - back.r) > 0.1 || std::fabs(light.r - back.r) > 0.1) << column << " separator";
            int marked = 0;
            // Counts in a square of 16 by 16 pixels round the middle those that stand out from the
            // background. More than 20 of the 256 must do so for an icon to be there.
            for (int y = height / 2 - 8; y < height / 2 + 8; ++y)
                for (int x = width / 2 - 8; x < width / 2 + 8; ++x) {
                    const InspectorRgb c = InspectorPixel(shown, x, y);
                    marked += std::fabs(c.r - back.r) + std::fabs(c.g - back.g) + std::fabs(c.b - back.b) > 0.3 ? 1 : 0;
                }
            EXPECT_GT(marked, 20) << column << " icon";
            // Drawn at the button's size.
            GtkAllocation area;
            gtk_widget_get_allocation(gtk_bin_get_child(GTK_BIN(m_inspector->GetControl("TaskTabButton"))), &area);
            EXPECT_EQ(area.width, width) << column;
        }
    };
    // The pictures are made for a certain width, so the test waits until that is the width the
    // button really has. GTK gives 1 before the first layout, which is not taken for an answer.
    ASSERT_TRUE(InspectorWaitFor([&] {
        GtkAllocation area;
        gtk_widget_get_allocation(m_inspector->GetControl("TaskTabButton"), &area);
        return tabs->GetCellWidth() == area.width && area.width > 1;
    }));
    EXPECT_EQ("General:FormatTab", m_inspector->GetTabViewState());
    expectPictures(0, aqua, "general");

    // A person clicks the task button, then the notes button.
    ASSERT_TRUE(ShellTest::ClickWithPointer(m_inspector->GetControl("TaskTabButton")));
    ASSERT_TRUE(InspectorWaitFor([&] { return m_inspector->GetTabViewState() == "Task"; })) << m_inspector->GetTabViewState();
    expectPictures(4, aqua, "task");
    ASSERT_TRUE(ShellTest::ClickWithPointer(m_inspector->GetControl("NotesTabButton")));
    ASSERT_TRUE(InspectorWaitFor([&] { return m_inspector->GetTabViewState() == "Notes"; })) << m_inspector->GetTabViewState();
    expectPictures(1, aqua, "notes");
    // A tab chosen from the menu selects its button.
    m_inspector->ShowInspector(4);
    expectPictures(2, aqua, "link");

    // The desktop changes to a theme whose selection colour is a grey (the user's own colour
    // over a built-in theme): the grey tint; back again at the first theme.
    GtkSettings* settings = gtk_settings_get_default();
    gchar* theme = nullptr;
    // GTK returns a copy of the name, which is needed to set the theme back and is freed after
    // that.
    g_object_get(settings, "gtk-theme-name", &theme, nullptr);
    GtkCssProvider* grey = gtk_css_provider_new();
    gtk_css_provider_load_from_data(grey, "@define-color theme_selected_bg_color #7a7a7a;", -1, nullptr);
    // User priority outranks a theme's own definition, so the grey holds whichever theme is
    // loaded. It applies to the whole screen and has to be removed again below.
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(grey), GTK_STYLE_PROVIDER_PRIORITY_USER);
    g_object_set(settings, "gtk-theme-name", "HighContrast", nullptr);
    EXPECT_TRUE(InspectorWaitFor([&] { return tabs->GetTint() == OktInspectorTabButtons::EktTint::kGraphite; }));
    expectPictures(2, graphite, "grey theme");
    Screenshot("inspector-tabs-graphite");
    // The grey is removed before the theme's name is set back, so that the tint worked out for
    // that change finds the first theme's own colour.
    gtk_style_context_remove_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(grey));
    g_object_unref(grey);
    g_object_set(settings, "gtk-theme-name", theme, nullptr);
    g_free(theme);
    EXPECT_TRUE(InspectorWaitFor([&] { return tabs->GetTint() == OktInspectorTabButtons::EktTint::kAqua; }));
    expectPictures(2, aqua, "theme back");

    // The second of these has slightly different channels, so a colour counts as grey when they
    // are close and not just when they are equal.
    const GdkRGBA greys[] = {{0.5, 0.5, 0.5, 1}, {0.2, 0.21, 0.22, 1}};
    for (const GdkRGBA& color : greys)
        EXPECT_EQ(OktInspectorTabButtons::EktTint::kGraphite, OktInspectorTabButtons::TintOfSelectionColor(color));
    // The second colour is a red and still gives aqua: what decides is how far the channels lie
    // apart, not that the colour is blue.
    const GdkRGBA blues[] = {{0.29, 0.56, 0.85, 1}, {0.8, 0.2, 0.2, 1}};
    for (const GdkRGBA& color : blues)
        EXPECT_EQ(OktInspectorTabButtons::EktTint::kAqua, OktInspectorTabButtons::TintOfSelectionColor(color));
}

// The click goes to a recording host and not to a browser. The recorded address is then followed
// to the file, which must parse and contain the anchor.
TEST_F(InspectorWindowTest, TheHelpButtonOpensTheInspectorsPageOfTheHelpBook)
{
    ShellTest::OpenRecordingHost host(CktApplication::Instance()->GetHostApplication());
    CktApplication::Instance()->SetHostApplication(&host);
    ASSERT_TRUE(ShellTest::ClickWithPointer(m_inspector->GetControl("inspectorHelpButton")));
    // The result is kept and the old host put back before it is checked, because a failing
    // assertion returns at once and would leave the application with a host from this stack frame.
    const bool opened = InspectorWaitFor([&] { return !host.m_opened.empty(); });
    CktApplication::Instance()->SetHostApplication(host.m_host);
    ASSERT_TRUE(opened);
    ASSERT_EQ(1u, host.m_opened.size());
    const std::string uri = host.m_opened[0];
    const std::string suffix = "/Help/inspector.html#TopicInspector_Overview";
    // Without this the subtraction below would wrap round for a short address. Just the end is
    // compared, since the folder in front depends on where the program is installed.
    ASSERT_GT(uri.size(), suffix.size());
    EXPECT_EQ(suffix, uri.substr(uri.size() - suffix.size())) << uri;
    // The part from # on names a place in the page and is no part of the file's path. The path
    // that GLib returns is allocated, so it is copied and freed.
    char* path = g_filename_from_uri(uri.substr(0, uri.find('#')).c_str(), nullptr, nullptr);
    ASSERT_NE(nullptr, path);
    const std::string file = path;
    g_free(path);
    // The word is printed only if xmllint succeeds, and its messages are caught as well, so any
    // complaint ahead of the word fails the comparison too.
    EXPECT_EQ("parsed\n", ShellTest::CommandOutput("xmllint --html --noout '" + file + "' 2>&1 && echo parsed"));
    EXPECT_NE(std::string::npos, ShellTest::CommandOutput("cat '" + file + "'").find("id=\"TopicInspector_Overview\""));
    // Anchors no page has, and names that are no anchor, find nothing.
    for (const char* anchor : {"NoSuchAnchor", "", "../index", "TopicInspector_Overview\" x=\""})
        EXPECT_EQ("", OktApplicationDelegate::HelpAnchorUri(anchor)) << anchor;
}

// The table is put in by way of the button and its panel, and then taken back by the notes' own
// undo and not by the map's.
TEST_F(InspectorWindowTest, TheTableButtonPutsATableOfTheChosenSizeIntoTheNotesBeingEdited)
{
    OktMapWindowController* window = m_document->GetWindowController();
    window->SetNotesShown(true);
    ShellTest::Settle();
    OktNotesView* notes = window->GetNotesViewController()->GetNotesView();
    GtkWidget* button = m_inspector->GetControl("notesTableButton");
    ASSERT_NE(nullptr, button);
    m_inspector->ShowInspector(3);
    notes->SetEditable(true);
    GtkTextBuffer* buffer = notes->GetBuffer();
    gtk_text_buffer_set_text(buffer, "Costs", -1);
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer, &end);
    // The cursor is put behind the text, because the table is inserted where it stands.
    gtk_text_buffer_place_cursor(buffer, &end);
    gtk_window_set_focus(window->GetGtkWindow(), notes->GetWidget());
    ASSERT_TRUE(InspectorWaitFor([&] { return gtk_widget_get_sensitive(button); })) << "enabled while editable notes have the keyboard";
    Screenshot("inspector-notes-table-button");

    ASSERT_TRUE(ShellTest::ClickWithPointer(button));
    ASSERT_TRUE(InspectorWaitFor([&] { return notes->GetTablePanel() != nullptr && notes->GetTablePanel()->IsVisible(); }));
    OktNotesTablePanel* panel = notes->GetTablePanel();
    gtk_spin_button_set_value(GTK_SPIN_BUTTON(panel->GetControl("tableRowsField")), 2);
    gtk_spin_button_set_value(GTK_SPIN_BUTTON(panel->GetControl("tableColumnsField")), 3);
    // A pointer can click just what is on the screen, so the button has to be mapped first.
    ASSERT_TRUE(InspectorWaitFor([&] { return gtk_widget_get_mapped(panel->GetControl("tableInsertButton")); }));
    Screenshot("inspector-notes-table-panel");
    ASSERT_TRUE(ShellTest::ClickWithPointer(panel->GetControl("tableInsertButton")));
    ASSERT_TRUE(InspectorWaitFor([&] { return !panel->IsVisible(); }));
    const auto text = [&] {
        GtkTextIter from;
        GtkTextIter to;
        gtk_text_buffer_get_bounds(buffer, &from, &to);
        // GTK returns an allocated copy, so it is turned into a string before it is freed. FALSE
        // leaves out text that is hidden.
        gchar* chars = gtk_text_buffer_get_text(buffer, &from, &to, FALSE);
        const std::string result = chars;
        g_free(chars);
        return result;
    };
    // From a new line: two rows of three cells.
    EXPECT_EQ("Costs\n\t\t\n\t\t\n", text());
    EXPECT_TRUE(notes->IsEdited());
    // One undo step takes the table away.
    EXPECT_TRUE(notes->Undo());
    EXPECT_EQ("Costs", text());

    // A row is its cells parted by tabs and closed by a line end, so two cells give one tab. With
    // true a line end is put in front: a single cell has no tab, which leaves the two line ends of
    // the next check.
    EXPECT_EQ("\t\n", OktNotesTablePanel::TableText(1, 2, false));
    EXPECT_EQ("\n\n", OktNotesTablePanel::TableText(1, 1, true));
    // Read-only notes take no table and the button is off.
    notes->SetEditable(false);
    // The refusal is told by the result, and the text must be as it was.
    EXPECT_FALSE(notes->InsertTable(2, 2));
    EXPECT_EQ("Costs", text());
    EXPECT_TRUE(InspectorWaitFor([&] { return !gtk_widget_get_sensitive(button); }));
}

// The panel is a plain text view of whichever proxy the inspector follows, so the checks search
// that text for single lines.
TEST_F(InspectorWindowTest, TheDebugPanelShowsTheFollowedProxyFromItsMenuItem)
{
    CktTopic* central = m_internal->GetCentralTopic();
    m_internal->GetActiveViewSelectionProperty()->RemoveAllDataModelObjects();
    m_internal->GetActiveViewSelectionProperty()->AddDataModelObject(central);
    TlWindow* window = m_document->GetWindowController()->GetWindow();
    m_document->GetWindowController()->ValidateActions();
    ASSERT_TRUE(window->ActivateAction("toggleDebugInfoPanel"));
    OktInspectorDebugPanel& panel = m_inspector->GetDebugInfoPanel();
    ASSERT_TRUE(panel.IsVisible());
    // The label is looked up again at each call, so a waiting loop sees the newest text.
    const auto shown = [&] { return std::string(gtk_label_get_text(GTK_LABEL(ShellTest::FindWidgetNamed(panel.GetPanel(), "debug-info-text")))); };
    // The counts appear after a gathering pass, which runs in the main loop, so this is waited
    // for. The checks after it read the same finished text.
    EXPECT_TRUE(InspectorWaitFor([&] { return shown().find("Last pass: 1 topics, 0 relationships, 0 boundaries") != std::string::npos; })) << shown();
    EXPECT_NE(std::string::npos, shown().find("Document: " + m_document->GetDisplayName() + "\n"));
    EXPECT_NE(std::string::npos, shown().find("Gathering enabled: yes"));
    EXPECT_NE(std::string::npos, shown().find("  topicShape = "));
    EXPECT_NE(std::string::npos, shown().find("  label = "));

    // It follows the selection while shown.
    m_internal->GetActiveViewSelectionProperty()->AddDataModelObject(central->GetFirstSubTopic());
    EXPECT_TRUE(InspectorWaitFor([&] { return shown().find("Last pass: 2 topics") != std::string::npos; })) << shown();
    Screenshot("inspector-debug-panel");
    ASSERT_TRUE(window->ActivateAction("toggleDebugInfoPanel"));
    EXPECT_FALSE(panel.IsVisible());

    // Without a map the proxy of last resort is shown.
    m_inspector->SetMainDocument(nullptr);
    // Refresh returns the text it has just made, so nothing has to be waited for.
    EXPECT_NE(std::string::npos, panel.Refresh().find("Document: none (proxy of last resort)"));
    // Gives the inspector its map back, so that the clearing up starts from the state that SetUp
    // made.
    OktApplicationDelegate::WindowDidBecomeMain(m_document);
}

}  // namespace
}  // namespace ThoughtLoomTest
