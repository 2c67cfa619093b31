/*
 * Edits the author details of a map in a modal sheet. The three strings are the working copy:
 * SetDocument loads them from the document, ShowFields and ReadFields move them to and from the
 * entries, and Accept writes them back through a command. The Get and Set buttons exchange the
 * same strings with the user's identity in the options and leave the sheet open. Show owns the
 * widgets and lends them to the object for as long as the dialog lives.
 */
#include "OktAuthorDialog.h"

#include "CString.h"
#include "CktCommand.h"
#include "CktDocumentPropertyCommand.h"
#include "CktOptionsCommand.h"
#include "OktDialogGrid.h"
#include "OktMapDocument.h"
#include "OktMapWindowController.h"

#include <AppKit/TlModalDialog.h>
#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

namespace OktAuthorDialogDetail {

std::string Text(CFStringRef key)
{
    return CString::StringFromResource(key).GetUTF8();
}

// Positive numbers, because GTK's own responses such as GTK_RESPONSE_OK are negative and the two
// sets must not collide.
enum Response { kGet = 1, kSet = 2 };

}  // namespace OktAuthorDialogDetail

OktAuthorDialog::OktAuthorDialog() = default;

OktAuthorDialog::~OktAuthorDialog() = default;

void OktAuthorDialog::SetDocument(CktDocument* document)
{
    m_document = document;
    if (document == nullptr)
        return;
    // The command serves as a reader here: its constructor loads the present values, and it is not
    // processed.
    const CktDocumentPropertyCommand properties(document, true);
    m_author = properties.m_authorName.GetUTF8();
    m_email = properties.m_authorEmail.GetUTF8();
    m_company = properties.m_company.GetUTF8();
    ShowFields();
}

void OktAuthorDialog::GetButtonAction()
{
    // Replaces what was typed in the fields, but the document stays untouched until Accept.
    const CktOptionsCommand options;
    m_author = options.GetUserName().GetUTF8();
    m_email = options.GetUserEMail().GetUTF8();
    m_company = options.GetUserCompanyName().GetUTF8();
    ShowFields();
}

void OktAuthorDialog::SetButtonAction()
{
    // The strings may be older than what the user has typed since, so the entries are read first.
    ReadFields();
    CktOptionsCommand options;
    options.SetUserName(CString(m_author.c_str()));
    options.SetUserEMail(CString(m_email.c_str()));
    options.SetUserCompanyName(CString(m_company.c_str()));
    // This takes effect at once; a later Cancel of the sheet does not undo it.
    CktCommand::ProcessInApplication(&options);
}

void OktAuthorDialog::Accept()
{
    ReadFields();
    if (m_document == nullptr)
        return;
    // A fresh command starts from the document's present values, and only the three author values
    // are replaced before it is processed.
    CktDocumentPropertyCommand properties(m_document, true);
    properties.m_authorName = CString(m_author.c_str());
    properties.m_authorEmail = CString(m_email.c_str());
    properties.m_company = CString(m_company.c_str());
    if (properties.CanExecute())
        CktCommand::ProcessInDocument(&properties);
}

void OktAuthorDialog::ShowFields()
{
    // Show sets and clears the three entry pointers together, so testing one is enough. Without
    // entries the strings alone carry the values.
    if (m_authorField == nullptr)
        return;
    gtk_entry_set_text(GTK_ENTRY(m_authorField), m_author.c_str());
    gtk_entry_set_text(GTK_ENTRY(m_emailField), m_email.c_str());
    gtk_entry_set_text(GTK_ENTRY(m_companyField), m_company.c_str());
}

void OktAuthorDialog::ReadFields()
{
    if (m_authorField == nullptr)
        return;
    m_author = gtk_entry_get_text(GTK_ENTRY(m_authorField));
    m_email = gtk_entry_get_text(GTK_ENTRY(m_emailField));
    m_company = gtk_entry_get_text(GTK_ENTRY(m_companyField));
}

bool OktAuthorDialog::Show(OktMapDocument* document)
{
    using namespace OktAuthorDialogDetail;
    if (document == nullptr || document->GetWindowController() == nullptr)
        return false;
    OktAuthorDialog sheet;
    GtkWidget* dialog = gtk_dialog_new_with_buttons(
        Text(CFSTR("IDS_AUTHOR_TITLE")).c_str(), document->GetWindowController()->GetGtkWindow(),
        GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), Text(CFSTR("IDS_AUTHOR_GET")).c_str(), kGet,
        Text(CFSTR("IDS_AUTHOR_SET")).c_str(), kSet, Text(CFSTR("IDS_CANCEL_BUTTON")).c_str(), GTK_RESPONSE_CANCEL,
        Text(CFSTR("IDS_OK_BUTTON")).c_str(), GTK_RESPONSE_OK, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    // The two buttons that exchange the details with the user's own stand apart from Cancel and
    // OK, each as wide as its title.
    for (const int response : {kGet, kSet}) {
        GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), response);
        GtkWidget* row = button != nullptr ? gtk_widget_get_parent(button) : nullptr;
        if (row != nullptr && GTK_IS_BUTTON_BOX(row)) {
            gtk_button_box_set_child_secondary(GTK_BUTTON_BOX(row), button, TRUE);
            gtk_button_box_set_child_non_homogeneous(GTK_BUTTON_BOX(row), button, TRUE);
        }
    }
    GtkWidget* grid = OktDialogGrid::New();
    // Each row pairs a label key with the address of the member that receives the new entry, so
    // the loop both builds the row and fills in the object.
    const std::pair<CFStringRef, GtkWidget**> rows[] = {{CFSTR("IDS_AUTHOR_NAME"), &sheet.m_authorField},
                                                        {CFSTR("IDS_AUTHOR_EMAIL"), &sheet.m_emailField},
                                                        {CFSTR("IDS_AUTHOR_COMPANY"), &sheet.m_companyField}};
    int row = 0;
    for (const auto& [key, field] : rows) {
        *field = gtk_entry_new();
        // Enter in an entry then presses the default button, OK.
        gtk_entry_set_activates_default(GTK_ENTRY(*field), TRUE);
        gtk_entry_set_width_chars(GTK_ENTRY(*field), 32);
        gtk_widget_set_hexpand(*field, TRUE);
        OktDialogGrid::AddRow(grid, row++, Text(key), *field);
    }
    gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), grid);
    // Must follow the loop above: with no entries yet, ShowFields would return early and the
    // fields would open empty.
    sheet.SetDocument(document->GetInternalDocument());
    gtk_widget_show_all(dialog);
    bool accepted = false;
    // Each button press ends one run of the dialog. Get and Set do their work and run it again
    // with the same widgets; OK, Cancel and closing the window leave the loop.
    for (;;) {
        const int response = TlModalDialog::Run(GTK_DIALOG(dialog));
        if (response == kGet) {
            sheet.GetButtonAction();
        } else if (response == kSet) {
            sheet.SetButtonAction();
        } else {
            if (response == GTK_RESPONSE_OK) {
                sheet.Accept();
                accepted = true;
            }
            break;
        }
    }
    // The object outlives the dialog until the return, so it lets go of the entries before they
    // are destroyed.
    sheet.m_authorField = sheet.m_emailField = sheet.m_companyField = nullptr;
    gtk_widget_destroy(dialog);
    return accepted;
}
