// Deletes the selected objects (never the root topic, objects locked against removal or objects
// inside others of the collection) and can select a neighbour that survives.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

class CktDeleteCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktDeleteCommand)
public:
    CktDeleteCommand(CktDocument* document, bool selectNeighbour);
    CktDeleteCommand(CktDocument* document, CktDataModelObject* object, bool selectNeighbour);
    CktDeleteCommand(CktDocument* document, CktDataModelObjectCollection* collection, bool selectNeighbour);
    ~CktDeleteCommand() override;

    void Execute() override;
    void ExecuteOnObject(CktDataModelObject* object) override;
    bool IsExecutable() override { return CanExecute(); }

    // The object that is to take the selection: the next, else the previous sibling, else the
    // nearest ancestor of the deleted branch that holds the primary object, which the deletion
    // leaves in place; null when there is none.
    CktDataModelObject* FindNeighbour();

private:
    void Initialize(bool selectNeighbour);
    // A selectable object that neither goes itself nor lies below (or, for a relationship, has an
    // end in) what goes.
    bool Survives(CktDataModelObject* object, const CoverSet& collection);
    bool IsDeleted(CktDataModelObject* object, const CoverSet& collection);
};
