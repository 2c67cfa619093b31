// The read-only setting of a topic's notes: taken when the command is made, written back when
// it runs (a recorded change when it differs). Reading it creates nothing in the document.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

class CktTopic;

class CktNotesPermissionsCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktNotesPermissionsCommand)
public:
    CktNotesPermissionsCommand(CktDocument* document, CktTopic* topic);
    ~CktNotesPermissionsCommand() override;

    bool GetReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

    // The topic's setting; false for a topic without notes.
    static bool IsReadOnly(CktTopic* topic);

private:
    CktTopic* m_pTopic;
    bool m_readOnly;
};
