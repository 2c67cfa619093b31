// Deletes the selected boundaries and the boundaries of the selected topics, each once.
#pragma once

#include "CktCommand.h"

class CktDataModelObjectCollection;

class CktDeleteBoundaryCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktDeleteBoundaryCommand)
public:
    explicit CktDeleteBoundaryCommand(CktDocument* document);
    ~CktDeleteBoundaryCommand() override;

    bool CanExecute() override;
    void Execute() override;

private:
    CktDataModelObjectCollection* m_pBoundaries;
};
