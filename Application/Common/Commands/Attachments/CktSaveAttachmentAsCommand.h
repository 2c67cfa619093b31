// Writes an attachment's bytes to a file the user chose. The file is written beside the target
// and renamed over it, so the target ends up holding exactly the attachment or stays as it was.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktTopic;

class CktSaveAttachmentAsCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktSaveAttachmentAsCommand)
public:
    CktSaveAttachmentAsCommand(CktDocument* document, CktTopic* topic, uint32_t index);
    ~CktSaveAttachmentAsCommand() override;

    void SetDestinationPath(const CString& path) { m_destination = path; }
    bool GetSucceeded() const { return m_firstFlag; }

    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }
    bool EmitsRollforwardDeltas() override { return false; }

private:
    CktTopic* m_pTopic;
    uint32_t m_index;
    CString m_destination;
};
