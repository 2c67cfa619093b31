/*
 * Holds at most one image in a single element and lets callers make, attach, detach or remove it.
 * Adding, attaching and removing share one replace step that deletes the image held before, while
 * detaching hands the object out undeleted.
 */
#include "CktImageProperty.h"

#include "CktImage.h"
#include "CktImageDataProperty.h"
#include "CktMapModelContext.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktImageProperty, ThoughtLoomApplicationNamespaceUri, OneImageTypeName)

BEGIN_XML_DIRECT_NODES(CktImageProperty)
    XML_DIRECT_NODE(m_image, ThoughtLoomApplicationNamespaceUri, ImageElementName)
END_XML_DIRECT_NODES()

CktImageProperty::CktImageProperty() = default;

CktImageProperty::~CktImageProperty() = default;

CktImage* CktImageProperty::GetImage() const
{
    return m_image.GetTypedElement();
}

CktImage* CktImageProperty::AddImage(const CktId* id)
{
    CktImage* image = CktImage::New(CktMapModelNewNodeContext(GetHost(), GetContext()));
    // Called for its effect only: the new image already has its data property when it goes into
    // the holder.
    image->GetImageDataProperty();
    if (id != nullptr)
        static_cast<CktDataModelObjectInternal*>(image)->InitializeObjectId(*id);
    ReplaceDataModelObject(m_image, image);
    return image;
}

void CktImageProperty::RemoveImage()
{
    ReplaceDataModelObject(m_image, nullptr);
}

void CktImageProperty::AttachDataModelObject(CktDataModelObject* object)
{
    ReplaceDataModelObject(m_image, object);
}

CktDataModelObject* CktImageProperty::DetachDataModelObject()
{
    return TakeDataModelObject(m_image);
}
