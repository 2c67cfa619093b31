// Asks for one of the program's panels to be shown; the command itself changes nothing. Panels 3
// and 11 wait while the first run copies the user's data.
#pragma once

#include "CktCommand.h"

#include <cstdint>

class CktShowUICommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktShowUICommand)
public:
    CktShowUICommand(CktDocument* document, int32_t panel);
    ~CktShowUICommand() override;

    int32_t GetPanel() const { return m_panel; }
    bool CanExecute() override;
    void Execute() override {}

private:
    int32_t m_panel;
    int32_t m_reserved = 0;
    bool m_reservedFlag = false;
};
