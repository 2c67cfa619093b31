// Redoes the top record of the document's redo stack.
#pragma once

#include "CktCommand.h"

class CktRedoCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktRedoCommand)
public:
    explicit CktRedoCommand(CktDocument* document);
    ~CktRedoCommand() override;

    bool CanExecute() override;
    void Execute() override;
    void OnAfterExecute() override;

    // The redo name, followed by a blank and the recorded command's name when there is one.
    CString GetTitle();
};
