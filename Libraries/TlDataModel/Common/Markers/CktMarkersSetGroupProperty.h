// The marker legend of a map or of a marker-set document ("MarkersSetGroup"); its marker lists
// come with the marker model.
#pragma once

#include "CAtlMap.h"
#include "CktDataModelGroupProperty.h"
#include "CktId.h"

class CktMarkersSetGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktMarkersSetGroupProperty, CktDataModelGroupProperty)
    DECLARE_XML_GLOBAL_ELEMENT(CktMarkersSetGroupProperty)
public:
    CktMarkersSetGroupProperty();
    ~CktMarkersSetGroupProperty() override;

    // The identity operations of the markers, handed to each marker list and marker set
    // present; the legend holds none yet.
    void RenewObjectId(bool keepFreeId);
    void RenewObjectId(CAtlMap<CktId, CktId>& oldToNew, bool keepBitsets);
    void RestoreObjectId(const CAtlMap<CktId, CktId>& restore, CAtlMap<CktId, CktId>& result);
};
