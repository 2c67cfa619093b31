// Copies the style sheet of one open document into another.
#pragma once

#include "CktCommand.h"

class CktCopyStyleCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktCopyStyleCommand)
public:
    CktCopyStyleCommand(CktDocument* target, CktDocument* source);
    ~CktCopyStyleCommand() override;

    void Execute() override;

private:
    CktDocument* m_sourceDocument;
};
