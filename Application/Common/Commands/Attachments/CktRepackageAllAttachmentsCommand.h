// Takes the edited copies of every opened attachment of the topics of a collection back into the
// map. No undo step of its own.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

class CktRepackageAllAttachmentsCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktRepackageAllAttachmentsCommand)
public:
    CktRepackageAllAttachmentsCommand(CktDocument* document, CktDataModelObjectCollection* collection);
    ~CktRepackageAllAttachmentsCommand() override;

    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    void ExecuteOnObject(CktDataModelObject* object) override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }
    bool EmitsRollforwardDeltas() override { return false; }
    bool EmitsRollbackDeltas() override { return false; }
};
