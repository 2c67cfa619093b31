// Undoes the top record of the document's undo stack.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

class CktUndoCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktUndoCommand)
public:
    explicit CktUndoCommand(CktDocument* document);
    ~CktUndoCommand() override;

    bool CanExecute() override;
    void Execute() override;
    void OnAfterExecute() override;
    // Executable while the processor is idle.
    bool IsExecutable() override;

    // The undo name, followed by a blank and the recorded command's name when there is one.
    CString GetTitle();

private:
    bool m_thirdFlag = true;
};
