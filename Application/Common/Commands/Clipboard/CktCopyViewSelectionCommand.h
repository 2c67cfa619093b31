// Gives one view the selection of another: by default of the first map view of the document.
#pragma once

#include "CktCommand.h"

class CktView;

class CktCopyViewSelectionCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktCopyViewSelectionCommand)
public:
    CktCopyViewSelectionCommand(CktDocument* document, CktView* destination);
    ~CktCopyViewSelectionCommand() override;

    CktView* GetSourceView() const { return m_pSource; }
    void SetSourceView(CktView* source) { m_pSource = source; }

    bool CanExecute() override;
    void Execute() override;

private:
    CktView* m_pSource = nullptr;
    CktView* m_pDestination;
};
