// The attachment commands that put a dialog first: opening an attachment after a warning that
// files can hold harmful content, and adding the files chosen in an open dialog.
#pragma once

#include "CktInteractiveCommand.h"
#include "CktMacDialogWrapper.h"

#include <cstdint>

class CktTopic;

// Opens an attachment of the selected topic. The warning is skipped when the option is off or
// the file is a document of this program; a cancelled warning opens nothing.
class CktInteractiveOpenAttachmentCommand : public CktInteractiveCommand<CktMacDialogWrapper> {
    DECLARE_RUNTIME_CLASS(CktInteractiveOpenAttachmentCommand)
public:
    static const char16_t DialogControllerName[];

    CktInteractiveOpenAttachmentCommand(CktDocument* document, uint32_t index);
    ~CktInteractiveOpenAttachmentCommand() override;

    uint32_t GetIndex() const { return m_index; }
    // The attachment's file name, read before the dialog runs.
    const CString& GetFileName() const { return m_fileName; }
    bool NeedsWarning() const;

    void Execute() override;

protected:
    void TransferToDialog() override;
    bool TransferFromDialog() override { return true; }

private:
    uint32_t m_index;
    CString m_fileName;
};

// Adds the files chosen in the open dialog to the selected topics, reporting failures.
class CktInteractiveInsertAttachmentCommand : public CktInteractiveCommand<CktMacDialogWrapper> {
    DECLARE_RUNTIME_CLASS(CktInteractiveInsertAttachmentCommand)
public:
    static const char16_t DialogControllerName[];

    explicit CktInteractiveInsertAttachmentCommand(CktDocument* document);
    ~CktInteractiveInsertAttachmentCommand() override;

protected:
    bool TransferFromDialog() override;
};

// Shows a topic's attachments for editing: the panel that lists them. It runs no dialog and
// changes nothing itself.
class CktInteractiveEditAttachmentCommand : public CktInteractiveCommand<CktMacDialogWrapper> {
    DECLARE_RUNTIME_CLASS(CktInteractiveEditAttachmentCommand)
public:
    // Shows the list; the program's shell sets it.
    static void (*s_showAttachments)();

    CktInteractiveEditAttachmentCommand(CktDocument* document, CktTopic* topic);
    ~CktInteractiveEditAttachmentCommand() override;

    CktTopic* GetTopic() const { return m_topic; }
    bool CanExecute() override { return m_topic != nullptr; }
    void Execute() override;

protected:
    bool TransferFromDialog() override { return false; }

private:
    CktTopic* m_topic;
};
