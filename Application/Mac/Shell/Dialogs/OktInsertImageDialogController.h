// The open dialog of the insert-picture commands: one picture file of any type the picture
// reader reads. Also tells which picture types there are and their file-name extensions.
#pragma once

#include "CktDialogController.h"

#include <string>
#include <vector>

typedef struct _GtkWindow GtkWindow;

class OktInsertImageDialogController : public CktDialogController {
public:
    OktInsertImageDialogController();
    ~OktInsertImageDialogController() override;

    static CktDialogController* Create();

    // Saving: the chosen file names into the data; the dialog takes nothing from it.
    void UpdateData(CktDialogData& data, bool saving) override;
    // kResultOk once a file is chosen, kResultCancel otherwise.
    int32_t DoModal() override;

    // The extensions (without the dot) that the declaration of the type lists; none when the
    // type is not declared.
    static std::vector<std::string> FileExtensionsFromType(const std::string& type);
    // The name of the type as the system describes it; empty when the type is not declared.
    static std::string TypeDescription(const std::string& type);
    // The extensions of every readable type.
    static std::vector<std::string> ImageFileExtensions();
    // The window the picture dialogs belong to: the application's active window, if any.
    static GtkWindow* ParentWindow();
    // Runs the open dialog over the extensions; answers the chosen files. Tests replace it.
    static std::vector<std::string> (*s_run)(const std::vector<std::string>& extensions);

private:
    static std::vector<std::string> Run(const std::vector<std::string>& extensions);

    std::vector<std::string> m_filenames;
};
