// Takes the hyperlink off the selected topics.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

// Pairs per-object execution and testing with the object-model command interface. IsExecutable
// hands the question to CanExecute, so there is one rule for availability and not two.
class CktRemoveHyperlinksCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktRemoveHyperlinksCommand)
public:
    explicit CktRemoveHyperlinksCommand(CktDocument* document);
    ~CktRemoveHyperlinksCommand() override;

    void ExecuteOnObject(CktDataModelObject* object) override;
    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    bool IsExecutable() override { return CanExecute(); }
};
