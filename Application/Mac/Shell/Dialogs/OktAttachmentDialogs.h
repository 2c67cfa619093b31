// The dialogs in front of the attachment commands: the warning before an attachment opens (with
// the check box that keeps it on) and the open dialog that chooses the files to attach.
#pragma once

#include "CktDialogController.h"

#include <string>
#include <vector>

typedef struct _GtkWindow GtkWindow;

class OktAttachmentWarningController : public CktDialogController {
public:
    static CktDialogController* Create();

    // Not saving: the title with its prefix and the option into the dialog. Saving: the check
    // box into the option, which the application then stores.
    void UpdateData(CktDialogData& data, bool saving) override;
    // kResultOk for OK, kResultCancel otherwise.
    int32_t DoModal() override;

    const std::string& GetOpenFileText() const { return m_text; }
    bool GetWarnSwitch() const { return m_warn; }

private:
    std::string m_text;
    bool m_warn = true;
};

class OktAddAttachmentController : public CktDialogController {
public:
    static CktDialogController* Create();

    // Saving: the chosen files, in the dialog's order.
    void UpdateData(CktDialogData& data, bool saving) override;
    // kResultOk once files are chosen.
    int32_t DoModal() override;
    // Runs the open dialog for several files of any type; tests put a stand-in here.
    static std::vector<std::string> (*s_run)(GtkWindow* parent);

private:
    static std::vector<std::string> Run(GtkWindow* parent);

    std::vector<std::string> m_files;
};
