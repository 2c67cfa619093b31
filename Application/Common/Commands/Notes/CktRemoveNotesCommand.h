// Empties the notes of the selected topics: text, ink and the pictures they use.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

class CktRemoveNotesCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktRemoveNotesCommand)
public:
    explicit CktRemoveNotesCommand(CktDocument* document);
    ~CktRemoveNotesCommand() override;

    void ExecuteOnObject(CktDataModelObject* object) override;
    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    bool IsExecutable() override { return CanExecute(); }
};
