// The password prompt of the program: the modal password dialog over the active window.
#pragma once

#include "CktPasswordPrompt.h"

class CktMacPasswordPrompt : public CktPasswordPrompt {
public:
    int Run(PasswordDialog& dialog, CString& password, bool& remember) override;
};
