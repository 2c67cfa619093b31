// Scrolls a topic's table: sets its first visible row and column where they differ from the
// stored ones. Made with the stored values, which a caller changes before running it.
#pragma once

#include "CktTableCommandBase.h"

#include <cstdint>

class CktTableViewDataCommand : public CktTableCommandBase {
    DECLARE_RUNTIME_CLASS(CktTableViewDataCommand)
public:
    CktTableViewDataCommand(CktDocument* document, CktTopic* topic);
    ~CktTableViewDataCommand() override;

    // Nothing at all when the values are the stored ones.
    void Execute() override;
    void DoExecute() override;

    uint32_t m_firstVisibleRow = 0;
    uint32_t m_firstVisibleColumn = 0;
};
