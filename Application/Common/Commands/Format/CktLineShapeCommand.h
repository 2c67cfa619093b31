// Changes the relationship line shape ("LineShape") of the objects of a range; without a value it applies the one the
// document's command state remembers.
#pragma once

#include "CktLineShapeCommandState.h"
#include "CktRelationshipLineShapeProperty.h"
#include "CktRememberedValueRangeCommand.h"

class CktLineShapeCommand : public CktRememberedValueRangeCommand<CktRelationshipLineShapeProperty, &CktRelationshipLineShapeProperty::m_lineShape, CktLineShapeCommandState> {
public:
    explicit CktLineShapeCommand(CktDocument* document);
    CktLineShapeCommand(CktDocument* document, CktDataModelRange* range);
    CktLineShapeCommand(CktDocument* document, CktDataModelObject* object);
    ~CktLineShapeCommand() override;

    EktLineShape GetLineShape() { return GetValue(); }
    void SetLineShape(EktLineShape value) { SetValue(value); }
    void SetLineShapeDefault() { SetValueDefault(); }
    bool IsLineShapeDefault() { return IsValueDefault(); }
};
