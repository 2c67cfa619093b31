// Answers the map view's menu validation for boundary shapes: whether the selection has a
// boundary, and its shape. Executing it changes nothing.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "EktBoundaryShape.h"

class CktAdvancedBoundaryShapeCommand : public CktObjectCollectionCommand {
public:
    explicit CktAdvancedBoundaryShapeCommand(CktDocument* document);
    ~CktAdvancedBoundaryShapeCommand() override;

    bool CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting) override;
    void ExecuteOnObject(CktDataModelObject*) override {}

    bool HasBoundary();
    // 0 when there is none.
    int32_t GetBoundaryShape();

private:
    CktBoundary* FindBoundary();
};
