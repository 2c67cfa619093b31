#include "CktBoundary.h"

#include "CktMapModelContext.h"
#include "CktSummaryTopicProperty.h"
#include "CktTopic.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktBoundary, ThoughtLoomApplicationNamespaceUri, BoundaryTypeName)

BEGIN_XML_DIRECT_NODES(CktBoundary)
    XML_DIRECT_NODE(m_summaryTopic, ThoughtLoomApplicationNamespaceUri, SummaryTopicElementName)
END_XML_DIRECT_NODES()

CktBoundary::CktBoundary() = default;

CktBoundary::~CktBoundary() = default;

CktSummaryTopicProperty* CktBoundary::GetSummaryTopicProperty()
{
    if (CktSummaryTopicProperty* property = m_summaryTopic.GetTypedElement())
        return property;
    CktSummaryTopicProperty* property = CktSummaryTopicProperty::New(CktMapModelNewNodeContext(GetHost(), GetContext()));
    m_summaryTopic.SetTypedElement(property);
    return property;
}

CktDataModelProperty* CktBoundary::GetViewGroupProperty(uint32_t, bool)
{
    return nullptr;
}

bool CktBoundary::HasViewGroupProperty(uint32_t)
{
    return false;
}

uint32_t CktBoundary::GetDataModelViewGroupPropertiesArraySize()
{
    return 0;
}

void CktBoundary::RenewObjectId(bool keepFreeId)
{
    CktDataModelObject::RenewObjectId(keepFreeId);
    if (CktSummaryTopicProperty* property = m_summaryTopic.GetTypedElement())
        property->RenewObjectId(keepFreeId);
}

void CktBoundary::RenewObjectId(CktIdMap& oldToNew, bool keepBitsets)
{
    CktDataModelObject::RenewObjectId(oldToNew, keepBitsets);
    if (CktSummaryTopicProperty* property = m_summaryTopic.GetTypedElement())
        property->RenewObjectId(oldToNew, keepBitsets);
}

void CktBoundary::RestoreObjectId(const CktIdMap& restore, CktIdMap& result)
{
    CktDataModelObject::RestoreObjectId(restore, result);
    if (CktSummaryTopicProperty* property = m_summaryTopic.GetTypedElement())
        property->RestoreObjectId(restore, result);
}

void CktBoundary::OnObjectModified(CktDataModelValueProperty* property)
{
    CktDataModelObject::OnObjectModified(property);
    if (CktSummaryTopicProperty* summary = m_summaryTopic.GetTypedElement())
        summary->AncestorObjectModified(property);
    CktDataModelObject::OnAncestorObjectModified(property);
}

void CktBoundary::OnAncestorObjectModified(CktDataModelValueProperty* property)
{
    if (CktSummaryTopicProperty* summary = m_summaryTopic.GetTypedElement())
        summary->AncestorObjectModified(property);
    CktDataModelObject::OnAncestorObjectModified(property);
}

void CktBoundary::OnObjectEntered()
{
    if (CktSummaryTopicProperty* summary = m_summaryTopic.GetTypedElement())
        summary->AncestorObjectEntered();
    CktDataModelObject::OnObjectEntered();
}

void CktBoundary::OnAncestorObjectEntered()
{
    if (CktSummaryTopicProperty* summary = m_summaryTopic.GetTypedElement())
        summary->AncestorObjectEntered();
    CktDataModelObject::OnAncestorObjectEntered();
}

void CktBoundary::OnObjectLeft()
{
    if (CktSummaryTopicProperty* summary = m_summaryTopic.GetTypedElement())
        summary->AncestorObjectLeft();
    CktDataModelObject::OnObjectLeft();
}

void CktBoundary::OnAncestorObjectLeft()
{
    if (CktSummaryTopicProperty* summary = m_summaryTopic.GetTypedElement())
        summary->AncestorObjectLeft();
    CktDataModelObject::OnAncestorObjectLeft();
}
