/*
 * Builds one GTK dialog in the constructor, keeps it for the life of the object and destroys it
 * with the object. The caption and description live only in the widgets, so the getters read back
 * what the user would see. DoModal goes through the replaceable s_run pointer, and
 * ShowExceptionDialog does the whole round on a local object.
 */
#include "OktExceptionDialogController.h"

#include <AppKit/TlModalDialog.h>
#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

int (*OktExceptionDialogController::s_run)(OktExceptionDialogController*) = &OktExceptionDialogController::Run;

OktExceptionDialogController::OktExceptionDialogController()
{
    CString ok;
    ok.LoadString(CFSTR("IDS_OK_BUTTON"));
    // OK answers with response 1, which is also made the default response, so Enter can press it.
    m_window = gtk_dialog_new_with_buttons("", nullptr, GTK_DIALOG_MODAL, ok.GetUTF8().c_str(), 1, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(m_window), 1);
    gtk_window_set_resizable(GTK_WINDOW(m_window), FALSE);
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    gtk_container_set_border_width(GTK_CONTAINER(box), 12);
    gtk_box_pack_start(GTK_BOX(box), gtk_image_new_from_icon_name("dialog-error", GTK_ICON_SIZE_DIALOG), FALSE, FALSE, 0);
    m_description = gtk_label_new("");
    gtk_label_set_line_wrap(GTK_LABEL(m_description), TRUE);
    gtk_label_set_max_width_chars(GTK_LABEL(m_description), 60);
    // Selectable, so that the user can copy the error text.
    gtk_label_set_selectable(GTK_LABEL(m_description), TRUE);
    gtk_label_set_xalign(GTK_LABEL(m_description), 0.0f);
    gtk_box_pack_start(GTK_BOX(box), m_description, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(m_window))), box);
    gtk_widget_show_all(box);
}

OktExceptionDialogController::~OktExceptionDialogController()
{
    gtk_widget_destroy(m_window);
}

void OktExceptionDialogController::SetCaption(const CString& caption)
{
    gtk_window_set_title(GTK_WINDOW(m_window), caption.GetUTF8().c_str());
}

void OktExceptionDialogController::SetDescription(const CString& description)
{
    // Set as plain text, not markup: a description with "<" or "&" shows as it is.
    gtk_label_set_text(GTK_LABEL(m_description), description.GetUTF8().c_str());
}

std::string OktExceptionDialogController::GetCaption() const
{
    const char* title = gtk_window_get_title(GTK_WINDOW(m_window));
    // GTK may answer null for the title, and a std::string must not be built from null.
    return title != nullptr ? title : "";
}

std::string OktExceptionDialogController::GetDescription() const
{
    return gtk_label_get_text(GTK_LABEL(m_description));
}

int OktExceptionDialogController::DoModal()
{
    const int answer = s_run(this);
    // The window lives until the destructor, so it is taken off the screen here.
    gtk_widget_hide(m_window);
    return answer;
}

int OktExceptionDialogController::Run(OktExceptionDialogController* dialog)
{
    TlModalDialog::Run(GTK_DIALOG(dialog->m_window));
    // However the dialog was closed, the answer is 1.
    return 1;
}

void OktExceptionDialogController::ShowExceptionDialog(const CString& caption, const CString& description)
{
    OktExceptionDialogController dialog;
    dialog.SetCaption(caption);
    dialog.SetDescription(description);
    dialog.DoModal();
}
