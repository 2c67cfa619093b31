// Clears the bookmark of the selected topics.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

// Joins a command that works object by object over a collection with the object-model command
// interface; IsExecutable simply returns CanExecute, so both sides give the same answer.
class CktRemoveBookmarkCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktRemoveBookmarkCommand)
public:
    explicit CktRemoveBookmarkCommand(CktDocument* document);
    ~CktRemoveBookmarkCommand() override;

    void ExecuteOnObject(CktDataModelObject* object) override;
    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    bool IsExecutable() override { return CanExecute(); }
};
