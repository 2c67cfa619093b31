// Asks for a file and a picture type, then saves the selected topic's picture there.
#pragma once

#include "CktInteractiveCommand.h"
#include "CktMacDialogWrapper.h"

class CktInteractiveSaveImageToFileCommand : public CktInteractiveCommand<CktMacDialogWrapper> {
    DECLARE_RUNTIME_CLASS(CktInteractiveSaveImageToFileCommand)
public:
    // The name the save dialog's controller is registered under.
    static const char16_t DialogControllerName[];

    explicit CktInteractiveSaveImageToFileCommand(CktDocument* document);
    ~CktInteractiveSaveImageToFileCommand() override;

    // Also needs a map view as the active view.
    bool CanExecute() override;

protected:
    void TransferToDialog() override;
    bool TransferFromDialog() override;
};
