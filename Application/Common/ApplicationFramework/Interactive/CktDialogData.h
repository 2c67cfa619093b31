// What a modal dialog and the command that runs it exchange: for file dialogs the files chosen
// and the type of picture to write; for a dialog that edits a command's values, the command.
#pragma once

#include "CString.h"

#include <vector>

class CktCommand;

class CktDialogData {
public:
    // The files an open dialog chose.
    std::vector<CString> m_fileNames;
    // The file a save dialog chose.
    CString m_fileName;
    // A type identifier: preset by the command before the dialog runs, the chosen one after.
    CString m_fileType;
    // The command whose values the dialog edits (not owned).
    CktCommand* m_pCommand = nullptr;
};
