/*
 * Builds a message dialog from a style, two texts and a list of button labels, runs it modally,
 * destroys it and answers the index of the chosen label, or -1 when none was chosen.
 */
#include "AppKit/TlAlert.h"
#include "AppKit/TlModalDialog.h"

#include <gtk/gtk.h>

int TlAlert::Run(GtkWindow* parent, Style style, const std::string& message, const std::string& information,
                 const std::vector<std::string>& buttons)
{
    GtkMessageType type = GTK_MESSAGE_INFO;
    if (style == kWarning)
        type = GTK_MESSAGE_WARNING;
    else if (style == kError)
        type = GTK_MESSAGE_ERROR;
    else if (style == kQuestion)
        type = GTK_MESSAGE_QUESTION;
    // The text goes in as an argument to "%s", so a percent sign in it is shown as it is.
    GtkWidget* dialog = gtk_message_dialog_new(parent, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), type,
                                               GTK_BUTTONS_NONE, "%s", message.c_str());
    if (!information.empty())
        gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", information.c_str());
    // Response ids are the button indexes; GTK shows the first added at the far end, so the
    // buttons go in last first and the default stays where the eye ends.
    std::vector<int> shown;
    for (size_t i = 0; i < buttons.size(); ++i) {
        // An empty label gets no button but keeps its index: "Save", "", "Cancel" give the
        // responses 0 and 2.
        if (!buttons[i].empty())
            shown.push_back(static_cast<int>(i));
    }
    // Without a usable label, a lone OK button answers 0.
    if (shown.empty()) {
        gtk_dialog_add_button(GTK_DIALOG(dialog), "OK", 0);
        shown.push_back(0);
    } else {
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            gtk_dialog_add_button(GTK_DIALOG(dialog), buttons[static_cast<size_t>(*it)].c_str(), *it);
    }
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), shown.front());
    gtk_window_set_title(GTK_WINDOW(dialog), "ThoughtLoom");
    const int response = TlModalDialog::Run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    // GTK's own responses are negative, such as GTK_RESPONSE_DELETE_EVENT (-4) for a closed
    // dialog; all become -1.
    return response >= 0 ? response : -1;
}
