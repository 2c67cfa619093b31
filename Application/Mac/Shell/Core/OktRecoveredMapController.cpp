/*
 * Turns a list of recovery entries into rows of offered choices and shows them in a modal GTK
 * dialog. The rows hold the state: the dialog is built from them on first use, and a change in a
 * chooser is written back through SetAction, so the caller reads the outcome from RecoveredMaps
 * once DoModal returns 1. Row n belongs to entry n, and the window code finds its row by that same
 * number.
 */
#include "OktRecoveredMapController.h"

#include "CString.h"

#include <AppKit/TlModalDialog.h>
#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

#include <utility>

namespace OktRecoveredMapDetail {

std::string Text(CFStringRef key)
{
    return CString::StringFromResource(key).GetUTF8();
}

// The list position is looked up in the row's own choices, since it means different things per
// row: position 1 is kDoNothing for a map never saved, but kOpenOriginalAndRecovered for one with
// a file. GTK gives -1 when nothing is chosen, which is ignored.
void OnChosen(GtkComboBox* box, gpointer data)
{
    auto* controller = static_cast<OktRecoveredMapController*>(data);
    const auto row = static_cast<size_t>(GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(box), "row")));
    const gint index = gtk_combo_box_get_active(box);
    if (row < controller->RecoveredMaps().size() && index >= 0 &&
        static_cast<size_t>(index) < controller->RecoveredMaps()[row].actionChoices.size())
        controller->SetAction(row, controller->RecoveredMaps()[row].actionChoices[static_cast<size_t>(index)]);
}

}  // namespace OktRecoveredMapDetail

int (*OktRecoveredMapController::s_run)(OktRecoveredMapController*) = &OktRecoveredMapController::Run;

// Both lists of choices contain kOpenRecovered, the default action of a row, so a chooser has a
// valid choice to start with.
OktRecoveredMapController::OktRecoveredMapController(std::vector<OktRecoveryStore::Entry> entries) : m_entries(std::move(entries))
{
    for (const OktRecoveryStore::Entry& entry : m_entries) {
        Row row;
        row.title = entry.title;
        if (entry.originalPath.empty()) {
            row.details = "(Map not saved before)";
            row.actionChoices = {kOpenRecovered, kDoNothing};
        } else {
            row.details = entry.originalPath;
            row.actionChoices = {kOpenRecovered, kOpenOriginalAndRecovered, kOpenOriginalAndDeleteRecovered, kDoNothing};
        }
        m_rows.push_back(row);
    }
}

OktRecoveredMapController::~OktRecoveredMapController()
{
    // GTK owns a toplevel window until it is destroyed. The choosers go with it, and their
    // callbacks hold a bare pointer to this controller, so the window must not outlive it.
    if (m_window != nullptr)
        gtk_widget_destroy(m_window);
}

std::string OktRecoveredMapController::ActionTitle(Action action)
{
    switch (action) {
    case kOpenRecovered:
        return "Open recovered map";
    case kOpenOriginalAndRecovered:
        return "Open original and recovered";
    case kOpenOriginalAndDeleteRecovered:
        return "Open original and delete recovered";
    default:
        return "Do nothing";
    }
}

void OktRecoveredMapController::SetAction(size_t row, Action action)
{
    if (row >= m_rows.size())
        return;
    // An action the row does not offer leaves the earlier choice standing.
    for (Action offered : m_rows[row].actionChoices) {
        if (offered == action)
            m_rows[row].action = action;
    }
}

GtkWidget* OktRecoveredMapController::GetWindow()
{
    if (m_window == nullptr)
        MakeWindow();
    return m_window;
}

void OktRecoveredMapController::MakeWindow()
{
    using OktRecoveredMapDetail::Text;
    m_window = gtk_dialog_new();
    gtk_window_set_title(GTK_WINDOW(m_window), Text(CFSTR("IDS_RECOVERED_MAPS_TITLE")).c_str());
    gtk_window_set_modal(GTK_WINDOW(m_window), TRUE);
    GtkWidget* ok = gtk_dialog_add_button(GTK_DIALOG(m_window), Text(CFSTR("IDS_OK_BUTTON")).c_str(), GTK_RESPONSE_OK);
    gtk_dialog_set_default_response(GTK_DIALOG(m_window), GTK_RESPONSE_OK);
    GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(m_window));
    GtkWidget* info = gtk_label_new(Text(CFSTR("IDS_RECOVERED_MAPS_INFO")).c_str());
    gtk_label_set_line_wrap(GTK_LABEL(info), TRUE);
    gtk_label_set_max_width_chars(GTK_LABEL(info), 60);
    gtk_label_set_xalign(GTK_LABEL(info), 0.0f);
    gtk_widget_set_margin_start(info, 12);
    gtk_widget_set_margin_end(info, 12);
    gtk_widget_set_margin_top(info, 12);
    gtk_box_pack_start(GTK_BOX(content), info, FALSE, FALSE, 0);
    GtkWidget* grid = gtk_grid_new();
    gtk_grid_set_row_spacing(GTK_GRID(grid), 6);
    gtk_grid_set_column_spacing(GTK_GRID(grid), 12);
    gtk_container_set_border_width(GTK_CONTAINER(grid), 12);
    for (size_t index = 0; index < m_rows.size(); ++index) {
        const Row& row = m_rows[index];
        const int line = static_cast<int>(index);
        GtkWidget* title = gtk_label_new(nullptr);
        // The title is escaped because it goes into markup: a map called "A & B" would otherwise
        // fail to parse.
        gchar* bold = g_markup_printf_escaped("<b>%s</b>", row.title.c_str());
        gtk_label_set_markup(GTK_LABEL(title), bold);
        g_free(bold);
        gtk_label_set_xalign(GTK_LABEL(title), 0.0f);
        GtkWidget* details = gtk_label_new(row.details.c_str());
        gtk_label_set_xalign(GTK_LABEL(details), 0.0f);
        // Shortening in the middle keeps both the start of the path and the file name readable.
        gtk_label_set_ellipsize(GTK_LABEL(details), PANGO_ELLIPSIZE_MIDDLE);
        gtk_label_set_max_width_chars(GTK_LABEL(details), 40);
        gtk_widget_set_hexpand(details, TRUE);
        GtkWidget* chooser = gtk_combo_box_text_new();
        // The texts are added in the order of actionChoices; OnChosen relies on this to turn a
        // position back into an action.
        for (Action action : row.actionChoices)
            gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(chooser), ActionTitle(action).c_str());
        // The chooser starts at the row's present action, so a SetAction made before the window
        // exists is shown.
        for (size_t choice = 0; choice < row.actionChoices.size(); ++choice) {
            if (row.actionChoices[choice] == row.action)
                gtk_combo_box_set_active(GTK_COMBO_BOX(chooser), static_cast<gint>(choice));
        }
        // Row 0 is stored as a null pointer, which reads back as 0 as well. The signal is
        // connected after the first choice is set, so filling the chooser does not call OnChosen.
        g_object_set_data(G_OBJECT(chooser), "row", GSIZE_TO_POINTER(index));
        g_signal_connect(chooser, "changed", G_CALLBACK(OktRecoveredMapDetail::OnChosen), this);
        gtk_grid_attach(GTK_GRID(grid), title, 0, line, 1, 1);
        gtk_grid_attach(GTK_GRID(grid), details, 1, line, 1, 1);
        gtk_grid_attach(GTK_GRID(grid), chooser, 2, line, 1, 1);
        m_choosers.push_back(chooser);
    }
    gtk_box_pack_start(GTK_BOX(content), grid, TRUE, TRUE, 0);
    // Only the content is shown here, so GetWindow can build the dialog without popping it up.
    gtk_widget_show_all(content);
    // Return answers OK: the choosers are reached with Tab.
    gtk_widget_grab_focus(ok);
}

int OktRecoveredMapController::DoModal()
{
    return s_run(this);
}

// Hides the window instead of destroying it, so it can be run again with its choices kept. Escape
// or the close button gives a response other than OK and so 0.
int OktRecoveredMapController::Run(OktRecoveredMapController* controller)
{
    GtkWidget* window = controller->GetWindow();
    const int response = TlModalDialog::Run(GTK_DIALOG(window));
    gtk_widget_hide(window);
    return response == GTK_RESPONSE_OK ? 1 : 0;
}

void OktRecoveredMapController::OkButtonAction()
{
    // Ends a running dialog as a press of OK would; before the window is made there is nothing to
    // answer.
    if (m_window != nullptr)
        gtk_dialog_response(GTK_DIALOG(m_window), GTK_RESPONSE_OK);
}
