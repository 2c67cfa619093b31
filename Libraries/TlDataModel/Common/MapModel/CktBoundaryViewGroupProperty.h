// The view group of a boundary: its view index and the application's cache object, nothing else.
#pragma once

#include "CktViewGroupProperty.h"

class CktBoundaryViewGroupProperty : public CktViewGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktBoundaryViewGroupProperty, CktViewGroupProperty)
    DECLARE_XML_ELEMENT_NAME(CktBoundaryViewGroupProperty)
public:
    CktBoundaryViewGroupProperty();
    ~CktBoundaryViewGroupProperty() override;
};
