#include "CktImageProperty.h"

#include "CktImage.h"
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

void CktImageProperty::AttachDataModelObject(CktDataModelObject* object)
{
    ReplaceDataModelObject(m_image, object);
}

CktDataModelObject* CktImageProperty::DetachDataModelObject()
{
    return TakeDataModelObject(m_image);
}
