/*
 * Asks for a password in a modal GTK dialog and asks again until the caller's accept callback
 * approves the text or the user leaves. The outputs password and remember are written only on
 * approval, and the return value tells whether that happened. The dialog is built, run in a loop
 * and destroyed within the one call.
 */
#include "AppKit/TlPasswordDialog.h"
#include "AppKit/TlModalDialog.h"

#include <gtk/gtk.h>

bool TlPasswordDialog::Run(GtkWindow* parent, const std::string& message, const std::string& rememberText,
                           const std::string& wrongText, const std::function<bool(const std::string&)>& accept,
                           std::string& password, bool& remember)
{
    GtkWidget* dialog = gtk_dialog_new_with_buttons("ThoughtLoom", parent, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                                    "_Cancel", GTK_RESPONSE_CANCEL, "_OK", GTK_RESPONSE_OK, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    GtkWidget* box = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
    gtk_container_set_border_width(GTK_CONTAINER(box), 12);
    gtk_box_set_spacing(GTK_BOX(box), 8);
    GtkWidget* label = gtk_label_new(message.c_str());
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_box_pack_start(GTK_BOX(box), label, FALSE, FALSE, 0);
    GtkWidget* entry = gtk_entry_new();
    gtk_entry_set_visibility(GTK_ENTRY(entry), FALSE);
    gtk_entry_set_input_purpose(GTK_ENTRY(entry), GTK_INPUT_PURPOSE_PASSWORD);
    // Return in the entry gives the dialog's default response, which is set to OK above.
    gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
    gtk_box_pack_start(GTK_BOX(box), entry, FALSE, FALSE, 0);
    GtkWidget* wrong = gtk_label_new(wrongText.c_str());
    gtk_box_pack_start(GTK_BOX(box), wrong, FALSE, FALSE, 0);
    GtkWidget* check = gtk_check_button_new_with_label(rememberText.c_str());
    gtk_box_pack_start(GTK_BOX(box), check, FALSE, FALSE, 0);
    gtk_widget_show_all(box);
    // Showing the whole box reveals this label too, so it is hidden again until a try is refused.
    gtk_widget_hide(wrong);
    bool accepted = false;
    // Any other response, such as Cancel or closing the window, ends the loop with accepted still
    // false.
    while (TlModalDialog::Run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK) {
        // The entry owns the returned text, so it is copied before the entry is cleared.
        const std::string typed = gtk_entry_get_text(GTK_ENTRY(entry));
        if (accept(typed)) {
            password = typed;
            remember = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(check)) != 0;
            accepted = true;
            break;
        }
        gtk_entry_set_text(GTK_ENTRY(entry), "");
        gtk_widget_show(wrong);
    }
    // The typed text does not outlive the dialog in the entry's buffer.
    gtk_entry_set_text(GTK_ENTRY(entry), "");
    gtk_widget_destroy(dialog);
    return accepted;
}
