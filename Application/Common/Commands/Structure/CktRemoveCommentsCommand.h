// Deletes every comment of the selected topics.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

class CktRemoveCommentsCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktRemoveCommentsCommand)
public:
    explicit CktRemoveCommentsCommand(CktDocument* document);
    ~CktRemoveCommentsCommand() override;

    void ExecuteOnObject(CktDataModelObject* object) override;
    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    // Answers for the object model side with the same CanExecute that the command side uses, so
    // the two cannot disagree.
    bool IsExecutable() override { return CanExecute(); }
};
