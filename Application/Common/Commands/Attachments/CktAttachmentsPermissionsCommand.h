// The read-only flag of a topic's attachments: read when made, written when run.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

class CktTopic;

class CktAttachmentsPermissionsCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktAttachmentsPermissionsCommand)
public:
    CktAttachmentsPermissionsCommand(CktDocument* document, CktTopic* topic);
    ~CktAttachmentsPermissionsCommand() override;

    bool IsReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // A null topic is allowed at construction, where it reads as not read-only, but leaves nothing
    // to write to.
    bool CanExecute() override { return m_pTopic != nullptr; }
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

private:
    // Not owned: the command keeps a bare pointer, so the topic must still exist when Execute
    // runs.
    CktTopic* m_pTopic;
    bool m_readOnly = false;
};
