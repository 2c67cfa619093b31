// Ends inline text editing in a map view.
#pragma once

#include "CktCommand.h"

class CktView;

class CktStopEditModeCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktStopEditModeCommand)
public:
    // A null view: the document's active view.
    CktStopEditModeCommand(CktDocument* document, CktView* view);
    ~CktStopEditModeCommand() override;

    bool CanExecute() override;
    void Execute() override;

private:
    CktView* m_pView;
};
