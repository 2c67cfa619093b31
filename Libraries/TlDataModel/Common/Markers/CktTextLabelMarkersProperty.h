// "TextLabelMarkers": the text-label markers of a text-label set, in order.
#pragma once

#include "CktTextLabelMarkerCollection.h"
#include "CktMarkerListProperty.h"

class CktTextLabelMarker;

class CktTextLabelMarkersProperty : public CktMarkerListProperty<CktTextLabelMarker, CktTextLabelMarkerCollection> {
    DECLARE_XML_COMPLEX_CLASS(CktTextLabelMarkersProperty, CktDataModelObjectsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTextLabelMarkersProperty();
    ~CktTextLabelMarkersProperty() override;
};
