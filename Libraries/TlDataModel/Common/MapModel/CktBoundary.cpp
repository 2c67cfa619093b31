/*
 * Gives access to a boundary's child properties and keeps its summary topic in step with it. The
 * getters make a missing child through CktDocumentChildren. The identity operations and
 * notifications instead look at m_summaryTopic directly, so they do not create a holder just to
 * inform it. Whether an event concerns the boundary or something above it, the summary topic
 * receives it in the ancestor form, because the boundary is itself one of its ancestors.
 */
#include "CktBoundary.h"

#include "CktBoundaryShapeProperty.h"
#include "CktBoundaryViewGroupProperty.h"
#include "CktColorProperty.h"
#include "CktDocumentChildren.h"
#include "CktLineStyleProperty.h"
#include "CktMapModelContext.h"
#include "CktSummaryTopicProperty.h"
#include "CktTopic.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktBoundary, ThoughtLoomApplicationNamespaceUri, BoundaryTypeName)
IMPLEMENT_XML_GLOBAL_ELEMENT(CktBoundary, ThoughtLoomApplicationNamespaceUri, BoundaryElementName)

BEGIN_XML_DIRECT_NODES(CktBoundary)
    XML_DIRECT_NODE(m_color, ThoughtLoomApplicationNamespaceUri, ColorElementName)
    XML_DIRECT_NODE(m_lineStyle, ThoughtLoomApplicationNamespaceUri, LineStyleElementName)
    XML_DIRECT_NODE(m_boundaryShape, ThoughtLoomApplicationNamespaceUri, BoundaryShapeElementName)
    XML_DIRECT_NODE(m_summaryTopic, ThoughtLoomApplicationNamespaceUri, SummaryTopicElementName)
    XML_DIRECT_NODE(m_boundaryViewGroups, ThoughtLoomApplicationNamespaceUri, BoundaryViewGroupElementName)
END_XML_DIRECT_NODES()

CktBoundary::CktBoundary() = default;

CktBoundary::~CktBoundary() = default;

CktTopic* CktBoundary::GetContainingTopic()
{
    CktDataModelObject* parent = GetParentDataModelObject();
    // The kind is checked before the cast, so a boundary that has no parent, or a parent that is
    // not a topic, gives null.
    return parent != nullptr && parent->IsKindOf(&CktTopic::classCktTopic) ? static_cast<CktTopic*>(parent) : nullptr;
}

CktColorProperty* CktBoundary::GetColorProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_color);
}

CktLineStyleProperty* CktBoundary::GetLineStyleProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_lineStyle);
}

CktBoundaryShapeProperty* CktBoundary::GetBoundaryShapeProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_boundaryShape);
}

CktSummaryTopicProperty* CktBoundary::GetSummaryTopicProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_summaryTopic);
}

CktTopic* CktBoundary::AddSummaryTopic(const CktId* id)
{
    // The getter makes the holder when it is missing, so a topic can be added to a boundary that
    // never had one.
    return GetSummaryTopicProperty()->AddTopic(id);
}

void CktBoundary::RemoveSummaryTopic()
{
    // This also goes through the making getter, so a boundary without a holder gets an empty one
    // even though there is nothing to remove.
    GetSummaryTopicProperty()->RemoveTopic();
}

CktTopic* CktBoundary::GetSummaryTopic()
{
    return GetSummaryTopicProperty()->GetTopic();
}

CktBoundaryViewGroupProperty* CktBoundary::GetBoundaryViewGroupProperty(uint32_t viewIndex, bool create)
{
    return CktDocumentChildren::GetOrMakeViewGroup(this, m_boundaryViewGroups, viewIndex, create);
}

CktDataModelProperty* CktBoundary::GetViewGroupProperty(uint32_t viewIndex, bool create)
{
    // The generic entry point for view groups; it forwards to the typed getter, so both follow the
    // same rules for making a group.
    return GetBoundaryViewGroupProperty(viewIndex, create);
}

bool CktBoundary::HasViewGroupProperty(uint32_t viewIndex)
{
    // Asks the array itself, so the check makes no group.
    return m_boundaryViewGroups.GetTypedElementAt(viewIndex) != nullptr;
}

uint32_t CktBoundary::GetDataModelViewGroupPropertiesArraySize()
{
    // This is the array size and not a number of groups: a slot below it may be null, which
    // HasViewGroupProperty tells.
    return m_boundaryViewGroups.GetCount();
}

void CktBoundary::RenewObjectId(bool keepFreeId)
{
    // The boundary's own id is renewed first, then the summary topic's with the same flag. Without
    // the second step a renewed boundary would still hold a topic with its former id.
    CktDataModelObject::RenewObjectId(keepFreeId);
    if (CktSummaryTopicProperty* property = m_summaryTopic.GetTypedElement())
        property->RenewObjectId(keepFreeId);
}

void CktBoundary::RenewObjectId(CktIdMap& oldToNew, bool keepBitsets)
{
    // Both calls work on the one map, so the boundary and its summary topic are handled as parts
    // of the same renewal.
    CktDataModelObject::RenewObjectId(oldToNew, keepBitsets);
    if (CktSummaryTopicProperty* property = m_summaryTopic.GetTypedElement())
        property->RenewObjectId(oldToNew, keepBitsets);
}

void CktBoundary::RestoreObjectId(const CktIdMap& restore, CktIdMap& result)
{
    // The restore map and the result are likewise shared with the summary topic.
    CktDataModelObject::RestoreObjectId(restore, result);
    if (CktSummaryTopicProperty* property = m_summaryTopic.GetTypedElement())
        property->RestoreObjectId(restore, result);
}

void CktBoundary::OnObjectModified(CktDataModelValueProperty* property)
{
    // A change to the boundary is handled in three steps: the base reaction, the summary topic,
    // then the base's ancestor reaction. The last call names the base class on purpose: the
    // override below would inform the summary topic a second time.
    CktDataModelObject::OnObjectModified(property);
    if (CktSummaryTopicProperty* summary = m_summaryTopic.GetTypedElement())
        summary->AncestorObjectModified(property);
    CktDataModelObject::OnAncestorObjectModified(property);
}

void CktBoundary::OnAncestorObjectModified(CktDataModelValueProperty* property)
{
    // A change above the boundary is passed to the summary topic first; the base reaction follows
    // once.
    if (CktSummaryTopicProperty* summary = m_summaryTopic.GetTypedElement())
        summary->AncestorObjectModified(property);
    CktDataModelObject::OnAncestorObjectModified(property);
}

void CktBoundary::OnObjectEntered()
{
    // The boundary entering means an ancestor entering for the summary topic, which hears of it
    // before the base handles the boundary itself.
    if (CktSummaryTopicProperty* summary = m_summaryTopic.GetTypedElement())
        summary->AncestorObjectEntered();
    CktDataModelObject::OnObjectEntered();
}

void CktBoundary::OnAncestorObjectEntered()
{
    // An entry further up is relayed in the same form, so it reaches the summary topic however far
    // above it began.
    if (CktSummaryTopicProperty* summary = m_summaryTopic.GetTypedElement())
        summary->AncestorObjectEntered();
    CktDataModelObject::OnAncestorObjectEntered();
}

void CktBoundary::OnObjectLeft()
{
    // On leaving, too, the summary topic is told first, while the base has not yet processed the
    // boundary's own departure.
    if (CktSummaryTopicProperty* summary = m_summaryTopic.GetTypedElement())
        summary->AncestorObjectLeft();
    CktDataModelObject::OnObjectLeft();
}

void CktBoundary::OnAncestorObjectLeft()
{
    // Keeps the same order for a departure further up: summary topic, then base.
    if (CktSummaryTopicProperty* summary = m_summaryTopic.GetTypedElement())
        summary->AncestorObjectLeft();
    CktDataModelObject::OnAncestorObjectLeft();
}
