// "IconMarkersSets": the icon marker sets of a legend, in order.
#pragma once

#include "CktIconMarkersSetCollection.h"
#include "CktMarkerListProperty.h"

class CktIconMarkersSet;

class CktIconMarkersSetsProperty : public CktMarkerListProperty<CktIconMarkersSet, CktIconMarkersSetCollection> {
    DECLARE_XML_COMPLEX_CLASS(CktIconMarkersSetsProperty, CktDataModelObjectsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktIconMarkersSetsProperty();
    ~CktIconMarkersSetsProperty() override;
};
