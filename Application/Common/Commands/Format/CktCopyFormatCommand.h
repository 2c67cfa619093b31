// Copies the format of the selected object into the format copied in the process, which
// paste-format applies later, in any document.
#pragma once

#include "CktCommand.h"

class CktObjectFormatMover;

class CktCopyFormatCommand : public CktCommand {
public:
    explicit CktCopyFormatCommand(CktDocument* document);
    ~CktCopyFormatCommand() override;

    bool CanExecute() override;
    void Execute() override;

    // The format copied last, or null.
    static CktObjectFormatMover* GetCopiedFormat();
    static void ClearCopiedFormat();
};
