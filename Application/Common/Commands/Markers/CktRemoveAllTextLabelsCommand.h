// Takes every text label off the selected topics.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

// Acts on one object at a time through the two overrides for the collection base; IsExecutable
// hands on the answer of CanExecute, so a caller of either gets the same result.
class CktRemoveAllTextLabelsCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktRemoveAllTextLabelsCommand)
public:
    explicit CktRemoveAllTextLabelsCommand(CktDocument* document);
    ~CktRemoveAllTextLabelsCommand() override;

    void ExecuteOnObject(CktDataModelObject* object) override;
    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    bool IsExecutable() override { return CanExecute(); }
};
