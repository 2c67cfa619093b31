/*
 * Runs the find and replace panel: one window, built on first use and then hidden and shown again,
 * over one query kept in the preferences. A button press moves the field's text into the history
 * and the find pasteboard, reads the widgets into m_query and runs a command on the current map.
 * Single finds and replacements take their text from the pasteboard, so RunFindAction also works
 * before the window exists, while replacing all uses m_query directly. The widget-reading methods,
 * such as SetQueryFromDialog and AdjustButtons, need Build to have run. Settings are saved when
 * the window loses focus and when the options are toggled.
 */
#include "OktFindAndReplaceController.h"

#include "CktApplication.h"
#include "CktCommand.h"
#include "CktDocument.h"
#include "CktFindCommand.h"
#include "CktFindCommandHandler.h"
#include "CktNotesManager.h"
#include "CktReplaceAllCommand.h"
#include "CktReplaceCommand.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "OktApplicationDelegate.h"
#include "OktDocumentController.h"
#include "OktFindPasteboard.h"
#include "OktMapDocument.h"
#include "SECRegistry.h"

#include <AppKit/TlThemeFades.h>
#include <AppKit/TlWindow.h>
#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

#include <algorithm>

namespace {

// The preferences are flat: the panel's value names carry its key path.
CString FindPanelValueName(const char* name)
{
    // For "x" the full name is "Find and Replace/Settings/x". LoadQuery and SaveQuery have to use
    // the same short names, or a setting is not found again.
    return CString((std::string("Find and Replace/Settings/") + name).c_str());
}

bool FindPanelIsOn(GtkWidget* box)
{
    return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(box)) != FALSE;
}

std::string FindPanelText(GtkWidget* field)
{
    // Takes either kind of field: the find field is a combo box, a GtkBin whose child is the
    // entry, while the replacement field is the entry itself. The text is copied, because GTK's
    // pointer belongs to the entry and does not survive an edit.
    GtkWidget* entry = GTK_IS_BIN(field) ? gtk_bin_get_child(GTK_BIN(field)) : field;
    return gtk_entry_get_text(GTK_ENTRY(entry));
}

// The map of the active window, else of the map window used last while it is open.
CktDocument* g_findPanelLastDocument = nullptr;

CktDocument* FindPanelActiveDocument()
{
    CktApplication* application = CktApplication::GetApplication();
    if (application != nullptr && application->GetActiveDocument() != nullptr) {
        g_findPanelLastDocument = application->GetActiveDocument();
        return g_findPanelLastDocument;
    }
    OktApplicationDelegate* delegate = OktApplicationDelegate::Get();
    if (delegate == nullptr || delegate->GetDocumentController() == nullptr)
        return nullptr;
    for (const auto& document : delegate->GetDocumentController()->GetDocuments()) {
        // The remembered pointer may belong to a map closed since, so it is only compared with the
        // open documents and not used until one matches. The null test keeps a document without an
        // internal one from matching when nothing is remembered.
        if (document->GetInternalDocument() == g_findPanelLastDocument && g_findPanelLastDocument != nullptr)
            return g_findPanelLastDocument;
    }
    // Forgotten once its map is gone, so that a later map at the same address is not taken for it.
    g_findPanelLastDocument = nullptr;
    return nullptr;
}

}  // namespace

OktFindAndReplaceController::OktFindAndReplaceController()
{
    LoadQuery(m_query, m_placement);
}

OktFindAndReplaceController& OktFindAndReplaceController::GetSingleton()
{
    // Allocated once and not deleted, so the signal handlers that hold this pointer stay valid and
    // no destructor runs at exit.
    static OktFindAndReplaceController* controller = new OktFindAndReplaceController();
    return *controller;
}

CktFindAndReplaceQuery OktFindAndReplaceController::Query()
{
    // Returned by value: RunFindAction changes its own copy and leaves the panel's query alone.
    return GetSingleton().m_query;
}

void OktFindAndReplaceController::LoadQuery(CktFindAndReplaceQuery& query, Placement& placement)
{
    SECRegistry registry;
    uint32_t value = 0;
    // A value missing from the preferences leaves the query's setting as it came in; this holds
    // for each of the settings read here.
    if (registry.GetValue(FindPanelValueName("Find Within").GetUTF16Ptr(), value))
        query.SetScope(static_cast<int32_t>(value));
    if (registry.GetValue(FindPanelValueName("Find Include").GetUTF16Ptr(), value))
        query.SetVisibleTopicsOnly(static_cast<int32_t>(value));
    if (registry.GetValue(FindPanelValueName("Find Flags").GetUTF16Ptr(), value))
        query.SetFlags(value);
    if (registry.GetValue(FindPanelValueName("Find In Mask").GetUTF16Ptr(), value))
        query.SetSearchInMask(value);
    uint32_t storedX = 0;
    uint32_t storedY = 0;
    // Both coordinates are needed. With only one stored the position counts as unknown, and Build
    // leaves the placing of the window to the system.
    placement.positioned = registry.GetValue(FindPanelValueName("x").GetUTF16Ptr(), storedX)
                           && registry.GetValue(FindPanelValueName("y").GetUTF16Ptr(), storedY);
    if (placement.positioned) {
        // Kept as the bits of a signed number: a window left of or above the first screen
        // comes back where it was.
        placement.x = static_cast<int32_t>(storedX);
        // A coordinate of -200, for example, is stored as 4294967096, and the cast turns that back
        // into -200.
        placement.y = static_cast<int32_t>(storedY);
    }
    // Read into a bool because SaveQuery writes this one as a bool, unlike the numbers above.
    bool shown = true;
    if (registry.GetValue(FindPanelValueName("More Option").GetUTF16Ptr(), shown))
        placement.optionsShown = shown;
    // A mask of zero would search nowhere. It can be stored, when all the search boxes are off, so
    // at least the topic text is searched after loading.
    if (query.GetSearchInMask() == 0)
        query.SetSearchInMask(CktFindAndReplaceQuery::kSearchTopicText);
}

void OktFindAndReplaceController::SaveQuery(const CktFindAndReplaceQuery& query, const Placement& placement)
{
    SECRegistry registry;
    // The window's top edge: the same whether the options are shown or not.
    registry.SetValue(FindPanelValueName("x").GetUTF16Ptr(), static_cast<uint32_t>(static_cast<int32_t>(placement.x)));
    // Cast to a signed number first, so that a negative coordinate keeps its bits for LoadQuery to
    // restore.
    registry.SetValue(FindPanelValueName("y").GetUTF16Ptr(), static_cast<uint32_t>(static_cast<int32_t>(placement.y)));
    registry.SetValue(FindPanelValueName("More Option").GetUTF16Ptr(), placement.optionsShown);
    registry.SetValue(FindPanelValueName("Find Within").GetUTF16Ptr(), static_cast<uint32_t>(query.GetScope()));
    registry.SetValue(FindPanelValueName("Find Include").GetUTF16Ptr(), static_cast<uint32_t>(query.GetVisibleTopicsOnly()));
    registry.SetValue(FindPanelValueName("Find Flags").GetUTF16Ptr(), query.GetFlags());
    registry.SetValue(FindPanelValueName("Find In Mask").GetUTF16Ptr(), query.GetSearchInMask());
}

void OktFindAndReplaceController::AddToHistory(std::vector<std::string>& history, const std::string& text)
{
    if (text.empty())
        return;
    // Removing the text first keeps each entry unique and moves a repeated one to the front: with
    // a, b, c in the list, adding b gives b, a, c. The text must not be a reference into the list
    // itself, since it is still read after elements have moved.
    history.erase(std::remove(history.begin(), history.end(), text), history.end());
    history.insert(history.begin(), text);
    // The newest entry is at the front, so cutting the end drops the oldest.
    if (history.size() > kHistorySize)
        history.resize(kHistorySize);
}

bool OktFindAndReplaceController::RunFindAction(CktDocument* document, bool forward, bool replace)
{
    if (document == nullptr)
        return false;
    // Answers true when the command found a topic. Options come from the panel's query, but the
    // text comes from the find pasteboard, so callers that want another text put it there first,
    // as ButtonClicked does.
    CktFindAndReplaceQuery query = Query();
    query.SetFindText(CString(OktFindPasteboard::GetString().c_str()));
    // Before the window is built there is no replacement field to read, and the replacement
    // already in the query is used.
    if (replace)
        query.SetReplacement(GetSingleton().m_replaceText != nullptr ? CString(FindPanelText(GetSingleton().m_replaceText).c_str())
                                                                     : query.GetReplacement());
    query.SetForward(forward);
    // The search reads the stored notes: edits in the notes pane are written first.
    if (CktNotesManager* notes = CktNotesManager::GetInstance())
        notes->SaveNotes();
    // Both commands are made and the reference picks one. Holding a replacement through its base
    // type lets the steps below serve both.
    CktReplaceCommand replaceCommand(document);
    CktFindCommand findCommand(document);
    CktFindCommand& command = replace ? replaceCommand : findCommand;
    command.SetQuery(query);
    // The qualified name calls the find command's own test even for a replacement, so both kinds
    // start on the same condition.
    if (command.CktFindCommand::CanExecute())
        CktCommand::ProcessInDocument(&command);
    // The found topic alone decides the result. A command that was not run and one that found
    // nothing end the same way, with a beep and a reset find state.
    if (command.GetFoundTopic() != nullptr)
        return true;
    // There is no default display when GDK has not opened one, and then the failure stays silent.
    if (GdkDisplay* display = gdk_display_get_default())
        gdk_display_beep(display);
    CktFindCommand::ResetFindState(document);
    return false;
}

void OktFindAndReplaceController::UseSelectionForFind(CktDocument* document)
{
    CktFindCommandHandler handler(document);
    CktTopic* topic = handler.GetPrimaryTopic();
    // Without a primary topic, or with one that has no text, the shared find text stays as it was.
    if (topic == nullptr)
        return;
    const std::string text = topic->GetTextProperty()->GetPlainText().GetUTF8();
    if (text.empty())
        return;
    OktFindPasteboard::SetString(text);
    OktFindAndReplaceController& panel = GetSingleton();
    // A window not built yet needs nothing here, since Show copies the pasteboard into the field.
    // In a built one, setting the text also updates the buttons through the "changed" signal.
    if (panel.m_findText != nullptr)
        gtk_entry_set_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(panel.m_findText))), text.c_str());
}

void OktFindAndReplaceController::SetQueryFromDialog()
{
    m_query.SetFindText(CString(FindPanelText(m_findText).c_str()));
    m_query.SetReplacement(CString(FindPanelText(m_replaceText).c_str()));
    m_query.SetFlags((FindPanelIsOn(m_checkCaseSensitive) ? CktFindAndReplaceQuery::kMatchCase : 0u)
                     | (FindPanelIsOn(m_checkWholeWords) ? CktFindAndReplaceQuery::kWholeWords : 0u));
    // Collected from zero, so a box that is off leaves its bit clear whatever the query held
    // before. With all boxes off the mask is zero.
    uint32_t mask = 0;
    const std::pair<GtkWidget*, uint32_t> boxes[] = {
        {m_checkTopicText, CktFindAndReplaceQuery::kSearchTopicText}, {m_checkHyperlinks, CktFindAndReplaceQuery::kSearchHyperlink},
        {m_checkNotes, CktFindAndReplaceQuery::kSearchNotes},         {m_checkResources, CktFindAndReplaceQuery::kSearchResources},
        {m_checkTextMarkers, CktFindAndReplaceQuery::kSearchTextMarkers}, {m_checkComments, CktFindAndReplaceQuery::kSearchComments}};
    for (const auto& [box, bit] : boxes) {
        if (FindPanelIsOn(box))
            mask |= bit;
    }
    m_query.SetSearchInMask(mask);
    // The combo box answers -1 when nothing is chosen, 0 for the whole map and 1 for the branch,
    // so an unset box also means the whole map.
    m_query.SetScope(gtk_combo_box_get_active(GTK_COMBO_BOX(m_findWithin)) > 0 ? CktFindAndReplaceQuery::kScopeBranch
                                                                                : CktFindAndReplaceQuery::kScopeMap);
    m_query.SetVisibleTopicsOnly(FindPanelIsOn(m_checkVisibleTopicsOnly) ? 1 : 0);
}

void OktFindAndReplaceController::SetDialogFromQuery()
{
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_checkCaseSensitive), m_query.IsMatchCase());
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_checkWholeWords), m_query.IsWholeWords());
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_checkTopicText), m_query.IsSearchingTopicText());
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_checkHyperlinks), m_query.IsSearchingHyperlink());
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_checkNotes), m_query.IsSearchingNotes());
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_checkResources), m_query.IsSearchingResources());
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_checkTextMarkers), m_query.IsSearchingTextMarkers());
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_checkComments), m_query.IsSearchingComments());
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_checkVisibleTopicsOnly), m_query.GetVisibleTopicsOnly() != 0);
    gtk_combo_box_set_active(GTK_COMBO_BOX(m_findWithin), m_query.GetScope() == CktFindAndReplaceQuery::kScopeBranch ? 1 : 0);
}

void OktFindAndReplaceController::AdjustButtons()
{
    // Finding needs a text. Replacing also needs the text markers box off, while an empty
    // replacement is allowed and so does not disable the buttons.
    const bool hasText = !FindPanelText(m_findText).empty();
    gtk_widget_set_sensitive(m_nextButton, hasText);
    gtk_widget_set_sensitive(m_previousButton, hasText);
    const bool replace = hasText && !FindPanelIsOn(m_checkTextMarkers);
    for (GtkWidget* button : {m_replaceAllButton, m_replaceButton, m_replaceAndFindButton})
        gtk_widget_set_sensitive(button, replace);
}

void OktFindAndReplaceController::ReplacementChanged()
{
    const bool empty = FindPanelText(m_replaceText).empty();
    // Only the step between empty and not empty matters. Without this return the second typed
    // character would store the box as off, and its earlier state would be lost. With the box on,
    // typing "ab" stores on once, and clearing the field turns it on again.
    if (empty == m_replaceTextIsEmpty)
        return;
    m_replaceTextIsEmpty = empty;
    // Text markers cannot be replaced: the box is off while a replacement is typed.
    if (!empty) {
        // Read before the next line turns the box off, because it is what the other branch
        // restores.
        m_textMarkersValue = FindPanelIsOn(m_checkTextMarkers);
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_checkTextMarkers), FALSE);
        gtk_widget_set_sensitive(m_checkTextMarkers, FALSE);
    } else {
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_checkTextMarkers), m_textMarkersValue);
        gtk_widget_set_sensitive(m_checkTextMarkers, TRUE);
    }
    AdjustButtons();
}

void OktFindAndReplaceController::ButtonClicked(int tag)
{
    // Copied before the list is rebuilt and set again afterwards, so the field keeps the searched
    // text whatever the rebuilding does to the entry.
    const std::string text = FindPanelText(m_findText);
    AddToHistory(m_history, text);
    gtk_combo_box_text_remove_all(GTK_COMBO_BOX_TEXT(m_findText));
    for (const std::string& entry : m_history)
        gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(m_findText), entry.c_str());
    gtk_entry_set_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(m_findText))), text.c_str());
    // An empty field does not wipe the text other windows share.
    if (!text.empty())
        OktFindPasteboard::SetString(text);
    // Done before the map is looked up, so the query follows the widgets even when there is no map
    // to search.
    SetQueryFromDialog();
    CktDocument* document = FindPanelActiveDocument();
    if (document == nullptr)
        return;
    switch (tag) {
    case kReplaceAll: {
        // This branch does not pass through RunFindAction, so it has to write the edited notes
        // itself before the command reads them.
        if (CktNotesManager* notes = CktNotesManager::GetInstance())
            notes->SaveNotes();
        CktReplaceAllCommand command(document);
        // The text comes from the field by way of m_query here, not from the pasteboard.
        command.SetQuery(m_query);
        if (command.CanExecute())
            CktCommand::ProcessInDocument(&command);
        break;
    }
    case kReplaceAndFind:
        RunFindAction(document, true, true);
        break;
    case kFindNext:
        RunFindAction(document, true, false);
        break;
    case kFindPrevious:
        RunFindAction(document, false, false);
        break;
    default:
        break;
    }
}

void OktFindAndReplaceController::SaveToPreferences()
{
    SetQueryFromDialog();
    // A hidden window has no dependable position, so the one read while it was last visible is
    // kept and saved again.
    if (m_window != nullptr && gtk_widget_get_visible(m_window))
        gtk_window_get_position(GTK_WINDOW(m_window), &m_placement.x, &m_placement.y);
    SaveQuery(m_query, m_placement);
}

void OktFindAndReplaceController::ShowOptions(bool shown)
{
    // Stored before the button is set. The button's handler toggles only when button and stored
    // state differ, so setting the button below does not lead back here.
    m_placement.optionsShown = shown;
    gtk_widget_set_visible(m_optionsBox, shown);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_toggleOptionsButton), shown);
    // Only the height follows the options; the window keeps its top left corner.
    int width = 0;
    int height = 0;
    gtk_window_get_size(GTK_WINDOW(m_window), &width, &height);
    // GTK raises a height of 1 to the least the contents need, so the window shrinks when the
    // options go and grows when they appear. The width is passed back unchanged.
    gtk_window_resize(GTK_WINDOW(m_window), width, 1);
}

void OktFindAndReplaceController::ToggleOptions()
{
    // Saved at once, so the choice does not depend on the window losing focus later.
    ShowOptions(!m_placement.optionsShown);
    SaveToPreferences();
}

void OktFindAndReplaceController::BecameActive()
{
    CktApplication* application = CktApplication::GetApplication();
    // Either source is enough: a map found as the current one, or the application counting at
    // least one open document.
    const bool anyMap = FindPanelActiveDocument() != nullptr || (application != nullptr && application->GetDocumentCount() > 0);
    if (!anyMap && m_window != nullptr)
        gtk_widget_hide(m_window);
    const std::string& shared = OktFindPasteboard::GetString();
    // Picks up a text put on the pasteboard elsewhere while this window was in the background. An
    // empty pasteboard leaves the field as it is.
    if (!shared.empty() && m_findText != nullptr)
        gtk_entry_set_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(m_findText))), shared.c_str());
}

void OktFindAndReplaceController::ConnectFieldsAndWindow()
{
    // The swapped form passes this object first, which lets each handler take it as its single
    // argument, and the plus sign turns the lambda into the plain function pointer G_CALLBACK
    // needs.
    g_signal_connect_swapped(gtk_bin_get_child(GTK_BIN(m_findText)), "changed",
                             G_CALLBACK(+[](OktFindAndReplaceController* self) { self->AdjustButtons(); }), this);
    // Enter in the find field acts like the next button, including the history and pasteboard
    // steps.
    g_signal_connect_swapped(gtk_bin_get_child(GTK_BIN(m_findText)), "activate",
                             G_CALLBACK(+[](OktFindAndReplaceController* self) { self->ButtonClicked(kFindNext); }), this);
    g_signal_connect_swapped(m_replaceText, "changed", G_CALLBACK(+[](OktFindAndReplaceController* self) { self->ReplacementChanged(); }),
                             this);
    // The text is shared as soon as the field is left, even if no search was started. FALSE lets
    // GTK go on with its own focus handling, as in the other focus handlers here.
    g_signal_connect_swapped(gtk_bin_get_child(GTK_BIN(m_findText)), "focus-out-event",
                             G_CALLBACK(+[](OktFindAndReplaceController* self) -> gboolean {
                                 const std::string text = FindPanelText(self->m_findText);
                                 if (!text.empty())
                                     OktFindPasteboard::SetString(text);
                                 return FALSE;
                             }),
                             this);
    g_signal_connect_swapped(m_window, "focus-in-event",
                             G_CALLBACK(+[](OktFindAndReplaceController* self) -> gboolean {
                                 self->BecameActive();
                                 return FALSE;
                             }),
                             this);
    // The usual moment of saving: the query, the position and the options state are written
    // whenever another window takes the focus.
    g_signal_connect_swapped(m_window, "focus-out-event",
                             G_CALLBACK(+[](OktFindAndReplaceController* self) -> gboolean {
                                 self->SaveToPreferences();
                                 return FALSE;
                             }),
                             this);
}

void OktFindAndReplaceController::Build()
{
    // Runs once, from Show. Handlers read widgets across the whole panel, so nothing may be
    // toggled until all of them have been made.
    m_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_set_name(m_window, "find-and-replace-panel");
    gtk_window_set_title(GTK_WINDOW(m_window), CString::StringFromResource(CFSTR("IDS_FIND_PANEL_TITLE")).GetUTF8().c_str());
    gtk_window_set_type_hint(GTK_WINDOW(m_window), GDK_WINDOW_TYPE_HINT_UTILITY);
    // Closing hides the window instead of destroying it, so the widget pointers kept here stay
    // valid and Show can present the same window again.
    g_signal_connect(m_window, "delete-event", G_CALLBACK(gtk_widget_hide_on_delete), nullptr);
    GtkWidget* grid = gtk_grid_new();
    gtk_grid_set_row_spacing(GTK_GRID(grid), 4);
    gtk_grid_set_column_spacing(GTK_GRID(grid), 6);
    gtk_container_set_border_width(GTK_CONTAINER(grid), 8);
    gtk_container_add(GTK_CONTAINER(m_window), grid);
    auto label = [](const char* key) {
        return gtk_label_new(CString::StringFromResource(CString(key).GetNativeString()).GetUTF8().c_str());
    };
    m_findText = gtk_combo_box_text_new_with_entry();
    GtkWidget* findEntry = gtk_bin_get_child(GTK_BIN(m_findText));
    gtk_widget_set_name(findEntry, "find-panel-text");
    // The field and its list button take their focused look at once: the theme fades it in over a
    // fifth of a second, redrawing the panel all the while it opens.
    TlTurnOffThemeFades(m_findText);
    m_replaceText = gtk_entry_new();
    gtk_widget_set_name(m_replaceText, "find-panel-replacement");
    gtk_grid_attach(GTK_GRID(grid), label("IDS_FIND_PANEL_FIND"), 0, 0, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), m_findText, 1, 0, 3, 1);
    GtkWidget* replaceLabel = gtk_label_new_with_mnemonic(CString::StringFromResource(CFSTR("IDS_FIND_PANEL_REPLACE_WITH")).GetUTF8().c_str());
    gtk_label_set_mnemonic_widget(GTK_LABEL(replaceLabel), m_replaceText);
    gtk_grid_attach(GTK_GRID(grid), replaceLabel, 0, 1, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), m_replaceText, 1, 1, 3, 1);
    // Captures grid by reference, so a box goes into whichever grid that variable names at the
    // time of the call. The boxes below are made after it has been switched to the options pane.
    auto check = [&](const char* key, int column, int row) {
        GtkWidget* box = gtk_check_button_new_with_label(CString::StringFromResource(CString(key).GetNativeString()).GetUTF8().c_str());
        gtk_grid_attach(GTK_GRID(grid), box, column, row, 1, 1);
        // A changed option brings the buttons and the query up to date and resets the find state
        // of the current map, since the earlier search ran under other conditions.
        g_signal_connect_swapped(box, "toggled", G_CALLBACK(+[](OktFindAndReplaceController* self) {
                                     self->AdjustButtons();
                                     self->SetQueryFromDialog();
                                     CktFindCommand::ResetFindState(FindPanelActiveDocument());
                                 }),
                                 this);
        return box;
    };
    m_toggleOptionsButton = gtk_toggle_button_new_with_mnemonic(CString::StringFromResource(CFSTR("IDS_FIND_PANEL_OPTIONS")).GetUTF8().c_str());
    gtk_widget_set_name(m_toggleOptionsButton, "find-panel-options");
    gtk_grid_attach(GTK_GRID(grid), m_toggleOptionsButton, 0, 2, 1, 1);
    // A click changes the button first, so it differs from the stored state and the options are
    // toggled. When ShowOptions sets the button, the two already agree and nothing happens.
    g_signal_connect_swapped(m_toggleOptionsButton, "clicked", G_CALLBACK(+[](OktFindAndReplaceController* self) {
                                 if (FindPanelIsOn(self->m_toggleOptionsButton) != self->m_placement.optionsShown)
                                     self->ToggleOptions();
                             }),
                             this);
    // The options pane: what is searched, how, and where.
    GtkWidget* outer = grid;
    // From here the check lambda fills the inner grid; outer keeps the panel's own grid until it
    // is put back below.
    grid = gtk_grid_new();
    m_optionsBox = grid;
    gtk_widget_set_name(m_optionsBox, "find-panel-options-pane");
    gtk_grid_set_row_spacing(GTK_GRID(grid), 4);
    gtk_grid_set_column_spacing(GTK_GRID(grid), 6);
    // Spans columns 1 to 3 and rows 2 to 5, beside the options button and above the row of action
    // buttons in row 6.
    gtk_grid_attach(GTK_GRID(outer), m_optionsBox, 1, 2, 3, 4);
    m_checkTopicText = check("IDS_FIND_PANEL_TOPIC_TEXT", 1, 2);
    m_checkNotes = check("IDS_FIND_PANEL_NOTES", 2, 2);
    m_checkHyperlinks = check("IDS_FIND_PANEL_HYPERLINKS", 3, 2);
    m_checkResources = check("IDS_FIND_PANEL_RESOURCES", 1, 3);
    m_checkTextMarkers = check("IDS_FIND_PANEL_TEXT_MARKERS", 2, 3);
    m_checkComments = check("IDS_FIND_PANEL_COMMENTS", 3, 3);
    m_checkCaseSensitive = check("IDS_FIND_PANEL_MATCH_CASE", 1, 4);
    m_checkWholeWords = check("IDS_FIND_PANEL_WHOLE_WORDS", 2, 4);
    m_checkVisibleTopicsOnly = check("IDS_FIND_PANEL_VISIBLE_ONLY", 3, 4);
    m_findWithin = gtk_combo_box_text_new();
    // The order of the two entries is their meaning: SetQueryFromDialog and SetDialogFromQuery
    // take index 0 for the whole map and 1 for the branch.
    gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(m_findWithin),
                                   CString::StringFromResource(CFSTR("IDS_FIND_PANEL_WHOLE_MAP")).GetUTF8().c_str());
    gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(m_findWithin),
                                   CString::StringFromResource(CFSTR("IDS_FIND_PANEL_BRANCH")).GetUTF8().c_str());
    gtk_grid_attach(GTK_GRID(grid), label("IDS_FIND_PANEL_WITHIN"), 0, 5, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), m_findWithin, 1, 5, 1, 1);
    g_signal_connect_swapped(m_findWithin, "changed", G_CALLBACK(+[](OktFindAndReplaceController* self) {
                                 self->SetQueryFromDialog();
                                 CktFindCommand::ResetFindState(FindPanelActiveDocument());
                             }),
                             this);
    // The children are made visible first, then the pane is shut off from later
    // gtk_widget_show_all calls. Otherwise each Show would reveal options the user has hidden;
    // only ShowOptions decides about the pane.
    gtk_widget_show_all(m_optionsBox);
    gtk_widget_set_no_show_all(m_optionsBox, TRUE);
    // Back to the panel's grid, so the action buttons and the final show call do not end up in the
    // options pane.
    grid = outer;
    GtkWidget* buttons = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
    gtk_grid_attach(GTK_GRID(grid), buttons, 0, 6, 4, 1);
    auto button = [&](const char* key, const char* name, int tag) {
        GtkWidget* widget = gtk_button_new_with_mnemonic(CString::StringFromResource(CString(key).GetNativeString()).GetUTF8().c_str());
        gtk_widget_set_name(widget, name);
        // The number is packed into the pointer itself, so nothing is allocated or freed, and one
        // handler serves all the action buttons by reading it back from the sender.
        g_object_set_data(G_OBJECT(widget), "tag", GINT_TO_POINTER(tag));
        g_signal_connect(widget, "clicked", G_CALLBACK(+[](GtkWidget* sender, gpointer data) {
                             static_cast<OktFindAndReplaceController*>(data)->ButtonClicked(
                                 GPOINTER_TO_INT(g_object_get_data(G_OBJECT(sender), "tag")));
                         }),
                         this);
        gtk_box_pack_start(GTK_BOX(buttons), widget, FALSE, FALSE, 0);
        return widget;
    };
    m_replaceAllButton = button("IDS_FIND_PANEL_REPLACE_ALL", "find-panel-replace-all", kReplaceAll);
    m_replaceButton = button("IDS_FIND_PANEL_REPLACE", "find-panel-replace", kReplaceAndFind);
    m_replaceAndFindButton = button("IDS_FIND_PANEL_REPLACE_AND_FIND", "find-panel-replace-and-find", kReplaceAndFind);
    m_previousButton = button("IDS_FIND_PANEL_PREVIOUS", "find-panel-previous", kFindPrevious);
    m_nextButton = button("IDS_FIND_PANEL_NEXT", "find-panel-next", kFindNext);
    // Placed after the last widget is made, since these handlers use both text fields, the check
    // boxes and the buttons.
    ConnectFieldsAndWindow();
    SetDialogFromQuery();
    // Moved while still hidden, so the window first appears at its stored place.
    if (m_placement.positioned)
        gtk_window_move(GTK_WINDOW(m_window), m_placement.x, m_placement.y);
    // Shows the contents but not the window, which Show does later. The options pane is passed
    // over and gets its state from the next line.
    gtk_widget_show_all(grid);
    ShowOptions(m_placement.optionsShown);
}

void OktFindAndReplaceController::Show()
{
    // Called for its side effect: the active map is remembered before this window takes the focus,
    // so the buttons still have a map to work on.
    FindPanelActiveDocument();
    OktFindAndReplaceController& controller = GetSingleton();
    // Built on the first use only. Later calls reuse the window with the state its widgets had
    // when it was hidden.
    if (controller.m_window == nullptr)
        controller.Build();
    // The find pasteboard's text, as other windows left it.
    const std::string& shared = OktFindPasteboard::GetString();
    if (!shared.empty())
        gtk_entry_set_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(controller.m_findText))), shared.c_str());
    // Needed in its own right: when the pasteboard is empty or the text is unchanged no "changed"
    // signal comes, and the buttons of a new window would stay enabled over an empty field.
    controller.AdjustButtons();
    TlWindow::KeepWithinWorkArea(GTK_WINDOW(controller.m_window));
    gtk_widget_show_all(controller.m_window);
    gtk_window_present(GTK_WINDOW(controller.m_window));
    // Last, once the window is shown, so that typing goes straight into the find field.
    gtk_widget_grab_focus(gtk_bin_get_child(GTK_BIN(controller.m_findText)));
}
