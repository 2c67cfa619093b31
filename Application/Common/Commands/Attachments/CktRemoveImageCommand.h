// Removes the pictures of the selected topics; a floating topic left empty by it goes too,
// unless it is selected.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

class CktRemoveImageCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
public:
    explicit CktRemoveImageCommand(CktDocument* document);
    CktRemoveImageCommand(CktDocument* document, CktDataModelObject* object);
    ~CktRemoveImageCommand() override;

    void ExecuteOnObject(CktDataModelObject* object) override;
    bool IsExecutable() override { return CanExecute(); }
};
