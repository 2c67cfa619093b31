/*
 * Holds at most one boundary in m_boundary. Adding, attaching and removing all run through
 * ReplaceDataModelObject, while detaching uses TakeDataModelObject, which leaves the object alive
 * for the caller. Ancestor notifications go on through the relay methods of the base class.
 */
#include "CktBoundaryProperty.h"

#include "CktBoundary.h"
#include "CktMapModelContext.h"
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

CktBoundary* CktBoundaryProperty::AddBoundary(const CktId* id)
{
    CktBoundary* boundary = CktBoundary::New(CktMapModelNewNodeContext(GetHost(), GetContext()));
    // The given id is set before the boundary is put into the holder, so it is never held under
    // another one. With a null id this step is skipped.
    if (id != nullptr)
        static_cast<CktDataModelObjectInternal*>(boundary)->InitializeObjectId(*id);
    ReplaceDataModelObject(m_boundary, boundary);
    return boundary;
}

void CktBoundaryProperty::RemoveBoundary()
{
    // A null replacement leaves the holder empty.
    ReplaceDataModelObject(m_boundary, nullptr);
}

void CktBoundaryProperty::AttachDataModelObject(CktDataModelObject* object)
{
    ReplaceDataModelObject(m_boundary, object);
}

CktDataModelObject* CktBoundaryProperty::DetachDataModelObject()
{
    return TakeDataModelObject(m_boundary);
}

void CktBoundaryProperty::AncestorObjectModified(CktDataModelValueProperty* property)
{
    RelayAncestorObjectModified(property);
}

void CktBoundaryProperty::AncestorObjectEntered()
{
    RelayAncestorObjectEntered();
}

void CktBoundaryProperty::AncestorObjectLeft()
{
    RelayAncestorObjectLeft();
}
