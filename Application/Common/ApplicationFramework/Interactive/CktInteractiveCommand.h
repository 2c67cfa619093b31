// The base of the commands that run a dialog first: the command presets the dialog's data,
// runs it, and when the user accepts it moves the dialog's data into its result command and
// processes that. A cancelled dialog runs nothing.
#pragma once

#include "CktCommand.h"

#include <memory>

template <class TWrapper>
class CktInteractiveCommand : public CktCommand {
public:
    CktInteractiveCommand(CktDocument* document, std::unique_ptr<TWrapper> wrapper)
        : CktCommand(document), m_pWrapper(std::move(wrapper))
    {
    }
    ~CktInteractiveCommand() override = default;

    TWrapper* GetWrapper() const { return m_pWrapper.get(); }
    CktCommand* GetResultCommand() const { return m_pResult.get(); }

    bool CanExecute() override { return m_pResult != nullptr && m_pResult->CanExecute(); }
    void Execute() override
    {
        if (m_pWrapper == nullptr || m_pResult == nullptr)
            return;
        TransferToDialog();
        m_pWrapper->UpdateData(false);
        if (m_pWrapper->DoModal() != 1)
            return;
        m_pWrapper->UpdateData(true);
        if (TransferFromDialog())
            CktCommand::Process(m_pResult.get());
    }

protected:
    // The command's data into the wrapper's, before the dialog runs.
    virtual void TransferToDialog() {}
    // The dialog's data into the result command; false when there is nothing to run.
    virtual bool TransferFromDialog() = 0;

    std::unique_ptr<TWrapper> m_pWrapper;
    std::unique_ptr<CktCommand> m_pResult;
};
