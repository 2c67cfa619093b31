/*
 * Runs two modal dialogs for the attachment commands and carries their results in the controller.
 * UpdateData with saving false fills the warning's text and switch, DoModal shows the dialog and
 * keeps what the user chose, and UpdateData with saving true hands that on, so the calls need this
 * order. The warning's switch goes to the application options, the chosen files go into the dialog
 * data.
 */
#include "OktAttachmentDialogs.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktApplicationOptionsModifiedEvent.h"
#include "CktDialogData.h"
#include "CktOpenAttachmentCommand.h"
#include "OktInsertImageDialogController.h"

#include <AppKit/TlFileDialog.h>
#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

std::vector<std::string> (*OktAddAttachmentController::s_run)(GtkWindow*) = &OktAddAttachmentController::Run;

CktDialogController* OktAttachmentWarningController::Create()
{
    return new OktAttachmentWarningController();
}

void OktAttachmentWarningController::UpdateData(CktDialogData& data, bool saving)
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    if (!saving) {
        // The cast gives null for another kind of command, and the file line then stays empty.
        auto* open = dynamic_cast<CktOpenAttachmentCommand*>(data.m_pCommand);
        m_text = open != nullptr ? open->GetOpenTitle(true).GetUTF8() : std::string();
        // Without options the switch starts on, so the cautious choice is the default.
        m_warn = options == nullptr || options->GetShowAttachmentsWarning();
        return;
    }
    if (options == nullptr)
        return;
    // The flag is set before the event is published, so whoever receives the event finds the new
    // value in the options.
    options->SetFlag(kOptionFlagShowAttachmentsWarning, m_warn);
    CktApplicationOptionsModifiedEvent modified(options);
    CktApplication::GetApplication()->Publish(&modified);
}

int32_t OktAttachmentWarningController::DoModal()
{
    // Returns a std::string whose c_str() lives to the end of the full statement; GTK copies the
    // text within that time.
    const auto text = [](const char* key) { return CString::StringFromResource(CString(key).GetNativeString()).GetUTF8(); };
    GtkWidget* dialog = gtk_dialog_new_with_buttons(text("IDS_ATTACHMENT_WARNING_TITLE").c_str(), OktInsertImageDialogController::ParentWindow(),
                                                    GTK_DIALOG_MODAL, text("IDS_HYPERLINK_CANCEL").c_str(), GTK_RESPONSE_CANCEL,
                                                    text("IDS_HYPERLINK_OK").c_str(), GTK_RESPONSE_OK, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
    gtk_container_set_border_width(GTK_CONTAINER(box), 12);
    GtkWidget* file = gtk_label_new(m_text.c_str());
    gtk_widget_set_name(file, "openFileText");
    gtk_label_set_xalign(GTK_LABEL(file), 0.0f);
    GtkWidget* message = gtk_label_new(text("IDS_ATTACHMENT_WARNING_TEXT").c_str());
    gtk_label_set_line_wrap(GTK_LABEL(message), TRUE);
    gtk_label_set_max_width_chars(GTK_LABEL(message), 50);
    gtk_label_set_xalign(GTK_LABEL(message), 0.0f);
    GtkWidget* warn = gtk_check_button_new_with_label(text("IDS_ATTACHMENT_WARNING_SWITCH").c_str());
    gtk_widget_set_name(warn, "warnSwitch");
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(warn), m_warn);
    gtk_box_pack_start(GTK_BOX(box), file, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), message, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), warn, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), box);
    gtk_widget_show_all(dialog);
    const int response = gtk_dialog_run(GTK_DIALOG(dialog));
    // Read before the destroy, while the check button still exists. It is read for Cancel as well,
    // but reaches the options only through UpdateData with saving true.
    m_warn = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(warn));
    gtk_widget_destroy(dialog);
    // Closing the window gives a response other than OK and so counts as Cancel.
    return response == GTK_RESPONSE_OK ? kResultOk : kResultCancel;
}

CktDialogController* OktAddAttachmentController::Create()
{
    return new OktAddAttachmentController();
}

void OktAddAttachmentController::UpdateData(CktDialogData& data, bool saving)
{
    if (!saving)
        return;
    // Replaces the names already in the data, so the list ends up as exactly the chosen files.
    data.m_fileNames.clear();
    for (const std::string& file : m_files)
        data.m_fileNames.emplace_back(file.c_str());
}

int32_t OktAddAttachmentController::DoModal()
{
    // The call goes through the pointer, not straight to Run, so a replacement put there takes
    // effect.
    m_files = s_run(OktInsertImageDialogController::ParentWindow());
    // An empty list is the sign that nothing was chosen, so no separate result is needed.
    return m_files.empty() ? kResultCancel : kResultOk;
}

std::vector<std::string> OktAddAttachmentController::Run(GtkWindow* parent)
{
    const std::string title = CString::StringFromResource(CFSTR("IDS_COMMAND_NAME_INSERT_ATTACHMENT")).GetUTF8();
    return TlFileDialog::RunOpen(parent, title, {}, true);
}
