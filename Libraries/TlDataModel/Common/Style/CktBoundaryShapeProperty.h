// "BoundaryShape": the shape and margin of a boundary. Only the element for now: its values come
// with the formatting model.
#pragma once

#include "CktDataModelValueProperty.h"

class CktBoundaryShapeProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktBoundaryShapeProperty, CktDataModelValueProperty)
public:
    CktBoundaryShapeProperty();
    ~CktBoundaryShapeProperty() override;
};
