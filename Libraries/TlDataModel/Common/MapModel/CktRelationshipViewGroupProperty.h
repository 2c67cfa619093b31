// The view group of a relationship: its view index and the application's cache object, nothing else.
#pragma once

#include "CktViewGroupProperty.h"

class CktRelationshipViewGroupProperty : public CktViewGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktRelationshipViewGroupProperty, CktViewGroupProperty)
    DECLARE_XML_ELEMENT_NAME(CktRelationshipViewGroupProperty)
public:
    CktRelationshipViewGroupProperty();
    ~CktRelationshipViewGroupProperty() override;
};
