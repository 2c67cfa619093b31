// "TaskPriorityMarkers": the task-priority markers of a legend, in order.
#pragma once

#include "CktTaskPriorityMarkerCollection.h"
#include "CktMarkerListProperty.h"

class CktTaskPriorityMarker;

class CktTaskPriorityMarkersProperty : public CktMarkerListProperty<CktTaskPriorityMarker, CktTaskPriorityMarkerCollection> {
    // The parent named here is CktDataModelObjectsProperty, not the CktMarkerListProperty template
    // the class derives from in C++; the two differ on purpose of the declaration and must not be
    // assumed equal.
    DECLARE_XML_COMPLEX_CLASS(CktTaskPriorityMarkersProperty, CktDataModelObjectsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTaskPriorityMarkersProperty();
    ~CktTaskPriorityMarkersProperty() override;
};
