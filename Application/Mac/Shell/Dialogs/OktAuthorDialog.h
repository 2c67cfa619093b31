// The author sheet of a map: the author's name, e-mail address and company kept in the map's
// document properties, with buttons that take them from, or give them to, the user's own
// identity in the application options. Only OK changes the map.
#pragma once

#include <string>

typedef struct _GtkWidget GtkWidget;
class CktDocument;
class OktMapDocument;

class OktAuthorDialog {
public:
    // Shows the sheet for the document; nothing without a window.
    static bool Show(OktMapDocument* document);

    OktAuthorDialog();
    ~OktAuthorDialog();
    OktAuthorDialog(const OktAuthorDialog&) = delete;
    OktAuthorDialog& operator=(const OktAuthorDialog&) = delete;

    // Takes the document and shows its author values.
    void SetDocument(CktDocument* document);
    // Fills the fields from the user's identity in the options.
    void GetButtonAction();
    // Stores the fields as the user's identity in the options.
    void SetButtonAction();
    // OK: the fields become the document's author values, as one command.
    void Accept();

    std::string m_author;
    std::string m_email;
    std::string m_company;

private:
    void ShowFields();
    void ReadFields();

    CktDocument* m_document = nullptr;
    GtkWidget* m_authorField = nullptr;
    GtkWidget* m_emailField = nullptr;
    GtkWidget* m_companyField = nullptr;
};
