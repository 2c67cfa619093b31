// The frame mode of a document, asked by menu validation and several commands; it is always 0.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktFrameModeCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktFrameModeCommand)
public:
    explicit CktFrameModeCommand(CktDocument* document);
    ~CktFrameModeCommand() override;

    uint32_t GetFrameMode() const { return m_frameMode; }

    bool CanExecute() override { return false; }
    void Execute() override {}
    bool IsExecutable() override { return false; }

private:
    uint32_t m_frameMode = 0;
};
