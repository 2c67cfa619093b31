// "OneBoundary": the holder of a topic's boundary.
#pragma once

#include "CktDataModelObjectProperty.h"
#include "CktXmlDirectElement.h"

class CktBoundary;
class CktDataModelValueProperty;
class CktId;

class CktBoundaryProperty : public CktDataModelObjectProperty {
    DECLARE_XML_COMPLEX_CLASS(CktBoundaryProperty, CktDataModelObjectProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktBoundaryProperty();
    ~CktBoundaryProperty() override;

    // The held object or null.
    CktBoundary* GetBoundary() const;
    // A new boundary, with the id when one is given, in place of any held before.
    CktBoundary* AddBoundary(const CktId* id);
    // Deletes the held boundary.
    void RemoveBoundary();

    // Deletes the object held before and holds the new one when it is a CktBoundary; anything
    // else is refused and the held boundary stays.
    void AttachDataModelObject(CktDataModelObject* object) override;
    // Takes the held object out without deleting it; null when empty.
    CktDataModelObject* DetachDataModelObject() override;

    // Handed to the held boundary.
    void AncestorObjectModified(CktDataModelValueProperty* property);
    void AncestorObjectEntered();
    void AncestorObjectLeft();

protected:
    CktXmlDirectElement<CktBoundary> m_boundary;
};
