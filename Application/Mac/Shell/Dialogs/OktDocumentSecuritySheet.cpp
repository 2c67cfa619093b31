/*
 * Asks for a map's open password twice and sets it through a command. Each edit of either entry
 * runs TextChanged, which takes the error line from ErrorKey and the state of the OK button from
 * IsAcceptable; the two rules differ on purpose for half-filled fields. After OK, Run passes the
 * password to Apply, which processes the command and may store the password in the keychain. The
 * entries are wiped before the dialog is destroyed, whatever the answer.
 */
#include "OktDocumentSecuritySheet.h"

#include "CString.h"
#include "CktCommand.h"
#include "CktProtectDocumentCommand.h"
#include "OktDialogGrid.h"
#include "OktMapDocument.h"
#include "OktMapWindowController.h"
#include "PasswordDialog.h"

#include <AppKit/TlModalDialog.h>
#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

namespace OktDocumentSecuritySheetDetail {

std::string Text(CFStringRef key)
{
    return CString::StringFromResource(key).GetUTF8();
}

// The signal data of both entries. It lives on the stack of Run, which destroys the dialog before
// returning, so the handlers cannot outlive it.
struct Fields {
    GtkWidget* password;
    GtkWidget* verify;
    GtkWidget* error;
    GtkWidget* dialog;
};

// Connected to both entries, since a change in either can make or break the match.
void TextChanged(GtkEditable*, gpointer data)
{
    const auto* fields = static_cast<Fields*>(data);
    const std::string password = gtk_entry_get_text(GTK_ENTRY(fields->password));
    const std::string verify = gtk_entry_get_text(GTK_ENTRY(fields->verify));
    const std::string key = OktDocumentSecuritySheet::ErrorKey(password, verify);
    gtk_label_set_text(GTK_LABEL(fields->error), key.empty() ? "" : Text(CString(key.c_str()).GetNativeString()).c_str());
    gtk_dialog_set_response_sensitive(GTK_DIALOG(fields->dialog), GTK_RESPONSE_OK,
                                      OktDocumentSecuritySheet::IsAcceptable(password, verify));
}

GtkWidget* SecretEntry()
{
    GtkWidget* entry = gtk_entry_new();
    gtk_entry_set_visibility(GTK_ENTRY(entry), FALSE);
    gtk_entry_set_input_purpose(GTK_ENTRY(entry), GTK_INPUT_PURPOSE_PASSWORD);
    gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
    gtk_widget_set_hexpand(entry, TRUE);
    return entry;
}

// Overwrites the entry's text before the entry goes.
void Wipe(GtkWidget* entry)
{
    const std::string filler(static_cast<size_t>(gtk_entry_get_text_length(GTK_ENTRY(entry))), ' ');
    gtk_entry_set_text(GTK_ENTRY(entry), filler.c_str());
    gtk_entry_set_text(GTK_ENTRY(entry), "");
}

}  // namespace OktDocumentSecuritySheetDetail

std::string OktDocumentSecuritySheet::ErrorKey(const std::string& password, const std::string& verify)
{
    // Counts characters, not bytes: eight letters "é" take 16 bytes in UTF-8 but have length 8 and
    // pass.
    const glong length = g_utf8_strlen(password.c_str(), -1);
    // Fields emptied by typing show the length error, though OK then takes the password away.
    if (length < 8 || length > 40)
        return "IDS_PASSWORD_LENGTH_ERROR_MESSAGE";
    // An untouched second field is not yet called a mismatch. With "abcdefgh" and "" there is no
    // error line, while IsAcceptable still returns false and keeps OK disabled.
    if (verify.empty() || verify == password)
        return {};
    return "IDS_PASSWORD_MISMATCH_ERROR_MESSAGE";
}

bool OktDocumentSecuritySheet::IsAcceptable(const std::string& password, const std::string& verify)
{
    // Two empty fields are a valid answer, the one that takes the password away. An empty password
    // with a filled second field goes on to the length test and fails.
    if (password.empty() && verify.empty())
        return true;
    const glong length = g_utf8_strlen(password.c_str(), -1);
    return length >= 8 && length <= 40 && password == verify;
}

void OktDocumentSecuritySheet::Apply(OktMapDocument* document, const std::string& password, bool remember)
{
    CktProtectDocumentCommand command(document->GetInternalDocument());
    command.SetOpenPassword(CString(password.c_str()));
    // When the command cannot run, the keychain is left alone too, so it gets no password the
    // document did not take.
    if (!command.CanExecute())
        return;
    CktCommand::ProcessInDocument(&command);
    // The keychain entry is filed under the document's path, so a map without a file has nothing
    // to file it under. An empty password is not stored.
    if (remember && !password.empty() && !document->GetFilePath().empty())
        PasswordDialog::StorePasswordInKeychain(CString(document->GetFilePath().c_str()), CString(password.c_str()));
}

bool OktDocumentSecuritySheet::Run(OktMapDocument* document)
{
    using namespace OktDocumentSecuritySheetDetail;
    GtkWindow* parent = document->GetWindowController() != nullptr ? document->GetWindowController()->GetGtkWindow() : nullptr;
    GtkWidget* dialog = gtk_dialog_new_with_buttons(Text(CFSTR("IDS_SECURITY_TITLE")).c_str(), parent,
                                                    GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                                    Text(CFSTR("IDS_CANCEL_BUTTON")).c_str(), GTK_RESPONSE_CANCEL,
                                                    Text(CFSTR("IDS_OK_BUTTON")).c_str(), GTK_RESPONSE_OK, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    GtkWidget* grid = OktDialogGrid::New();
    GtkWidget* intro = gtk_label_new(Text(CFSTR("IDS_SECURITY_INFO")).c_str());
    gtk_label_set_line_wrap(GTK_LABEL(intro), TRUE);
    gtk_label_set_max_width_chars(GTK_LABEL(intro), 50);
    gtk_label_set_xalign(GTK_LABEL(intro), 0.0f);
    gtk_grid_attach(GTK_GRID(grid), intro, 0, 0, 2, 1);
    // The order follows the members of Fields. All four must be in place before the signals are
    // connected, because TextChanged uses each of them.
    Fields fields{SecretEntry(), SecretEntry(), gtk_label_new(""), dialog};
    const std::pair<CFStringRef, GtkWidget*> rows[] = {{CFSTR("IDS_SECURITY_PASSWORD"), fields.password},
                                                       {CFSTR("IDS_SECURITY_VERIFY"), fields.verify}};
    // Row 0 holds the introduction, so the entries take rows 1 and 2, the error line row 3 and the
    // check box row 4.
    int row = 1;
    for (const auto& [key, entry] : rows) {
        OktDialogGrid::AddRow(grid, row++, Text(key), entry);
        g_signal_connect(entry, "changed", G_CALLBACK(TextChanged), &fields);
    }
    gtk_label_set_xalign(GTK_LABEL(fields.error), 0.0f);
    gtk_grid_attach(GTK_GRID(grid), fields.error, 1, row++, 1, 1);
    GtkWidget* remember = gtk_check_button_new_with_mnemonic(Text(CFSTR("IDS_SECURITY_REMEMBER")).c_str());
    if (document->GetFilePath().empty()) {
        gtk_widget_set_sensitive(remember, FALSE);
        gtk_widget_set_tooltip_text(remember, Text(CFSTR("IDS_SECURITY_REMEMBER_OPEN_DISABLED_TOOLTIP")).c_str());
    }
    gtk_grid_attach(GTK_GRID(grid), remember, 1, row, 1, 1);
    gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), grid);
    gtk_widget_show_all(dialog);

    // No "changed" signal has come yet, so the sheet opens with OK enabled and no error, in line
    // with two empty fields being acceptable.
    const bool accepted = TlModalDialog::Run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
    if (accepted) {
        const std::string password = gtk_entry_get_text(GTK_ENTRY(fields.password));
        // The sensitivity test keeps the choice off for a map without a file, where the check box
        // is disabled.
        Apply(document, password, gtk_widget_get_sensitive(remember) && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(remember)));
    }
    // Changing the text emits "changed" and runs TextChanged again, so the wiping has to come
    // while the dialog and its labels still exist.
    Wipe(fields.password);
    Wipe(fields.verify);
    gtk_widget_destroy(dialog);
    return accepted;
}
