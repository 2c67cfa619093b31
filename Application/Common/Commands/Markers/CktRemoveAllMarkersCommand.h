// Takes the icons, the task priority and the task completion off the selected topics; text
// labels, colours and other markers stay.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

class CktRemoveAllMarkersCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktRemoveAllMarkersCommand)
public:
    explicit CktRemoveAllMarkersCommand(CktDocument* document);
    ~CktRemoveAllMarkersCommand() override;

    void ExecuteOnObject(CktDataModelObject* object) override;
    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    bool IsExecutable() override { return CanExecute(); }
};
