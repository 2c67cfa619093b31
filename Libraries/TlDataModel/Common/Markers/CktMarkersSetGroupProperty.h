// The marker legend of a map or of a marker-set document ("MarkersSetGroup"); its marker lists
// come with the marker model.
#pragma once

#include "CktDataModelGroupProperty.h"

class CktMarkersSetGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktMarkersSetGroupProperty, CktDataModelGroupProperty)
    DECLARE_XML_GLOBAL_ELEMENT(CktMarkersSetGroupProperty)
public:
    CktMarkersSetGroupProperty();
    ~CktMarkersSetGroupProperty() override;
};
