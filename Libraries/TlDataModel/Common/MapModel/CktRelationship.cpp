/*
 * Joins two map objects by a line whose ends hold ids, and has both objects list that line. New
 * fills the ends, but the listing happens only in Connect, which OnObjectEntered calls once
 * IsValidToConnect agrees. Leaving the document or being deleted undoes it through Disconnect,
 * which works from pointers saved by Connect and not from the ids, so re-pointing an end does not
 * move an existing connection. Formatting children and the callout list are made on demand, which
 * means that several getters can add elements.
 */
#include "CktRelationship.h"

#include "CktAutoRouteProperty.h"
#include "CktBoundary.h"
#include "CktColorProperty.h"
#include "CktConnectionGroupProperty.h"
#include "CktConnectionProperty.h"
#include "CktDocumentChildren.h"
#include "CktFloatingTopicsProperty.h"
#include "CktLineStyleProperty.h"
#include "CktRelationshipLineShapeProperty.h"
#include "CktRelationshipViewGroupProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktRelationship, ThoughtLoomApplicationNamespaceUri, RelationshipTypeName)
IMPLEMENT_XML_GLOBAL_ELEMENT(CktRelationship, ThoughtLoomApplicationNamespaceUri, RelationshipElementName)

BEGIN_XML_DIRECT_NODES(CktRelationship)
    XML_DIRECT_NODE(m_connectionGroups, ThoughtLoomApplicationNamespaceUri, ConnectionGroupElementName)
    XML_DIRECT_NODE(m_color, ThoughtLoomApplicationNamespaceUri, ColorElementName)
    XML_DIRECT_NODE(m_floatingTopics, ThoughtLoomApplicationNamespaceUri, FloatingTopicsElementName)
    XML_DIRECT_NODE(m_lineStyle, ThoughtLoomApplicationNamespaceUri, LineStyleElementName)
    XML_DIRECT_NODE(m_relationshipLineShape, ThoughtLoomApplicationNamespaceUri, RelationshipLineShapeElementName)
    XML_DIRECT_NODE(m_autoRoute, ThoughtLoomApplicationNamespaceUri, AutoRouteElementName)
    XML_DIRECT_NODE(m_relationshipViewGroups, ThoughtLoomApplicationNamespaceUri, RelationshipViewGroupElementName)
END_XML_DIRECT_NODES()

CktRelationship::CktRelationship() = default;

CktRelationship::~CktRelationship() = default;

// Relies on the one-argument New having made both ends already, since they are used without a null
// test. A null from or to leaves that end without an object.
CktRelationship* CktRelationship::New(CktXmlContext* context, CktDataModelObject* from, CktDataModelObject* to)
{
    CktRelationship* relationship = New(context);
    if (from != nullptr)
        relationship->GetFirstConnectionGroupProperty()->GetConnectionProperty()->InitializeConnectionObject(from);
    if (to != nullptr)
        relationship->GetSecondConnectionGroupProperty()->GetConnectionProperty()->InitializeConnectionObject(to);
    relationship->SetAutoRoute(true);
    return relationship;
}

void CktRelationship::OnAfterCreate()
{
    CktDataModelObject::OnAfterCreate();
    // The two ends made for the content model carry their index from the start.
    m_connectionGroups.ReindexArray();
}

// Ends.

CktConnectionGroupProperty* CktRelationship::GetConnectionGroupProperty(uint32_t index) const
{
    return m_connectionGroups.GetTypedElementAt(index);
}

CktConnectionGroupProperty* CktRelationship::GetFirstConnectionGroupProperty() const
{
    return GetConnectionGroupProperty(0);
}

CktConnectionGroupProperty* CktRelationship::GetSecondConnectionGroupProperty() const
{
    return GetConnectionGroupProperty(1);
}

CktDataModelObject* CktRelationship::GetConnectionObject(uint32_t index) const
{
    CktConnectionGroupProperty* end = GetConnectionGroupProperty(index);
    return end != nullptr ? end->GetConnectionProperty()->GetConnectionObject() : nullptr;
}

// Each end is looked up once, so with a map of A to B and B to C an end at A becomes B, not C. An
// existing connection still belongs to the old objects until Connect runs again.
void CktRelationship::ReplaceConnectionObjectReference(CktConnectionGroupProperty* end, const CktIdMap& oldToNew)
{
    if (end == nullptr)
        return;
    CktConnectionProperty* connection = end->GetConnectionProperty();
    CktId mapped;
    if (oldToNew.Lookup(connection->GetConnectionObjectIdRef(), mapped))
        connection->InitializeConnectionObjectIdRef(mapped);
}

void CktRelationship::ReplaceConnectionObjectReferences(const CktIdMap& oldToNew)
{
    ReplaceConnectionObjectReference(GetFirstConnectionGroupProperty(), oldToNew);
    ReplaceConnectionObjectReference(GetSecondConnectionGroupProperty(), oldToNew);
}

// Children made on first request.

CktColorProperty* CktRelationship::GetColorProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_color);
}

CktLineStyleProperty* CktRelationship::GetLineStyleProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_lineStyle);
}

CktRelationshipLineShapeProperty* CktRelationship::GetRelationshipLineShapeProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_relationshipLineShape);
}

CktAutoRouteProperty* CktRelationship::GetAutoRouteProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_autoRoute);
}

CktFloatingTopicsProperty* CktRelationship::GetFloatingTopicsProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_floatingTopics);
}

bool CktRelationship::GetAutoRoute()
{
    CktAutoRouteProperty* property = GetAutoRouteProperty();
    // The getter above makes the child when it is missing, so even this query can add an element.
    // A child without a value counts as not routed automatically.
    return !property->m_autoRouting.IsNull() && property->m_autoRouting.GetValue();
}

void CktRelationship::SetAutoRoute(bool autoRoute)
{
    GetAutoRouteProperty()->m_autoRouting.SetValue(autoRoute);
}

// Callouts.

CktTopicCollection* CktRelationship::GetFloatingTopics()
{
    return GetFloatingTopicsProperty()->GetTopicCollection();
}

CktTopicCollection* CktRelationship::GetFloatingTopicsToRead()
{
    // Reads the member directly because GetFloatingTopicsProperty would make the list. The empty
    // collection comes from CktTopic and not from this relationship, so it must not be used for
    // adding callouts.
    CktFloatingTopicsProperty* list = m_floatingTopics.GetTypedElement();
    return list != nullptr ? list->GetTopicCollection() : CktTopic::GetEmptyTopicCollection();
}

CktTopic* CktRelationship::GetFirstFloatingTopic()
{
    // This makes the callout list when it is missing; callers that must leave the document as it
    // is should go through GetFloatingTopicsToRead. The same holds for GetLastFloatingTopic.
    CktTopicCollection* topics = GetFloatingTopics();
    return topics->IsEmpty() ? nullptr : topics->GetHead();
}

CktTopic* CktRelationship::GetLastFloatingTopic()
{
    CktTopicCollection* topics = GetFloatingTopics();
    return topics->IsEmpty() ? nullptr : topics->GetTail();
}

CktTopic* CktRelationship::AddFloatingTopic(const CktId* id)
{
    CktTopic* topic = CktTopic::New(CktMapModelNewNodeContext(GetHost(), GetContext()));
    // The id is set before the topic joins the list, so the topic enters the tree under its final
    // id.
    if (id != nullptr)
        static_cast<CktDataModelObjectInternal*>(topic)->InitializeObjectId(*id);
    GetFloatingTopics()->AddTail(topic);
    return topic;
}

bool CktRelationship::InsertFloatingTopicBeforePosition(CktTopic* topic, POSITION position)
{
    if (topic == nullptr)
        return false;
    CktTopicCollection* topics = GetFloatingTopics();
    if (position != nullptr)
        topics->InsertBefore(position, topic);
    else
        topics->AddTail(topic);
    // Success is judged by the result: the topic must now have this relationship as its parent
    // object.
    return topic->GetParentDataModelObject() == this;
}

bool CktRelationship::InsertFloatingTopicBeforeIndex(CktTopic* topic, uint32_t index)
{
    CktTopicCollection* topics = GetFloatingTopics();
    // With three callouts, index 1 inserts before the second one, while index 3 or more gives a
    // null position and so appends.
    return InsertFloatingTopicBeforePosition(topic, index < topics->GetCount() ? topics->FindIndex(index) : nullptr);
}

// Position in the tree and per-view state.

bool CktRelationship::IsDescendantOf(CktDataModelObject* object, bool bothEnds)
{
    // An end counts as inside when it is the object itself or lies below it. An end that is itself
    // a relationship is asked without the flag, so one of its own ends inside is enough.
    const auto endLiesIn = [object](CktDataModelObject* end) {
        return end != nullptr && (end == object || end->IsDescendantOf(object, false));
    };
    if (bothEnds)
        return endLiesIn(GetConnectionObject(0)) && endLiesIn(GetConnectionObject(1));
    return endLiesIn(GetConnectionObject(0)) || endLiesIn(GetConnectionObject(1));
}

CktRelationshipViewGroupProperty* CktRelationship::GetRelationshipViewGroupProperty(uint32_t viewIndex, bool create)
{
    return CktDocumentChildren::GetOrMakeViewGroup(this, m_relationshipViewGroups, viewIndex, create);
}

CktDataModelProperty* CktRelationship::GetViewGroupProperty(uint32_t viewIndex, bool create)
{
    return GetRelationshipViewGroupProperty(viewIndex, create);
}

bool CktRelationship::HasViewGroupProperty(uint32_t viewIndex)
{
    // Only looks, so asking about a view does not make a group for it.
    return m_relationshipViewGroups.GetTypedElementAt(viewIndex) != nullptr;
}

uint32_t CktRelationship::GetDataModelViewGroupPropertiesArraySize()
{
    return m_relationshipViewGroups.GetCount();
}

// Identity: the callouts are renewed with the relationship; the ends are re-pointed later by
// the caller, once every id concerned is renewed.

void CktRelationship::RenewObjectId(bool keepFreeId)
{
    CktDataModelObject::RenewObjectId(keepFreeId);
    // Goes through the member so that renewing ids does not make a callout list where there was
    // none.
    if (CktFloatingTopicsProperty* callouts = m_floatingTopics.GetTypedElement())
        callouts->RenewObjectId(keepFreeId);
}

void CktRelationship::RenewObjectId(CktIdMap& oldToNew, bool keepBitsets)
{
    CktDataModelObject::RenewObjectId(oldToNew, keepBitsets);
    // The callouts get the same map as the relationship, so one map can later serve
    // ReplaceConnectionObjectReferences for lines that end on either.
    if (CktFloatingTopicsProperty* callouts = m_floatingTopics.GetTypedElement())
        callouts->RenewObjectId(oldToNew, keepBitsets);
}

void CktRelationship::RestoreObjectId(const CktIdMap& restore, CktIdMap& result)
{
    CktDataModelObject::RestoreObjectId(restore, result);
    if (CktFloatingTopicsProperty* callouts = m_floatingTopics.GetTypedElement())
        callouts->RestoreObjectId(restore, result);
}

// Connection.

namespace CktRelationshipEnds {

// Rules out a missing end and the relationship itself before asking for the kind. Another
// relationship is accepted, so a line may end on a line.
bool IsConnectable(CktDataModelObject* end, CktRelationship* relationship)
{
    if (end == nullptr || end == relationship)
        return false;
    return end->IsKindOf(&CktTopic::classCktTopic) || end->IsKindOf(&CktBoundary::classCktBoundary)
           || end->IsKindOf(&CktRelationship::classCktRelationship);
}

}  // namespace CktRelationshipEnds

bool CktRelationship::IsValidToConnect()
{
    CktDataModelObject* first = GetConnectionObject(0);
    if (!CktRelationshipEnds::IsConnectable(first, this))
        return false;
    CktDataModelObject* second = GetConnectionObject(1);
    if (!CktRelationshipEnds::IsConnectable(second, this))
        return false;
    // Both ends are known to be suitable here; what remains is to refuse a line from an object to
    // itself.
    return first != second;
}

void CktRelationship::Connect()
{
    // Drops the old listing first, because the saved pointers are overwritten below and the
    // previous objects could then no longer be told.
    Disconnect();
    CktDataModelObject* first = GetConnectionObject(0);
    CktDataModelObject* second = GetConnectionObject(1);
    // Both ends are tested before either is told, so a relationship is never listed by one object
    // alone. Kind and difference of the ends are not tested here; OnObjectEntered asks
    // IsValidToConnect for that beforehand.
    if (first == nullptr || second == nullptr)
        return;
    static_cast<CktDataModelObjectInternal*>(first)->ConnectRelationship(this);
    static_cast<CktDataModelObjectInternal*>(second)->ConnectRelationship(this);
    m_pConnectedEnds[0] = first;
    m_pConnectedEnds[1] = second;
    m_connected = true;
}

void CktRelationship::Disconnect()
{
    // The saved pointers are set only while the flag is, so this test also guards the calls below
    // against null and makes a repeated call harmless.
    if (!m_connected)
        return;
    // The objects it was connected to, even when an end was re-pointed since.
    static_cast<CktDataModelObjectInternal*>(m_pConnectedEnds[0])->DisconnectRelationship(this);
    static_cast<CktDataModelObjectInternal*>(m_pConnectedEnds[1])->DisconnectRelationship(this);
    m_pConnectedEnds[0] = nullptr;
    m_pConnectedEnds[1] = nullptr;
    m_connected = false;
}

// Notifications.

void CktRelationship::OnObjectModified(CktDataModelValueProperty* property)
{
    if (CktFloatingTopicsProperty* callouts = m_floatingTopics.GetTypedElement())
        callouts->AncestorObjectModified(property);
    CktDataModelObject::OnAncestorObjectModified(property);
}

void CktRelationship::OnAncestorObjectModified(CktDataModelValueProperty* property)
{
    if (CktFloatingTopicsProperty* callouts = m_floatingTopics.GetTypedElement())
        callouts->AncestorObjectModified(property);
    CktDataModelObject::OnAncestorObjectModified(property);
}

void CktRelationship::OnObjectEntered()
{
    // When an end does not resolve yet, the relationship enters unconnected and nothing here tries
    // again; Connect has to be called once the end is there.
    if (!m_connected && IsValidToConnect())
        Connect();
    CktDataModelObject::OnObjectEntered();
}

void CktRelationship::OnObjectLeft()
{
    // The end objects drop the line before the callouts and the base class are told that it left.
    Disconnect();
    if (CktFloatingTopicsProperty* callouts = m_floatingTopics.GetTypedElement())
        callouts->AncestorObjectLeft();
    CktDataModelObject::OnObjectLeft();
}

void CktRelationship::OnBeforeDelete()
{
    // A relationship deleted without leaving the document first must not stay listed.
    Disconnect();
    // After a normal departure OnObjectLeft has already disconnected, and the call above then does
    // nothing.
    CktDataModelObject::OnBeforeDelete();
}
