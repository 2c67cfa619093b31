// Asks for a picture file, then puts it on the selected topics.
#pragma once

#include "CktInteractiveCommand.h"
#include "CktMacDialogWrapper.h"

class CktInteractiveInsertImageFromFileCommand : public CktInteractiveCommand<CktMacDialogWrapper> {
    DECLARE_RUNTIME_CLASS(CktInteractiveInsertImageFromFileCommand)
public:
    // The name the open dialog's controller is registered under.
    static const char16_t DialogControllerName[];

    explicit CktInteractiveInsertImageFromFileCommand(CktDocument* document);
    ~CktInteractiveInsertImageFromFileCommand() override;

protected:
    bool TransferFromDialog() override;
};
