// "TaskResourceMarkers": the task-resource markers of a legend, in order.
#pragma once

#include "CktTaskResourceMarkerCollection.h"
#include "CktMarkerListProperty.h"

class CktTaskResourceMarker;

class CktTaskResourceMarkersProperty : public CktMarkerListProperty<CktTaskResourceMarker, CktTaskResourceMarkerCollection> {
    // The macro is given CktDataModelObjectsProperty as the parent, although the direct C++ base
    // is the CktMarkerListProperty template; m_items comes from the base side and is not declared
    // here.
    DECLARE_XML_COMPLEX_CLASS(CktTaskResourceMarkersProperty, CktDataModelObjectsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTaskResourceMarkersProperty();
    ~CktTaskResourceMarkersProperty() override;
};
