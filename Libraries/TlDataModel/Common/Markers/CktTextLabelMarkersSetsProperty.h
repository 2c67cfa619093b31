// "TextLabelMarkersSets": the text-label marker sets of a legend, in order.
#pragma once

#include "CktTextLabelMarkersSetCollection.h"
#include "CktMarkerListProperty.h"

class CktTextLabelMarkersSet;

class CktTextLabelMarkersSetsProperty : public CktMarkerListProperty<CktTextLabelMarkersSet, CktTextLabelMarkersSetCollection> {
    DECLARE_XML_COMPLEX_CLASS(CktTextLabelMarkersSetsProperty, CktDataModelObjectsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTextLabelMarkersSetsProperty();
    ~CktTextLabelMarkersSetsProperty() override;
};
