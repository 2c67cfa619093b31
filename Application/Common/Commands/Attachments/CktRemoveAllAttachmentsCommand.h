// Removes every attachment of the selected topics in one undo step, after taking in the edits of
// their opened copies.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

class CktRemoveAllAttachmentsCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktRemoveAllAttachmentsCommand)
public:
    explicit CktRemoveAllAttachmentsCommand(CktDocument* document);
    ~CktRemoveAllAttachmentsCommand() override;

    // A topic of the collection has an opened attachment: the caller asks first.
    bool HasOpenedAttachments();

    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    void ExecuteOnObject(CktDataModelObject* object) override;
    void OnBeforeExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }
};
