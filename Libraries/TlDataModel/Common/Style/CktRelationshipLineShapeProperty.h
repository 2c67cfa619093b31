// "RelationshipLineShape": the line shape of a relationship. Only the element for now: its
// values come with the formatting model.
#pragma once

#include "CktDataModelValueProperty.h"

class CktRelationshipLineShapeProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktRelationshipLineShapeProperty, CktDataModelValueProperty)
public:
    CktRelationshipLineShapeProperty();
    ~CktRelationshipLineShapeProperty() override;
};
