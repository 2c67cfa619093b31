// What shows the password prompt to the user; the window layer implements it and installs it
// with PasswordDialog::SetPrompt.
#pragma once

#include "CString.h"

class PasswordDialog;

class CktPasswordPrompt {
public:
    virtual ~CktPasswordPrompt() = default;
    // Asks until the user gives a password that the dialog's TestPassword accepts (answer 1,
    // with the password and whether to remember it) or cancels (answer 0).
    virtual int Run(PasswordDialog& dialog, CString& password, bool& remember) = 0;
};
