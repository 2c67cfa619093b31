// The show/hide panel over real map windows: its boxes show the main window's map, a box runs
// one undoable visibility step, the year of task information follows task information, and the
// panel follows undo and a closed map.
#include "CktApplication.h"
#include "CktCommand.h"
#include "CktDocument.h"
#include "CktVisibilityCommand.h"
#include "OktDocumentController.h"
#include "OktMapDocument.h"
#include "OktMapWindowController.h"
#include "OktShowHidePanelController.h"
#include "ShellTestSupport.h"

#include <AppKit/TlWindow.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ShowHidePanelTests {

using ShellTest::Settle;
using ShellTest::WaitUntil;

class ShowHidePanelTest : public ::testing::Test {
protected:
    void SetUp() override { m_controller = std::make_unique<OktDocumentController>(); }
    void TearDown() override
    {
        ShellTest::CloseWithoutSaving(m_controller);
        OktShowHidePanelController::MainDocumentChanged(nullptr);
        if (m_panel.IsShown())
            OktShowHidePanelController::ToggleShowHidePanel();
        Settle();
    }

    // "1" on, "0" off, lower case when disabled; tags 100 to 116 in order.
    std::string Boxes() const
    {
        std::string boxes;
        for (int tag = OktShowHidePanelController::kFirstTag; tag <= OktShowHidePanelController::kLastTag; ++tag) {
            GtkWidget* box = m_panel.ViewWithTag(tag);
            const bool on = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(box));
            boxes += gtk_widget_get_sensitive(box) ? (on ? "1" : "0") : (on ? "i" : "o");
        }
        return boxes;
    }
    void Click(int tag) { gtk_button_clicked(GTK_BUTTON(m_panel.ViewWithTag(tag))); }

    std::unique_ptr<OktDocumentController> m_controller;
    OktShowHidePanelController& m_panel = OktShowHidePanelController::SharedShowHidePanelController();
};

TEST_F(ShowHidePanelTest, TheBoxesShowTheMainMapAndHideItsContentAsOneStep)
{
    OktShowHidePanelController::MainDocumentChanged(nullptr);
    if (!m_panel.IsShown())
        OktShowHidePanelController::ToggleShowHidePanel();
    ASSERT_TRUE(m_panel.IsShown());
    EXPECT_EQ("ooooooooooooooooo", Boxes()) << "no map window";

    OktMapDocument* first = ShellTest::OpenInWindow(*m_controller, "MapContent.tlap", "ShowHideFirst");
    OktMapDocument* second = ShellTest::OpenInWindow(*m_controller, "MapContent.tlap", "ShowHideSecond");
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    // The windows' own activations have come and gone.
    Settle();
    CktDocument* a = first->GetInternalDocument();
    CktDocument* b = second->GetInternalDocument();
    CktVisibilityCommand hideRelationships(b);
    CktVisibilityCommand::SetRelationshipsHidden(&hideRelationships, true);
    CktCommand::ProcessInDocument(&hideRelationships);

    // Each map's own flags as its window becomes main.
    OktShowHidePanelController::MainDocumentChanged(a);
    const std::string shown = Boxes();
    EXPECT_EQ('1', shown[114 - 100]);
    OktShowHidePanelController::MainDocumentChanged(b);
    EXPECT_EQ('0', Boxes()[114 - 100]);

    // Clearing task information hides it in one undoable step and disables its year at once;
    // showing the panel anew keeps the year disabled while task information is hidden.
    OktShowHidePanelController::MainDocumentChanged(a);
    ASSERT_EQ('1', Boxes()[103 - 100]);
    Click(103);
    CktVisibilityCommand after(a);
    EXPECT_TRUE(CktVisibilityCommand::IsTaskInformationHidden(&after));
    EXPECT_EQ('0', Boxes()[103 - 100]);
    EXPECT_FALSE(gtk_widget_get_sensitive(m_panel.ViewWithTag(116)));
    OktShowHidePanelController::MainDocumentChanged(b);
    OktShowHidePanelController::MainDocumentChanged(a);
    EXPECT_FALSE(gtk_widget_get_sensitive(m_panel.ViewWithTag(116))) << "the year's box stays disabled";

    // Undo from the map window: the panel follows.
    Settle();
    ASSERT_TRUE(first->GetWindowController()->GetWindow()->ActivateAction("undo"));
    Settle();
    CktVisibilityCommand undone(a);
    EXPECT_FALSE(CktVisibilityCommand::IsTaskInformationHidden(&undone));
    EXPECT_EQ(shown, Boxes());

    // Every box reaches its own flag: cleared one after another, each hides exactly one.
    for (int tag = OktShowHidePanelController::kFirstTag; tag <= OktShowHidePanelController::kLastTag; ++tag) {
        if (Boxes()[tag - 100] == '1')
            Click(tag);
    }
    CktVisibilityCommand all(a);
    for (bool hidden : {CktVisibilityCommand::IsIconsHidden(&all), CktVisibilityCommand::IsTextLabelMarkersHidden(&all),
                        CktVisibilityCommand::IsImagesHidden(&all), CktVisibilityCommand::IsTaskInformationHidden(&all),
                        CktVisibilityCommand::IsNotesIconsHidden(&all), CktVisibilityCommand::IsHyperlinkIconsHidden(&all),
                        CktVisibilityCommand::IsTopicTagsHidden(&all), CktVisibilityCommand::IsAttachmentIconsHidden(&all),
                        CktVisibilityCommand::IsBookmarkIconsHidden(&all), CktVisibilityCommand::IsTopicCommentsHidden(&all),
                        CktVisibilityCommand::IsTextLabelGroupNameHidden(&all), CktVisibilityCommand::IsMapVersionNumberHidden(&all),
                        CktVisibilityCommand::IsTopicPinsHidden(&all), CktVisibilityCommand::IsCalloutFloatingTopicsHidden(&all),
                        CktVisibilityCommand::IsRelationshipsHidden(&all), CktVisibilityCommand::IsLabelFloatingTopicsHidden(&all)})
        EXPECT_TRUE(hidden);

    // A closed map leaves the panel empty.
    m_controller->CloseDocument(first, false);
    Settle();
    EXPECT_EQ("ooooooooooooooooo", Boxes());
}

}  // namespace ShowHidePanelTests
