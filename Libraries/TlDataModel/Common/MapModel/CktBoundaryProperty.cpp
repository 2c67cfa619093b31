#include "CktBoundaryProperty.h"

#include "CktBoundary.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktBoundaryProperty, ThoughtLoomApplicationNamespaceUri, OneBoundaryTypeName)

BEGIN_XML_DIRECT_NODES(CktBoundaryProperty)
    XML_DIRECT_NODE(m_boundary, ThoughtLoomApplicationNamespaceUri, BoundaryElementName)
END_XML_DIRECT_NODES()

CktBoundaryProperty::CktBoundaryProperty() = default;

CktBoundaryProperty::~CktBoundaryProperty() = default;

CktBoundary* CktBoundaryProperty::GetBoundary() const
{
    return m_boundary.GetTypedElement();
}

void CktBoundaryProperty::AttachDataModelObject(CktDataModelObject* object)
{
    ReplaceDataModelObject(m_boundary, object);
}

CktDataModelObject* CktBoundaryProperty::DetachDataModelObject()
{
    return TakeDataModelObject(m_boundary);
}
