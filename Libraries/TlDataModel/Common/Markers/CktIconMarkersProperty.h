// "IconMarkers": the icon markers (stock and custom) of a legend or an icon set, in order.
#pragma once

#include "CktIconMarkerCollection.h"
#include "CktMarkerListProperty.h"

class CktIconMarker;

class CktIconMarkersProperty : public CktMarkerListProperty<CktIconMarker, CktIconMarkerCollection> {
    DECLARE_XML_COMPLEX_CLASS(CktIconMarkersProperty, CktDataModelObjectsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktIconMarkersProperty();
    ~CktIconMarkersProperty() override;
};
