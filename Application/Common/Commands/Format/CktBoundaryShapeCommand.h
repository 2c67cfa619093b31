// Changes the boundary shape ("BoundaryShape") of the objects of a range; without a value it applies the one the
// document's command state remembers.
#pragma once

#include "CktBoundaryShapeCommandState.h"
#include "CktBoundaryShapeProperty.h"
#include "CktRememberedValueRangeCommand.h"

class CktBoundaryShapeCommand : public CktRememberedValueRangeCommand<CktBoundaryShapeProperty, &CktBoundaryShapeProperty::m_boundaryShape, CktBoundaryShapeCommandState> {
public:
    explicit CktBoundaryShapeCommand(CktDocument* document);
    CktBoundaryShapeCommand(CktDocument* document, CktDataModelRange* range);
    CktBoundaryShapeCommand(CktDocument* document, CktDataModelObject* object);
    ~CktBoundaryShapeCommand() override;

    EktBoundaryShape GetBoundaryShape() { return GetValue(); }
    void SetBoundaryShape(EktBoundaryShape value) { SetValue(value); }
    void SetBoundaryShapeDefault() { SetValueDefault(); }
    bool IsBoundaryShapeDefault() { return IsValueDefault(); }
};
