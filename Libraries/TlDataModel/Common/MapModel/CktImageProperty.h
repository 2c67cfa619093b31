// "OneImage": the holder of a topic's image.
#pragma once

#include "CktDataModelObjectProperty.h"
#include "CktXmlDirectElement.h"

class CktId;
class CktImage;

class CktImageProperty : public CktDataModelObjectProperty {
    DECLARE_XML_COMPLEX_CLASS(CktImageProperty, CktDataModelObjectProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktImageProperty();
    ~CktImageProperty() override;

    // The held object or null.
    CktImage* GetImage() const;
    // A new image with its data, with the id when one is given, in place of any held before.
    CktImage* AddImage(const CktId* id);
    // Deletes the held image.
    void RemoveImage();

    // Deletes the object held before and holds the new one when it is a CktImage; anything
    // else is refused and the held image stays.
    void AttachDataModelObject(CktDataModelObject* object) override;
    // Takes the held object out without deleting it; null when empty.
    CktDataModelObject* DetachDataModelObject() override;

protected:
    CktXmlDirectElement<CktImage> m_image;
};
