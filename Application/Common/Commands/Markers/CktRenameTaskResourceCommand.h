// Renames a task resource in the resource list of every topic of the map that lists the former
// name and not yet the new one (only the first entry of the former name).
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktObjectModelCommand.h"

class CktRenameTaskResourceCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktRenameTaskResourceCommand)
public:
    CktRenameTaskResourceCommand(CktDocument* document, const CString& formerName, const CString& newName);
    ~CktRenameTaskResourceCommand() override;

    // Refused when the legend has a task resource marker of the new name.
    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

private:
    CString m_formerName;
    CString m_newName;
};
