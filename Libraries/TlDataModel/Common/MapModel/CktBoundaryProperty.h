// "OneBoundary": the holder of a topic's boundary.
#pragma once

#include "CktDataModelObjectProperty.h"
#include "CktXmlDirectElement.h"

class CktBoundary;

class CktBoundaryProperty : public CktDataModelObjectProperty {
    DECLARE_XML_COMPLEX_CLASS(CktBoundaryProperty, CktDataModelObjectProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktBoundaryProperty();
    ~CktBoundaryProperty() override;

    // The held object or null.
    CktBoundary* GetBoundary() const;

    // Deletes the object held before and holds the new one when it is a CktBoundary.
    void AttachDataModelObject(CktDataModelObject* object) override;
    // Takes the held object out without deleting it; null when empty.
    CktDataModelObject* DetachDataModelObject() override;

protected:
    CktXmlDirectElement<CktBoundary> m_boundary;
};
