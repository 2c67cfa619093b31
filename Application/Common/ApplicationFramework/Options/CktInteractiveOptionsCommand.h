// Runs the preferences dialog over a copy of the application options (an options command); on
// OK the options command runs in the application, which publishes the change. Cancel changes
// nothing.
#pragma once

#include "CktInteractiveCommand.h"
#include "CktMacDialogWrapper.h"

class CktOptionsCommand;

class CktInteractiveOptionsCommand : public CktInteractiveCommand<CktMacDialogWrapper> {
public:
    CktInteractiveOptionsCommand();
    ~CktInteractiveOptionsCommand() override;

    CktOptionsCommand* GetOptionsCommand() const;

protected:
    void TransferToDialog() override;
    bool TransferFromDialog() override;
};
