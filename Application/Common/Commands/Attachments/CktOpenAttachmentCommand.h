// Opens an attachment of the last selected topic (or of one given object) through the
// document's open-attachment manager.
#pragma once

#include "CString.h"
#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktOpenAttachmentCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktOpenAttachmentCommand)
public:
    CktOpenAttachmentCommand(CktDocument* document, uint32_t index);
    CktOpenAttachmentCommand(CktDocument* document, CktDataModelObject* object, uint32_t index);
    ~CktOpenAttachmentCommand() override;

    // The attachment's file name shortened to 80 characters, after the localized prefix when
    // asked; without a topic the prefix alone or nothing.
    CString GetOpenTitle(bool withPrefix);
    uint32_t GetIndex() const { return m_index; }

    bool CanExecute() override;
    void Execute() override;
    void ExecuteOnObject(CktDataModelObject*) override {}
    bool IsExecutable() override { return CanExecute(); }

private:
    uint32_t m_index;
};
