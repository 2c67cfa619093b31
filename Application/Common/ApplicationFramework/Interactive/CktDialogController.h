// The controller of a modal dialog as the commands see it, created by class name from the
// factories the window layer registers.
#pragma once

#include "CString.h"

#include <cstdint>

class CktDialogData;

class CktDialogController {
public:
    enum : int32_t { kResultOk = 1, kResultCancel = 2 };
    using Factory = CktDialogController* (*)();

    CktDialogController() = default;
    virtual ~CktDialogController();
    CktDialogController(const CktDialogController&) = delete;
    CktDialogController& operator=(const CktDialogController&) = delete;

    // Saving false: the command's data goes into the dialog; true: the dialog's into the data.
    virtual void UpdateData(CktDialogData& data, bool saving) = 0;
    // Runs the dialog; kResultOk when the user accepted it.
    virtual int32_t DoModal() = 0;

    // A later registration of a name replaces the earlier one; a null factory removes it.
    static void RegisterFactory(const CString& className, Factory factory);
    // A new controller the caller deletes; null when no factory has the name.
    static CktDialogController* CreateByName(const CString& className);
};
