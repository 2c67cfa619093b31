// Takes every icon off a topic.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

// Works object by object through ExecuteOnObject and CanExecuteOnObject, while IsExecutable passes
// on the answer of CanExecute, so both base classes report the same state.
class CktRemoveAllIconsCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktRemoveAllIconsCommand)
public:
    CktRemoveAllIconsCommand(CktDocument* document, CktDataModelObject* object);
    ~CktRemoveAllIconsCommand() override;

    void ExecuteOnObject(CktDataModelObject* object) override;
    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    bool IsExecutable() override { return CanExecute(); }
};
