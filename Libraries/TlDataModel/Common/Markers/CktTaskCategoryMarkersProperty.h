// "TaskCategoryMarkers": the task-category markers of a legend, in order.
#pragma once

#include "CktTaskCategoryMarkerCollection.h"
#include "CktMarkerListProperty.h"

class CktTaskCategoryMarker;

class CktTaskCategoryMarkersProperty : public CktMarkerListProperty<CktTaskCategoryMarker, CktTaskCategoryMarkerCollection> {
    // The base given to the macro is CktDataModelObjectsProperty, though the class derives
    // directly from the CktMarkerListProperty template, which also supplies m_items and takes the
    // entry and collection types.
    DECLARE_XML_COMPLEX_CLASS(CktTaskCategoryMarkersProperty, CktDataModelObjectsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTaskCategoryMarkersProperty();
    ~CktTaskCategoryMarkersProperty() override;
};
