// "TextColorMarkers": the text-colour markers of a legend, in order.
#pragma once

#include "CktTextColorMarkerCollection.h"
#include "CktMarkerListProperty.h"

class CktTextColorMarker;

class CktTextColorMarkersProperty : public CktMarkerListProperty<CktTextColorMarker, CktTextColorMarkerCollection> {
    // Names CktDataModelObjectsProperty as the parent class for the XML type, while C++ derives
    // from the CktMarkerListProperty template with the marker and collection types.
    DECLARE_XML_COMPLEX_CLASS(CktTextColorMarkersProperty, CktDataModelObjectsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTextColorMarkersProperty();
    ~CktTextColorMarkersProperty() override;
};
