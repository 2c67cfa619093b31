// Removes one defaults group from a map's style; nothing when it is missing.
#pragma once

#include "CktCommand.h"
#include "EktStyleDefaults.h"

#include <cstdint>

class CktDeleteStyleCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktDeleteStyleCommand)
public:
    CktDeleteStyleCommand(CktDocument* document, EktStyleDefaults styleDefaults, uint32_t level);
    ~CktDeleteStyleCommand() override;

    bool CanExecute() override { return true; }
    void Execute() override;

private:
    EktStyleDefaults m_styleDefaults;
    uint32_t m_level;
};
