/*
 * Builds the bottom bar from GTK widgets and turns their signals into commands on the map. Return
 * in the find field runs a find command and a click on the button runs a filter command, both on
 * the document that the m_document callback gives at that moment. The constructor only makes the
 * widgets. AwakeFromNib must follow to create the listener, which then lives until Uninitialize or
 * the destructor.
 */
#include "OktBottomToolbarController.h"

#include "CktApplyFilterCommand.h"
#include "CktFindInTopicsCommand.h"
#include "CktMacBottomToolbarController.h"
#include "CString.h"
#include "InterfaceUtilities.h"
#include "OktFindPasteboard.h"

#include <CoreFoundation/CFString.h>

#include <gtk/gtk.h>

// GTK calls plain functions, so each handler gets the controller back through the data pointer
// given to g_signal_connect.
struct OktBottomToolbarController::Signals {
    static void FindActivated(GtkEntry*, gpointer data)
    {
        static_cast<OktBottomToolbarController*>(data)->DoFindNext(IsShiftKeyDown());
    }
    // The entry activates on a plain Return only: Shift+Return searches backwards here.
    static gboolean FindKeyPressed(GtkWidget*, GdkEventKey* event, gpointer data)
    {
        const bool enter = event->keyval == GDK_KEY_Return || event->keyval == GDK_KEY_KP_Enter ||
                           event->keyval == GDK_KEY_ISO_Enter;
        // FALSE passes the key on to the entry, whose own handling of a plain Return then emits
        // "activate" and so reaches FindActivated.
        if (!enter || (event->state & GDK_SHIFT_MASK) == 0)
            return FALSE;
        static_cast<OktBottomToolbarController*>(data)->DoFindNext(IsShiftKeyDown());
        return TRUE;
    }
    static void RemoveFilterClicked(GtkButton*, gpointer data)
    {
        static_cast<OktBottomToolbarController*>(data)->RemoveFilter();
    }
};

OktBottomToolbarController::OktBottomToolbarController(std::function<CktDocument*()> document)
    : m_document(std::move(document))
{
    m_bar = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    // A new widget has a floating reference. Sinking it makes it the controller's own, so the bar
    // outlives its removal from a container until the destructor gives the reference back.
    g_object_ref_sink(m_bar);
    m_findComboBox = gtk_combo_box_text_new_with_entry();
    GtkWidget* entry = gtk_bin_get_child(GTK_BIN(m_findComboBox));
    gtk_entry_set_placeholder_text(GTK_ENTRY(entry), CString::StringFromResource(CFSTR("IDS_BOTTOM_BAR_FIND")).GetUTF8().c_str());
    gtk_entry_set_width_chars(GTK_ENTRY(entry), 18);
    gtk_entry_set_icon_from_icon_name(GTK_ENTRY(entry), GTK_ENTRY_ICON_PRIMARY, "edit-find-symbolic");
    gtk_widget_set_name(entry, "find-field");
    g_signal_connect(entry, "activate", G_CALLBACK(&Signals::FindActivated), this);
    g_signal_connect(entry, "key-press-event", G_CALLBACK(&Signals::FindKeyPressed), this);
    m_RemoveFilterButton = gtk_button_new_with_label(CString::StringFromResource(CFSTR("IDS_BOTTOM_BAR_REMOVE_FILTER")).GetUTF8().c_str());
    // Stays disabled until AwakeFromNib has asked whether there is a filter to remove.
    gtk_widget_set_sensitive(m_RemoveFilterButton, FALSE);
    g_signal_connect(m_RemoveFilterButton, "clicked", G_CALLBACK(&Signals::RemoveFilterClicked), this);
    gtk_box_pack_start(GTK_BOX(m_bar), m_findComboBox, FALSE, FALSE, 4);
    gtk_box_pack_start(GTK_BOX(m_bar), m_RemoveFilterButton, FALSE, FALSE, 0);
    gtk_widget_show_all(m_bar);
}

// The listener goes first because it was given a pointer to this controller, whose button is about
// to be destroyed.
OktBottomToolbarController::~OktBottomToolbarController()
{
    Uninitialize();
    gtk_widget_destroy(m_bar);
    g_object_unref(m_bar);
}

// May be called again: the old listener is deleted first, so there is at most one. The listener
// keeps the document fetched here, even if the callback gives another one later. The button is set
// once by hand because the listener only hears of later changes.
void OktBottomToolbarController::AwakeFromNib()
{
    Uninitialize();
    CktDocument* document = m_document();
    m_pBottomToolbarController = new CktMacBottomToolbarController(this, document);
    SetRemoveFilterButtonEnabled(CktMacBottomToolbarController::CanRemoveFilter(document));
}

void OktBottomToolbarController::Uninitialize()
{
    delete m_pBottomToolbarController;
    m_pBottomToolbarController = nullptr;
}

void OktBottomToolbarController::SetRemoveFilterButtonEnabled(bool enabled)
{
    gtk_widget_set_sensitive(m_RemoveFilterButton, enabled);
}

bool OktBottomToolbarController::IsRemoveFilterButtonEnabled() const
{
    return gtk_widget_get_sensitive(m_RemoveFilterButton) != 0;
}

void OktBottomToolbarController::SetFindText(const std::string& text)
{
    gtk_entry_set_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(m_findComboBox))), text.c_str());
}

void OktBottomToolbarController::DoFindNext(bool backwards)
{
    GtkWidget* entry = gtk_bin_get_child(GTK_BIN(m_findComboBox));
    // Copied, because the entry owns its text and may change it while the command runs.
    const std::string text = gtk_entry_get_text(GTK_ENTRY(entry));
    CktDocument* document = m_document();
    if (document == nullptr)
        return;
    CktFindInTopicsCommand command(document);
    command.SetFindText(CString(text.c_str()));
    // An empty field leaves the shared find text as it was, though the command still runs.
    if (!text.empty())
        OktFindPasteboard::SetString(text);
    command.SetForward(!backwards);
    // The match is edited inline, which takes the keyboard: the field keeps it, with its caret,
    // so that the next Return finds on.
    const bool focused = gtk_widget_has_focus(entry) != 0;
    int start = 0;
    int end = 0;
    gtk_editable_get_selection_bounds(GTK_EDITABLE(entry), &start, &end);
    const int caret = gtk_editable_get_position(GTK_EDITABLE(entry));
    CktCommand::ProcessInDocument(&command);
    // Taking the focus back can make GTK select the whole text, so the selection read before the
    // command is put back afterwards.
    if (focused && !gtk_widget_has_focus(entry)) {
        gtk_widget_grab_focus(entry);
        // The second position becomes the caret, so the first must be the other end. With 2 to 5
        // selected and the caret at 2, the call is (5, 2), which keeps the direction of the
        // selection.
        if (start != end)
            gtk_editable_select_region(GTK_EDITABLE(entry), caret == start ? end : start, caret);
        else
            gtk_editable_set_position(GTK_EDITABLE(entry), caret);
    }
}

void OktBottomToolbarController::RemoveFilter()
{
    CktDocument* document = m_document();
    if (document == nullptr)
        return;
    CktApplyFilterCommand command(document, true);
    command.SetMode(CktApplyFilterCommand::kModeShowAll);
    // Asks the command itself and not the button, so a call from elsewhere does nothing when the
    // command can't run.
    if (command.CanExecute())
        CktCommand::ProcessInDocument(&command);
}
