// Takes the edited copy of an opened attachment back into the map; an attachment not opened
// stays as it is. No undo step of its own.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktRepackageAttachmentCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktRepackageAttachmentCommand)
public:
    CktRepackageAttachmentCommand(CktDocument* document, CktDataModelObject* object, uint32_t index);
    ~CktRepackageAttachmentCommand() override;

    bool GetSucceeded() const { return m_firstFlag; }
    bool CanExecute() override;
    void Execute() override;
    void ExecuteOnObject(CktDataModelObject*) override {}
    bool IsExecutable() override { return CanExecute(); }
    bool EmitsRollforwardDeltas() override { return false; }
    bool EmitsRollbackDeltas() override { return false; }

private:
    uint32_t m_index;
};
