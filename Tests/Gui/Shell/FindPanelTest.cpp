// The find and replace panel: its history of find texts, the options and place it keeps in the
// preferences, and how its controls follow the find text, the replacement and the options.
#include "CString.h"
#include "CktFindAndReplaceQuery.h"
#include "OktDocumentController.h"
#include "OktFindAndReplaceController.h"
#include "OktFindPasteboard.h"
#include "OktMapDocument.h"
#include "SECRegistry.h"
#include "ShellTestSupport.h"

#include <CoreFoundation/CFPreferences.h>
#include <CoreFoundation/CFString.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace FindPanelTests {

using ShellTest::Settle;
using ShellTest::WaitUntil;

CString FindPanelTestValue(const char* name)
{
    return CString((std::string("Find and Replace/Settings/") + name).c_str());
}

// Removes the stored value, so that it reads as missing.
void ForgetFindPanelValue(const char* name)
{
    CFStringRef key = CFStringCreateWithCString(FindPanelTestValue(name).GetUTF8().c_str(), kCFStringEncodingUTF8);
    CFPreferencesSetAppValue(key, nullptr, kCFPreferencesCurrentApplication);
    CFPreferencesAppSynchronize(kCFPreferencesCurrentApplication);
    CFRelease(key);
}

class FindPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"Find Within", "Find Include", "Find Flags", "Find In Mask", "x", "y", "More Option"})
            ForgetFindPanelValue(name);
    }

    static bool IsOn(GtkWidget* box) { return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(box)) != FALSE; }
    static bool IsEnabled(GtkWidget* widget) { return gtk_widget_get_sensitive(widget) != FALSE; }
    static void SetText(GtkWidget* field, const char* text)
    {
        GtkWidget* entry = GTK_IS_BIN(field) ? gtk_bin_get_child(GTK_BIN(field)) : field;
        gtk_entry_set_text(GTK_ENTRY(entry), text);
    }
};

TEST_F(FindPanelTest, TheHistoryKeepsTenTextsNewestFirst)
{
    std::vector<std::string> history;
    for (int index = 1; index <= 11; ++index)
        OktFindAndReplaceController::AddToHistory(history, "text " + std::to_string(index));
    ASSERT_EQ(10u, history.size()) << "the eleventh drops the oldest";
    EXPECT_EQ("text 11", history.front());
    EXPECT_EQ("text 2", history.back());

    OktFindAndReplaceController::AddToHistory(history, "text 5");
    EXPECT_EQ(10u, history.size());
    EXPECT_EQ("text 5", history.front()) << "a text used again moves to the top";
    EXPECT_EQ(1, std::count(history.begin(), history.end(), "text 5"));
    EXPECT_EQ("text 11", history[1]);

    OktFindAndReplaceController::AddToHistory(history, "");
    EXPECT_EQ("text 5", history.front()) << "an empty text is not kept";
}

TEST_F(FindPanelTest, PreferencesKeepTheQueryThePlaceAndTheOptions)
{
    // Nothing stored: the reset query, no place, the options shown.
    CktFindAndReplaceQuery query;
    OktFindAndReplaceController::Placement placement;
    OktFindAndReplaceController::LoadQuery(query, placement);
    EXPECT_EQ(CktFindAndReplaceQuery::kSearchTopicText, query.GetSearchInMask());
    EXPECT_EQ(0, query.GetScope());
    EXPECT_EQ(0u, query.GetFlags());
    EXPECT_FALSE(placement.positioned);
    EXPECT_TRUE(placement.optionsShown);

    // A stored search-in mask of 0 searches topic texts.
    SECRegistry registry;
    registry.SetValue(FindPanelTestValue("Find In Mask").GetUTF16Ptr(), 0u);
    OktFindAndReplaceController::LoadQuery(query, placement);
    EXPECT_EQ(CktFindAndReplaceQuery::kSearchTopicText, query.GetSearchInMask());

    // Every field comes back, and a panel left of and above the first screen stays there.
    CktFindAndReplaceQuery saved;
    saved.SetScope(CktFindAndReplaceQuery::kScopeBranch);
    saved.SetVisibleTopicsOnly(1);
    saved.SetFlags(CktFindAndReplaceQuery::kMatchCase | CktFindAndReplaceQuery::kWholeWords);
    saved.SetSearchInMask(CktFindAndReplaceQuery::kSearchNotes | CktFindAndReplaceQuery::kSearchComments);
    OktFindAndReplaceController::Placement place;
    place.x = -120;
    place.y = -40;
    place.optionsShown = false;
    OktFindAndReplaceController::SaveQuery(saved, place);
    CktFindAndReplaceQuery loaded;
    OktFindAndReplaceController::Placement back;
    OktFindAndReplaceController::LoadQuery(loaded, back);
    EXPECT_EQ(CktFindAndReplaceQuery::kScopeBranch, loaded.GetScope());
    EXPECT_EQ(1, loaded.GetVisibleTopicsOnly());
    EXPECT_EQ(saved.GetFlags(), loaded.GetFlags());
    EXPECT_EQ(saved.GetSearchInMask(), loaded.GetSearchInMask());
    EXPECT_TRUE(back.positioned);
    EXPECT_EQ(-120, back.x);
    EXPECT_EQ(-40, back.y);
    EXPECT_FALSE(back.optionsShown);

    // A place needs both x and y.
    ForgetFindPanelValue("y");
    OktFindAndReplaceController::Placement half;
    OktFindAndReplaceController::LoadQuery(loaded, half);
    EXPECT_FALSE(half.positioned);
}

TEST_F(FindPanelTest, ControlsFollowTheFindTextTheReplacementAndTheOptions)
{
    auto controller = std::make_unique<OktDocumentController>();
    ASSERT_NE(nullptr, ShellTest::OpenInWindow(*controller, "MapContent.tlap", "FindPanel"));
    OktFindAndReplaceController::Show();
    Settle();
    OktFindAndReplaceController& panel = OktFindAndReplaceController::GetSingleton();
    GtkWidget* window = panel.GetWindow();
    ASSERT_TRUE(gtk_widget_get_visible(window));
    const auto replaceButtons = [&] {
        return std::string(IsEnabled(panel.m_replaceAllButton) ? "e" : "-") + (IsEnabled(panel.m_replaceButton) ? "e" : "-")
               + (IsEnabled(panel.m_replaceAndFindButton) ? "e" : "-");
    };

    // Find needs a find text; replacing also needs the text-markers box off.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(panel.m_checkTextMarkers), FALSE);
    SetText(panel.m_replaceText, "");
    SetText(panel.m_findText, "");
    EXPECT_FALSE(IsEnabled(panel.m_nextButton));
    EXPECT_EQ("---", replaceButtons());
    SetText(panel.m_findText, "plan");
    EXPECT_TRUE(IsEnabled(panel.m_nextButton));
    EXPECT_EQ("eee", replaceButtons());
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(panel.m_checkTextMarkers), TRUE);
    EXPECT_EQ("---", replaceButtons());

    // Typing a replacement turns the text-markers box off and disables it; clearing it puts the
    // box back as it was.
    SetText(panel.m_replaceText, "P");
    EXPECT_FALSE(IsOn(panel.m_checkTextMarkers));
    EXPECT_FALSE(IsEnabled(panel.m_checkTextMarkers));
    EXPECT_EQ("eee", replaceButtons());
    SetText(panel.m_replaceText, "PL");
    EXPECT_FALSE(IsEnabled(panel.m_checkTextMarkers));
    SetText(panel.m_replaceText, "");
    EXPECT_TRUE(IsOn(panel.m_checkTextMarkers));
    EXPECT_TRUE(IsEnabled(panel.m_checkTextMarkers));
    EXPECT_EQ("---", replaceButtons());
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(panel.m_checkTextMarkers), FALSE);

    // The options read into the query.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(panel.m_checkNotes), TRUE);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(panel.m_checkCaseSensitive), TRUE);
    gtk_combo_box_set_active(GTK_COMBO_BOX(panel.m_findWithin), 1);
    panel.SetQueryFromDialog();
    const CktFindAndReplaceQuery query = OktFindAndReplaceController::Query();
    EXPECT_TRUE(query.IsSearchingNotes());
    EXPECT_TRUE(query.IsMatchCase());
    EXPECT_EQ(CktFindAndReplaceQuery::kScopeBranch, query.GetScope());
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(panel.m_checkCaseSensitive), FALSE);
    gtk_combo_box_set_active(GTK_COMBO_BOX(panel.m_findWithin), 0);

    // A find puts the text at the top of the history and on the find pasteboard.
    panel.ButtonClicked(OktFindAndReplaceController::kFindNext);
    ASSERT_FALSE(panel.GetHistory().empty());
    EXPECT_EQ("plan", panel.GetHistory().front());
    EXPECT_EQ("plan", OktFindPasteboard::GetString());

    // Hiding the options keeps the window's top edge; the stored place does not change.
    GtkWidget* pane = ShellTest::FindWidgetNamed(window, "find-panel-options-pane");
    ASSERT_NE(nullptr, pane);
    gtk_window_move(GTK_WINDOW(window), 40, 60);
    Settle();
    panel.SaveToPreferences();
    int x = 0;
    int shownY = 0;
    gtk_window_get_position(GTK_WINDOW(window), &x, &shownY);
    if (!panel.AreOptionsShown())
        panel.ToggleOptions();
    ASSERT_TRUE(panel.AreOptionsShown());
    panel.ToggleOptions();
    Settle();
    EXPECT_FALSE(gtk_widget_get_visible(pane));
    int hiddenY = 0;
    gtk_window_get_position(GTK_WINDOW(window), &x, &hiddenY);
    EXPECT_EQ(shownY, hiddenY);
    CktFindAndReplaceQuery stored;
    OktFindAndReplaceController::Placement place;
    OktFindAndReplaceController::LoadQuery(stored, place);
    EXPECT_FALSE(place.optionsShown);
    EXPECT_EQ(shownY, place.y);
    ShellTest::ScreenshotInto("TL_FIND_SCREENSHOTS", "FindPanelOptionsHidden");
    panel.ToggleOptions();
    Settle();
    EXPECT_TRUE(gtk_widget_get_visible(pane));
    OktFindAndReplaceController::LoadQuery(stored, place);
    EXPECT_TRUE(place.optionsShown);
    EXPECT_EQ(shownY, place.y);
    ShellTest::ScreenshotInto("TL_FIND_SCREENSHOTS", "FindPanelOptionsShown");

    // Becoming the active window with no map open hides the panel again.
    ShellTest::CloseWithoutSaving(controller);
    Settle();
    panel.BecameActive();
    EXPECT_FALSE(gtk_widget_get_visible(window));
}

}  // namespace FindPanelTests
