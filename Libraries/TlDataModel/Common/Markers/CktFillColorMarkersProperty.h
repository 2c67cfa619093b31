// "FillColorMarkers": the fill-colour markers of a legend, in order.
#pragma once

#include "CktFillColorMarkerCollection.h"
#include "CktMarkerListProperty.h"

// Narrows the generic marker list to fill-colour markers; the template arguments fix the item and
// collection types, and no further behaviour is added.
class CktFillColorMarker;

class CktFillColorMarkersProperty : public CktMarkerListProperty<CktFillColorMarker, CktFillColorMarkerCollection> {
    DECLARE_XML_COMPLEX_CLASS(CktFillColorMarkersProperty, CktDataModelObjectsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktFillColorMarkersProperty();
    ~CktFillColorMarkersProperty() override;
};
