// The advance-topic walks: main tree, floating trees, collapsing, the find walk's two phases
// and the selection the command leaves.
#include "CommandTestFixture.h"

#include "CString.h"
#include "CktAdvanceTopicCommand.h"
#include "CktAdvanceTopicFilter.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktCollapseCommand.h"
#include "CktDocument.h"
#include "CktDocumentTimeStamp.h"
#include "CktFindAndReplaceTopicsFilter.h"
#include "CktIntegralTopicsFilter.h"
#include "CktMacMapViewController.h"
#include "CktMap.h"
#include "CktMoveTopicCommand.h"
#include "CktNavigateMapCommand.h"
#include "CktRelationship.h"
#include "CktSelectionProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicIterator.h"
#include "CktTopicViewGroupProperty.h"
#include "CktView.h"
#include "CktViewCache.h"
#include "CktVisibilityProperty.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ThoughtLoomTest {

class CktAdvanceTopicCommandTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        m_central->GetTextProperty()->SetPlainText(CString(u"C"));
        m_a = Add(m_central, u"A");
        Add(m_a, u"A1");
        Add(m_a, u"A2");
        m_b = Add(m_central, u"B");
        Add(m_b, u"B1");
        m_f = m_central->AddFloatingTopic(nullptr);
        m_f->GetTextProperty()->SetPlainText(CString(u"F"));
        Add(m_f, u"F1");
        m_g = m_central->AddFloatingTopic(nullptr);
        m_g->GetTextProperty()->SetPlainText(CString(u"G"));
    }

    CktTopic* Named(const std::string& text)
    {
        for (CktTopic* topic : {m_central, m_a, m_b, m_f, m_g}) {
            if (Text(topic) == text)
                return topic;
            CktTopicCollection* children = topic->GetSubTopicsToRead();
            for (POSITION position = children->GetHeadPosition(); position != nullptr;) {
                CktTopic* child = children->GetNext(position);
                if (Text(child) == text)
                    return child;
            }
        }
        return nullptr;
    }

    // The texts of the topics the walk answers, step by step, until it answers null.
    std::string Walk(uint32_t mode, const char* start, bool forward, int steps, bool mayReturn = true)
    {
        CktAdvanceTopicCommand command(m_document.get(), forward);
        command.SetStartTopic(Named(start));
        command.SetCurrentTopic(Named(start));
        command.SetWalkMode(mode);
        command.SetMayReturnToStart(mayReturn);
        std::string texts;
        for (int step = 0; step < steps; ++step) {
            CktTopic* topic = command.Advance();
            texts += topic != nullptr ? Text(topic) : "-";
            texts += ' ';
        }
        return texts;
    }

    CktTopic* m_a = nullptr;
    CktTopic* m_b = nullptr;
    CktTopic* m_f = nullptr;
    CktTopic* m_g = nullptr;
};

TEST_F(CktAdvanceTopicCommandTest, WalksFollowTheirFiltersAndOrder)
{
    struct Case {
        uint32_t mode;
        const char* start;
        bool forward;
        int steps;
        bool mayReturn;
        const char* expected;
    };
    const Case cases[] = {
        // Main tree, cyclic both ways; floating trees are left out.
        {CktAdvanceTopicCommand::kTreeOfStart, "A2", true, 5, true, "B B1 C A A1 "},
        {CktAdvanceTopicCommand::kTreeOfStart, "C", false, 2, true, "B1 B "},
        // Inside a floating tree the walk stays in that tree.
        {CktAdvanceTopicCommand::kTreeOfStart, "F", true, 3, true, "F1 F F1 "},
        {CktAdvanceTopicCommand::kTreeOfStart, "G", true, 2, true, "G G "},
        {CktAdvanceTopicCommand::kIntegral, "B1", true, 2, true, "C A "},
        // Rows: leaf rows are skipped, main topics never.
        {CktAdvanceTopicCommand::kTopicRows, "C", true, 3, true, "A B C "},
        // The find walk: main tree, then the floating trees, then the main tree again.
        {CktAdvanceTopicCommand::kFind, "B", true, 5, true, "B1 F F1 G C "},
        {CktAdvanceTopicCommand::kFind, "C", false, 3, true, "G F1 F "},
        {CktAdvanceTopicCommand::kFind, "F", false, 2, true, "B1 B "},
        // A find walk that comes back to its start answers null.
        {CktAdvanceTopicCommand::kFind, "F1", true, 6, false, "G C A A1 A2 B "},
        {CktAdvanceTopicCommand::kFind, "G", true, 9, false, "C A A1 A2 B B1 F F1 - "},
        // Visible topics below the start, back to the start.
        {CktAdvanceTopicCommand::kVisible, "A", true, 3, true, "A1 A2 A "},
        {CktAdvanceTopicCommand::kVisible, "A", true, 3, false, "A1 A2 - "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Walk(c.mode, c.start, c.forward, c.steps, c.mayReturn)) << "mode " << c.mode << " from " << c.start;
}

TEST_F(CktAdvanceTopicCommandTest, CollapsedSubTopicsAreSkippedUnlessCollapsingIsIgnored)
{
    CktCollapseCommand collapse(m_document.get(), m_a);
    collapse.SetCollapsed(true);
    Run(&collapse);
    EXPECT_EQ("B B1 C A B ", Walk(CktAdvanceTopicCommand::kTreeOfStart, "A", true, 5));
    EXPECT_EQ("B B1 C A B ", Walk(CktAdvanceTopicCommand::kIntegral, "A", true, 5));
    EXPECT_EQ("A1 A2 B B1 C ", Walk(CktAdvanceTopicCommand::kIntegralIgnoringCollapsed, "A", true, 5));
}

TEST_F(CktAdvanceTopicCommandTest, AKeptWalkFollowsTopicsHiddenCollapsedAddedAndRemoved)
{
    // The view keeps the last walk; every change of the map's shown topics must reach the next.
    const uint32_t tree = CktAdvanceTopicCommand::kTreeOfStart;
    EXPECT_EQ("B B1 C A A1 ", Walk(tree, "A2", true, 5));
    EXPECT_EQ("B B1 C A A1 ", Walk(tree, "A2", true, 5)) << "the kept walk";
    // Selecting shows nothing else: the serial the walk is kept by stays.
    CktDocumentTimeStamp* stamp = m_document->GetTimeStamp();
    const uint64_t serial = stamp->GetVisibilitySerial();
    Select({m_a});
    Select({m_b, m_f});
    Select({});
    EXPECT_EQ(serial, stamp->GetVisibilitySerial());
    m_b->GetTopicViewGroupProperty(0, true)->GetVisibilityProperty()->m_hidden.SetValue(true);
    EXPECT_EQ("C A A1 A2 C ", Walk(tree, "A2", true, 5));
    m_b->GetTopicViewGroupProperty(0, true)->GetVisibilityProperty()->m_hidden.SetValue(false);
    Add(m_b, u"B2");
    EXPECT_EQ("B B1 B2 C A ", Walk(tree, "A2", true, 5));
    Named("A1")->Delete();
    EXPECT_EQ("A A2 B B1 B2 ", Walk(tree, "C", true, 5));
    CktCollapseCommand collapse(m_document.get(), m_b);
    collapse.SetCollapsed(true);
    Run(&collapse);
    EXPECT_EQ("A A2 B C A ", Walk(tree, "C", true, 5));
}

// A map with more branches, a boundary with its summary topic and a relationship with a callout:
// the kept Tab order is rebuilt only where a change reached, and must match an order built afresh.
class CktAdvanceTopicKeptBranchesTest : public CktAdvanceTopicCommandTest {
protected:
    void SetUp() override
    {
        CktAdvanceTopicCommandTest::SetUp();
        for (CktTopic* topic : {m_central, m_a, m_b})
            m_named[Text(topic)] = topic;
        for (const char* name : {"A1", "A2", "B1"})
            m_named[name] = Named(name);
        m_named["D"] = Add(m_central, u"D");
        m_named["D1"] = Add(m_named["D"], u"D1");
        m_named["D1a"] = Add(m_named["D1"], u"D1a");
        m_named["D1b"] = Add(m_named["D1"], u"D1b");
        m_named["D2"] = Add(m_named["D"], u"D2");
        m_named["D2a"] = Add(m_named["D2"], u"D2a");
        CktBoundary* boundary = m_named["A2"]->GetBoundaryProperty()->AddBoundary(nullptr);
        boundary->AddSummaryTopic(nullptr)->GetTextProperty()->SetPlainText(CString(u"S"));
        CktRelationship* relationship = m_document->GetMap()->AddRelationship(m_named["A1"], m_named["B1"], nullptr);
        relationship->AddFloatingTopic(nullptr)->GetTextProperty()->SetPlainText(CString(u"L"));
    }

    // The whole Tab order from the central topic, one way round.
    std::string Order(bool forward)
    {
        CktAdvanceTopicCommand command(m_document.get(), forward);
        command.SetStartTopic(m_central);
        command.SetCurrentTopic(m_central);
        command.SetMayReturnToStart(false);
        std::string texts;
        for (int step = 0; step < 100; ++step) {
            CktTopic* topic = command.Advance();
            if (topic == nullptr)
                break;
            texts += Text(topic) + ' ';
        }
        return texts;
    }

    // The order from the walk the view kept, then from one built afresh.
    void ExpectKeptOrderMatchesFresh(const char* change)
    {
        const std::string kept[2] = {Order(true), Order(false)};
        m_document->GetActiveView()->GetViewCache()->GetKeptTopicWalk() = CktViewCache::SktKeptTopicWalk();
        EXPECT_EQ(Order(true), kept[0]) << "forward after " << change;
        EXPECT_EQ(Order(false), kept[1]) << "backward after " << change;
    }

    void Collapse(const char* name, bool collapsed)
    {
        CktCollapseCommand collapse(m_document.get(), m_named[name]);
        collapse.SetCollapsed(collapsed);
        Run(&collapse);
    }

    std::map<std::string, CktTopic*> m_named;
};

TEST_F(CktAdvanceTopicKeptBranchesTest, ACollapseWalksAgainOnlyTheBranchItChanged)
{
    // The topics the next Tab from the central topic walks.
    const auto walkedByTab = [&] {
        const uint64_t before = CktTopicIterator::GetWalkedTopicCount();
        CktAdvanceTopicCommand command(m_document.get(), true);
        command.SetStartTopic(m_central);
        command.SetCurrentTopic(m_central);
        EXPECT_EQ(m_a, command.GetNextTopic());
        return CktTopicIterator::GetWalkedTopicCount() - before;
    };
    // The central topic and its eleven topics below.
    EXPECT_EQ(12u, walkedByTab());
    EXPECT_EQ(0u, walkedByTab()) << "the kept walk";
    // The central topic and D's branch as now shown: D D1 D2 D2a.
    Collapse("D1", true);
    EXPECT_EQ(5u, walkedByTab());
    Collapse("D1", false);
    EXPECT_EQ(7u, walkedByTab());
    // A change outside the branches (a floating topic of the central topic) walks all again.
    m_central->AddFloatingTopic(nullptr);
    EXPECT_EQ(12u, walkedByTab());
}

TEST_F(CktAdvanceTopicKeptBranchesTest, TheKeptOrderMatchesAFreshOneAfterEachChange)
{
    Order(true);
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"collapse", [&] { Collapse("D1", true); }},
        {"expand", [&] { Collapse("D1", false); }},
        {"collapse of a main topic", [&] { Collapse("A", true); }},
        {"expand of a main topic", [&] { Collapse("A", false); }},
        {"insert", [&] { m_named["B2"] = Add(m_b, u"B2"); }},
        {"insert of a main topic", [&] { m_named["E"] = Add(m_central, u"E"); }},
        {"delete", [&] { m_named["D2a"]->Delete(); }},
        {"delete of a main topic with a relationship's end", [&] { m_b->Delete(); }},
        {"move to another branch",
         [&] {
             CktMoveTopicCommand move(m_document.get(), m_named["A2"], m_named["D1"], false);
             move.SetMode(CktMoveTopicCommand::kModeLastSubTopic);
             Run(&move);
         }},
        {"hiding", [&] { m_named["D1a"]->GetTopicViewGroupProperty(0, true)->GetVisibilityProperty()->m_hidden.SetValue(true); }},
        {"collapse of the central topic", [&] { Collapse("C", true); }},
        {"expand of the central topic", [&] { Collapse("C", false); }},
    };
    for (const Step& step : steps) {
        step.change();
        ExpectKeptOrderMatchesFresh(step.name);
    }
}

TEST_F(CktAdvanceTopicCommandTest, ExecuteSelectsTheNextTopicOnlyAndTabWrapsAround)
{
    CktTopic* b1 = Named("B1");
    Select({m_a, b1});
    CktAdvanceTopicCommand command(m_document.get(), true);
    ASSERT_TRUE(command.CanExecute());
    EXPECT_FALSE(Run(&command));
    CktSelectionProperty* selection = m_document->GetActiveViewSelectionProperty();
    EXPECT_FALSE(selection->HasDataModelObject(m_a));
    EXPECT_FALSE(selection->HasDataModelObject(b1));
    EXPECT_EQ(m_central, selection->GetPrimaryDataModelObject());

    // Tab and Shift-Tab of the map view walk the same way.
    CktNavigateMapCommand back(m_document.get(), 0);
    back.m_direction = CktNavigateMapCommand::kPrevious;
    Run(&back);
    EXPECT_EQ(b1, selection->GetPrimaryDataModelObject());
    Select({m_f});
    CktNavigateMapCommand tab(m_document.get(), 0);
    tab.m_direction = CktNavigateMapCommand::kNext;
    Run(&tab);
    EXPECT_EQ("F1", Text(static_cast<CktTopic*>(selection->GetPrimaryDataModelObject())));

    Select({});
    CktAdvanceTopicCommand none(m_document.get(), true);
    EXPECT_FALSE(none.CanExecute());
}

}  // namespace ThoughtLoomTest
