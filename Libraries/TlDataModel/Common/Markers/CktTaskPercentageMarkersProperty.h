// "TaskPercentageMarkers": the task-percentage markers of a legend, in order.
#pragma once

#include "CktTaskPercentageMarkerCollection.h"
#include "CktMarkerListProperty.h"

class CktTaskPercentageMarker;

class CktTaskPercentageMarkersProperty : public CktMarkerListProperty<CktTaskPercentageMarker, CktTaskPercentageMarkerCollection> {
    // As in the task-category list, the macro is given CktDataModelObjectsProperty, not the
    // template that is the direct base; only the entry and collection types differ between the two
    // lists.
    DECLARE_XML_COMPLEX_CLASS(CktTaskPercentageMarkersProperty, CktDataModelObjectsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTaskPercentageMarkersProperty();
    ~CktTaskPercentageMarkersProperty() override;
};
