// The save dialog of the save-picture command: a file name and one of the picture types the
// picture writer writes. It starts with the command's type chosen, in the folder a picture was
// last saved to, and with the default picture name; the typed extension may choose another type.
#pragma once

#include "CktDialogController.h"
#include "CktSaveImageFormats.h"

#include <string>
#include <vector>

class OktSaveImageDialogController : public CktDialogController {
public:
    OktSaveImageDialogController();
    ~OktSaveImageDialogController() override;

    static CktDialogController* Create();

    // Not saving: the command's type chooses the first format. Saving: the chosen file and type
    // into the data; an existing folder of the file is where the next dialog starts.
    void UpdateData(CktDialogData& data, bool saving) override;
    // kResultOk once a file is chosen in a format, kResultCancel otherwise.
    int32_t DoModal() override;

    // The writable types that declare extensions, in the writer's order, each described.
    static const CktSaveImageFormats& GetFormats();
    static std::vector<std::string> GetFormatNames();

    // Runs the dialog from the folder, name and selected format; answers the chosen path (empty
    // when cancelled) and the format selected last. Tests replace it.
    static std::string (*s_run)(const std::string& folder, const std::string& name, size_t& selected);
    // The folder of the last picture saved; empty before the first.
    static std::string s_lastDirectory;

private:
    // Keeps the file name and its type for the format selected in the dialog; false when none
    // fits the name.
    bool Accept(const std::string& fileName, size_t selected);
    // The type's description, or the type itself when it has none.
    static std::string FormatName(const CktSaveImageFormats::Format& format);
    static std::string Run(const std::string& folder, const std::string& name, size_t& selected);

    std::string m_filename;
    std::string m_filetype;
    // The type preset from the command: it selects the first format.
    std::string m_imagetype;
};
