// Runs a list of sub-commands as one command, and so as one undo step.
#pragma once

#include "CktCommand.h"

#include <vector>

class CktCommandContainer : public CktCommand {
public:
    // With owns, the container deletes its sub-commands.
    CktCommandContainer(CktDocument* document, bool owns);
    ~CktCommandContainer() override;

    void AddCommand(CktCommand* command) { m_commands.push_back(command); }
    bool IsEmpty() const { return m_commands.empty(); }

    // False when empty; else whether every sub-command can execute.
    bool CanExecute() override;
    // Each sub-command in order, inside this command's record.
    void Execute() override;

protected:
    std::vector<CktCommand*> m_commands;
    bool m_ownsCommands;
};
