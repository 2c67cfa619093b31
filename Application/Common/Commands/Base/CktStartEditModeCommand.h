// Starts inline text editing of the primary selected topic in the active map view.
#pragma once

#include "CktCommand.h"

#include <cstdint>

class CktStartEditModeCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktStartEditModeCommand)
public:
    // A selection start of -1 leaves the inline editor's own selection.
    CktStartEditModeCommand(CktDocument* document, long selectionStart, long selectionEnd);
    ~CktStartEditModeCommand() override;

    int32_t GetSelectionStart() const { return m_selectionStart; }
    int32_t GetSelectionEnd() const { return m_selectionEnd; }

    bool CanExecute() override;
    void Execute() override;

private:
    int32_t m_selectionStart;
    int32_t m_selectionEnd;
};
