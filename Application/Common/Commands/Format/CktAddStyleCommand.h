// Creates the defaults group of a style kind and level, filled from the defaults (no level) or
// from the next more general level.
#pragma once

#include "CktCommand.h"
#include "EktStyleDefaults.h"

#include <cstdint>

class CktAddStyleCommand : public CktCommand {
public:
    CktAddStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level);
    ~CktAddStyleCommand() override;

    // Only while the group is missing.
    bool CanExecute() override;
    void Execute() override;

private:
    EktStyleDefaults m_kind;
    uint32_t m_level;
};
