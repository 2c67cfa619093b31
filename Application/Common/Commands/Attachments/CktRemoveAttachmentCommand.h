// Removes one attachment of a topic. Edits in its opened copy are taken in first, so that undo
// brings the edited content back; the copy is deleted.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktTopic;

class CktRemoveAttachmentCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktRemoveAttachmentCommand)
public:
    CktRemoveAttachmentCommand(CktDocument* document, CktTopic* topic, uint32_t index);
    ~CktRemoveAttachmentCommand() override;

    void SetRepackageFirst(bool repackage) { m_repackageFirst = repackage; }

    bool CanExecute() override;
    void OnBeforeExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

private:
    CktTopic* m_pTopic;
    uint32_t m_index;
    bool m_repackageFirst = true;
};
