// Asks for a picture file, then makes a floating picture topic of it.
#pragma once

#include "CktInteractiveCommand.h"
#include "CktMacDialogWrapper.h"

class CktInteractiveInsertFloatingImageFromFileCommand : public CktInteractiveCommand<CktMacDialogWrapper> {
    DECLARE_RUNTIME_CLASS(CktInteractiveInsertFloatingImageFromFileCommand)
public:
    // The name the open dialog's controller is registered under.
    static const char16_t DialogControllerName[];

    explicit CktInteractiveInsertFloatingImageFromFileCommand(CktDocument* document);
    ~CktInteractiveInsertFloatingImageFromFileCommand() override;

    // Where the floating topic goes, relative to its parent.
    void SetPosition(float x, float y);

protected:
    bool TransferFromDialog() override;
};
