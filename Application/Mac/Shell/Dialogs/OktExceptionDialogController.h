// The modal dialog that shows an error that reached the user: its caption as the window's title,
// its description as the text, and OK.
#pragma once

#include "CString.h"

#include <string>

typedef struct _GtkWidget GtkWidget;

class OktExceptionDialogController {
public:
    OktExceptionDialogController();
    ~OktExceptionDialogController();
    OktExceptionDialogController(const OktExceptionDialogController&) = delete;
    OktExceptionDialogController& operator=(const OktExceptionDialogController&) = delete;

    void SetCaption(const CString& caption);
    void SetDescription(const CString& description);
    std::string GetCaption() const;
    std::string GetDescription() const;
    // Runs the dialog modally until OK: answers 1.
    int DoModal();

    // A new dialog with the caption and description, run and gone.
    static void ShowExceptionDialog(const CString& caption, const CString& description);
    // Runs the dialog; tests replace it.
    static int (*s_run)(OktExceptionDialogController* dialog);

private:
    static int Run(OktExceptionDialogController* dialog);

    GtkWidget* m_window = nullptr;
    GtkWidget* m_description = nullptr;
};
