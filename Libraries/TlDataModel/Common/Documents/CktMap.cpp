/*
 * Implements the root object of a map document, which holds the central topic, relationships,
 * style, markers, view groups and other document-wide children. A map can be built from a style, a
 * markers set or a map part by moving their children over. Most child getters go through a
 * get-or-make helper, while the id and notification code reads the members directly and skips
 * absent children. Id changes run through topic, markers and relationships and then clear the
 * selections. Document start and end are played as attaching to and detaching from a null
 * ancestor, since the map is the top of its tree.
 */
#include "CktMap.h"

#include "CktDataModelBaselinesProperty.h"
#include "CktDataModelHost.h"
#include "CktDocumentChildren.h"
#include "CktDocumentGroupProperty.h"
#include "CktLockedProperty.h"
#include "CktMapModelContext.h"
#include "CktMapPart.h"
#include "CktMarkersSet.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktNotesWindowProperty.h"
#include "CktPresenceGroupProperty.h"
#include "CktRelationship.h"
#include "CktRelationshipsProperty.h"
#include "CktReviewGroupProperty.h"
#include "CktStyle.h"
#include "CktStyleGroupProperty.h"
#include "CktSubTopicsProperty.h"
#include "CktTopic.h"
#include "CktTopicProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "TlDataModelVocabulary.h"

// One class serves two global elements, the map and the map template, both with the same complex
// type and the same child nodes listed below.
IMPLEMENT_XML_COMPLEX_CLASS(CktMap, ThoughtLoomApplicationNamespaceUri, MapTypeName)
IMPLEMENT_XML_GLOBAL_ELEMENT(CktMap, ThoughtLoomApplicationNamespaceUri, MapElementName)
IMPLEMENT_XML_SECOND_GLOBAL_ELEMENT(CktMap, ThoughtLoomApplicationNamespaceUri, MapTemplateElementName)

BEGIN_XML_DIRECT_NODES(CktMap)
    XML_DIRECT_NODE(m_topic, ThoughtLoomApplicationNamespaceUri, OneTopicElementName)
    XML_DIRECT_NODE(m_styleGroup, ThoughtLoomApplicationNamespaceUri, StyleGroupElementName)
    XML_DIRECT_NODE(m_markersSetGroup, ThoughtLoomApplicationNamespaceUri, MarkersSetGroupElementName)
    XML_DIRECT_NODE(m_relationships, ThoughtLoomApplicationNamespaceUri, RelationshipsElementName)
    XML_DIRECT_NODE(m_viewGroups, ThoughtLoomApplicationNamespaceUri, MapViewGroupElementName)
    XML_DIRECT_NODE(m_documentGroup, ThoughtLoomApplicationNamespaceUri, DocumentGroupElementName)
    XML_DIRECT_NODE(m_reviewGroup, ThoughtLoomApplicationNamespaceUri, ReviewGroupElementName)
    XML_DIRECT_NODE(m_baselines, ThoughtLoomApplicationNamespaceUri, BaselinesElementName)
    XML_DIRECT_NODE(m_presenceGroup, ThoughtLoomApplicationNamespaceUri, PresenceGroupElementName)
    XML_DIRECT_NODE(m_locked, ThoughtLoomApplicationNamespaceUri, LockedElementName)
    XML_DIRECT_NODE(m_notesWindow, ThoughtLoomApplicationNamespaceUri, NotesWindowElementName)
END_XML_DIRECT_NODES()

CktMap::CktMap() = default;

CktMap::~CktMap() = default;

// Construction and conversions.

CktMap* CktMap::New(CktXmlContext* context, CktStyleGroupProperty* styleGroup)
{
    CktMap* map = New(context);
    // With a null group the new map is returned as New(context) made it.
    if (styleGroup != nullptr)
        map->SetStyleGroupProperty(styleGroup);
    return map;
}

// Consumes the style: its groups move to the new map and the style itself is deleted, so the
// caller must not use the pointer afterwards.
CktMap* CktMap::New(CktXmlContext* context, CktStyle* style)
{
    CktMap* map = New(context);
    // Both groups are detached before the style is deleted, so that they no longer belong to it
    // when it goes. Either may be null, and then the map keeps what it has.
    CktStyleGroupProperty* styleGroup = style->DetachStyleGroupProperty();
    CktDocumentGroupProperty* documentGroup = style->DetachDocumentGroupProperty();
    if (styleGroup != nullptr)
        map->SetStyleGroupProperty(styleGroup);
    if (documentGroup != nullptr)
        map->SetDocumentGroupProperty(documentGroup);
    style->Delete();
    return map;
}

// Works like the conversion from a style: the markers set gives up its two groups and is then
// deleted.
CktMap* CktMap::New(CktXmlContext* context, CktMarkersSet* markersSet)
{
    CktMap* map = New(context);
    CktMarkersSetGroupProperty* legend = markersSet->DetachMarkersSetGroupProperty();
    CktDocumentGroupProperty* documentGroup = markersSet->DetachDocumentGroupProperty();
    if (legend != nullptr)
        map->SetMarkersSetGroupProperty(legend);
    if (documentGroup != nullptr)
        map->SetDocumentGroupProperty(documentGroup);
    markersSet->Delete();
    return map;
}

// Consumes the map part. Its topic does not replace the central topic of the new map but is added
// as the last subtopic below it.
CktMap* CktMap::New(CktXmlContext* context, CktMapPart* mapPart)
{
    CktMap* map = New(context);
    CktDataModelObject* topic = mapPart->DetachTopic();
    CktRelationshipsProperty* relationships = mapPart->DetachRelationshipsProperty();
    CktDocumentGroupProperty* documentGroup = mapPart->DetachDocumentGroupProperty();
    if (topic != nullptr) {
        CktTopicProperty* holder = map->GetTopicProperty();
        // If there is no central topic, or its subtopic list refuses the newcomer, the detached
        // topic has no owner left and must be deleted here.
        if (holder == nullptr || !holder->GetTopic()->GetSubTopicsProperty()->TryToAddTail(topic))
            topic->Delete();
    }
    // Set after the topic has been placed, so the objects that the relationships may connect are
    // already in the map's tree.
    if (relationships != nullptr)
        map->SetRelationshipsProperty(relationships);
    if (documentGroup != nullptr)
        map->SetDocumentGroupProperty(documentGroup);
    mapPart->Delete();
    return map;
}

// Children.

CktTopicProperty* CktMap::GetTopicProperty() const
{
    // Unlike the getters below, this one makes nothing: the result is null when the map has no
    // central topic, and callers must check for it.
    return m_topic.GetTypedElement();
}

CktStyleGroupProperty* CktMap::GetStyleGroupProperty()
{
    // May add the child to the map, which is why this getter is not const. Code that only wants to
    // look should read the member with GetTypedElement, as the notification methods do.
    return CktDocumentChildren::GetOrMake(this, m_styleGroup);
}

CktMarkersSetGroupProperty* CktMap::GetMarkersSetGroupProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_markersSetGroup);
}

CktRelationshipsProperty* CktMap::GetRelationshipsProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_relationships);
}

CktDocumentGroupProperty* CktMap::GetDocumentGroupProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_documentGroup);
}

CktReviewGroupProperty* CktMap::GetReviewGroupProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_reviewGroup);
}

CktDataModelBaselinesProperty* CktMap::GetBaselinesProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_baselines);
}

CktPresenceGroupProperty* CktMap::GetPresenceGroupProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_presenceGroup);
}

CktLockedProperty* CktMap::GetLockedProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_locked);
}

CktNotesWindowProperty* CktMap::GetNotesWindowProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_notesWindow);
}

void CktMap::SetStyleGroupProperty(CktStyleGroupProperty* styleGroup)
{
    // When Replace answers false the host is not told. A map without a host, for instance one
    // still being converted, takes the change silently.
    if (!CktDocumentChildren::Replace(m_styleGroup, styleGroup))
        return;
    if (CktDataModelHost* host = GetHost())
        host->StyleModified(nullptr);
}

void CktMap::SetMarkersSetGroupProperty(CktMarkersSetGroupProperty* markersSetGroup)
{
    if (!CktDocumentChildren::Replace(m_markersSetGroup, markersSetGroup))
        return;
    if (CktDataModelHost* host = GetHost())
        host->MarkersSetGroupModified();
}

void CktMap::SetDocumentGroupProperty(CktDocumentGroupProperty* documentGroup)
{
    if (!CktDocumentChildren::Replace(m_documentGroup, documentGroup))
        return;
    if (CktDataModelHost* host = GetHost())
        host->DocumentGroupModified();
}

CktRelationship* CktMap::AddRelationship(CktDataModelObject* from, CktDataModelObject* to, CktId* id)
{
    CktRelationship* relationship = CktRelationship::New(CktMapModelNewNodeContext(GetHost(), GetContext()), from, to);
    // The given id is set before the relationship joins the list, so it is never listed under
    // another id. With a null id it keeps the one it got on creation.
    if (id != nullptr)
        static_cast<CktDataModelObjectInternal*>(relationship)->InitializeObjectId(*id);
    GetRelationshipsProperty()->TryToAddTail(relationship);
    return relationship;
}

void CktMap::SetRelationshipsProperty(CktRelationshipsProperty* relationships)
{
    // No host call follows here, in contrast to the style, markers and document group setters.
    CktDocumentChildren::Replace(m_relationships, relationships);
}

void CktMap::SetNotesWindowProperty(CktNotesWindowProperty*) {}

// Views.

CktMapViewGroupProperty* CktMap::GetViewGroupProperty(uint32_t viewIndex, bool create)
{
    // An existing group is returned whatever create says; without create a missing one gives null.
    CktMapViewGroupProperty* group = m_viewGroups.GetTypedElementAt(viewIndex);
    if (group != nullptr || !create)
        return group;
    // A new view starts as a copy of the first group found, searching from index 0. With groups at
    // 0 and 2, a request for index 1 clones group 0. Only when every slot is empty is a fresh
    // group made.
    for (uint32_t index = 0; index < m_viewGroups.GetCount() && group == nullptr; ++index) {
        if (CktMapViewGroupProperty* model = m_viewGroups.GetTypedElementAt(index))
            group = static_cast<CktMapViewGroupProperty*>(model->Clone());
    }
    if (group == nullptr)
        group = CktMapViewGroupProperty::New(CktMapModelNewNodeContext(GetHost(), GetContext()));
    // Stored under the requested index, so the next call for this view returns the same group and
    // does not clone again.
    m_viewGroups.SetTypedElementAt(viewIndex, group);
    return group;
}

bool CktMap::HasViewGroupProperty(uint32_t viewIndex)
{
    // Looks without creating, so asking does not change the document.
    return m_viewGroups.GetTypedElementAt(viewIndex) != nullptr;
}

uint32_t CktMap::GetDataModelViewGroupPropertiesArraySize()
{
    // This is the size of the array, not the number of groups: slots may be empty, and loops over
    // it must check each element for null.
    return m_viewGroups.GetCount();
}

void CktMap::RemoveAllDataModelObjectsFromSelection()
{
    for (uint32_t index = 0; index < m_viewGroups.GetCount(); ++index) {
        if (CktMapViewGroupProperty* group = m_viewGroups.GetTypedElementAt(index))
            group->GetSelectionProperty()->RemoveAllDataModelObjects();
    }
}

bool CktMap::IsSelectable()
{
    // The map is the container of selectable objects and cannot be selected itself.
    return false;
}

// Identity.

void CktMap::RenewObjectId(bool keepFreeId)
{
    // The map takes its own new id first, then passes the request to the children that are
    // present. There is no id map in this overload, so no references are rewritten at this level.
    // Selections in all view groups are emptied at the end.
    CktDataModelObject::RenewObjectId(keepFreeId);
    if (CktTopicProperty* topic = m_topic.GetTypedElement())
        topic->RenewObjectId(keepFreeId);
    if (CktMarkersSetGroupProperty* markers = m_markersSetGroup.GetTypedElement())
        markers->RenewObjectId(keepFreeId);
    if (CktRelationshipsProperty* relationships = m_relationships.GetTypedElement())
        relationships->RenewObjectId(keepFreeId);
    RemoveAllDataModelObjectsFromSelection();
}

// Renews ids while oldToNew is handed by reference from one child to the next, so that references
// between objects can be translated afterwards.
void CktMap::RenewObjectId(CktIdMap& oldToNew, bool keepBitsets)
{
    CktDataModelObject::RenewObjectId(oldToNew, keepBitsets);
    if (CktTopicProperty* topic = m_topic.GetTypedElement())
        topic->RenewObjectId(oldToNew, keepBitsets);
    if (CktMarkersSetGroupProperty* markers = m_markersSetGroup.GetTypedElement())
        markers->RenewObjectId(oldToNew, keepBitsets);
    if (CktRelationshipsProperty* relationships = m_relationships.GetTypedElement()) {
        relationships->RenewObjectId(oldToNew, keepBitsets);
        // Relationship ends refer to objects elsewhere in the map, so this must run after topic
        // and markers have been renewed; earlier, oldToNew would lack their ids and the ends would
        // keep the old ones.
        relationships->ReplaceRelationshipsConnectionObjectReferences(oldToNew);
    }
    RemoveAllDataModelObjectsFromSelection();
}

void CktMap::RestoreObjectId(const CktIdMap& restore, CktIdMap& result)
{
    CktDataModelObject::RestoreObjectId(restore, result);
    if (CktTopicProperty* topic = m_topic.GetTypedElement())
        topic->RestoreObjectId(restore, result);
    if (CktMarkersSetGroupProperty* markers = m_markersSetGroup.GetTypedElement())
        markers->RestoreObjectId(restore, result);
    if (CktRelationshipsProperty* relationships = m_relationships.GetTypedElement()) {
        relationships->RestoreObjectId(restore, result);
        // The ends are translated with result, which the calls above were given to fill, and not
        // with restore, the caller's request. The order matters as in the renewal above.
        relationships->ReplaceRelationshipsConnectionObjectReferences(result);
    }
    RemoveAllDataModelObjectsFromSelection();
}

// Document lifecycle.

void CktMap::BeforeDocumentInitialize()
{
    OnBeforeDocumentInitialize();
}

void CktMap::AfterDocumentInitialize()
{
    OnAfterDocumentInitialize();
}

void CktMap::BeforeDocumentUninitialize()
{
    OnBeforeDocumentUninitialize();
}

void CktMap::AfterDocumentUninitialize()
{
    OnAfterDocumentUninitialize();
}

void CktMap::OnBeforeDocumentInitialize()
{
    // Null stands for the missing ancestor: the map is the root, so the document itself triggers
    // the steps that a parent would trigger for other objects.
    OnBeforeAttachedToAncestor(nullptr);
}

void CktMap::OnAfterDocumentInitialize()
{
    // The objects enter first, then the attachment is completed, and only then are relationships
    // connected. Done earlier, that last step could remove relationships whose ends had not yet
    // entered.
    ObjectEntered();
    OnAfterAttachedToAncestor(nullptr);
    GetRelationshipsProperty()->ConnectOrRemoveUnconnectedRelationships();
}

void CktMap::OnBeforeDocumentUninitialize()
{
    // Detaching is announced while the objects are still entered; ObjectLeft follows, and the
    // matching "after" call comes from OnAfterDocumentUninitialize.
    OnBeforeDetachedFromAncestor(nullptr);
    ObjectLeft();
}

void CktMap::OnAfterDocumentUninitialize()
{
    OnAfterDetachedFromAncestor(nullptr);
}

// Writing.

void CktMap::OnBeforeWrite(CktXmlNodeWritingContext* context)
{
    // Before writing, each valid view of the host gets a view group, made on demand, and the host
    // is handed that group. Without a host the groups are written as they stand.
    if (CktDataModelHost* host = GetHost()) {
        const uint32_t views = host->GetViewsArraySize();
        for (uint32_t view = 0; view < views; ++view) {
            if (host->IsValidView(view))
                host->SetViewGroupPropertyForView(view, GetViewGroupProperty(view, true));
        }
    }
    // Called last, so the base class sees the view groups added above.
    CktDataModelObject::OnBeforeWrite(context);
}

// Notifications: the central topic's tree and the relationships first, then the object's own.

template <class Operation>
void CktMap::ForEachObjectHolder(Operation operation)
{
    // The operation is called with two unrelated pointer types, so callers pass a generic lambda.
    // Absent children are skipped rather than created, which keeps a notification from altering
    // the document.
    if (CktTopicProperty* topic = m_topic.GetTypedElement())
        operation(topic);
    if (CktRelationshipsProperty* relationships = m_relationships.GetTypedElement())
        operation(relationships);
}

void CktMap::OnObjectModified(CktDataModelValueProperty* property)
{
    // No object below holds a store stamp, nor takes defaults from one; nor from the map's view
    // state (its zoom and scroll position).
    const bool viewState = property != nullptr && property->IsViewGroupContained();
    // A null property is not view state, so it is passed on unless IsStoreStamp claims it. A zoom
    // change, by contrast, stops here and spares the whole topic tree a notification.
    if (!viewState && !CktDocumentGroupProperty::IsStoreStamp(property))
        ForEachObjectHolder([property](auto* holder) { holder->AncestorObjectModified(property); });
    CktDataModelObject::OnAncestorObjectModified(property);
}

void CktMap::OnAncestorObjectModified(CktDataModelValueProperty* property)
{
    // No filter applies here: a change from above the map reaches topic and relationships whatever
    // the property is.
    ForEachObjectHolder([property](auto* holder) { holder->AncestorObjectModified(property); });
    CktDataModelObject::OnAncestorObjectModified(property);
}

void CktMap::OnObjectEntered()
{
    // The map itself has entered, but for the objects below it is an ancestor that did, hence the
    // different call on the holders.
    ForEachObjectHolder([](auto* holder) { holder->AncestorObjectEntered(); });
    CktDataModelObject::OnObjectEntered();
}

void CktMap::OnAncestorObjectEntered()
{
    ForEachObjectHolder([](auto* holder) { holder->AncestorObjectEntered(); });
    CktDataModelObject::OnAncestorObjectEntered();
}

void CktMap::OnObjectLeft()
{
    // Children hear of the leaving before the map's own base handling runs, the same order as on
    // entering and not its reverse.
    ForEachObjectHolder([](auto* holder) { holder->AncestorObjectLeft(); });
    CktDataModelObject::OnObjectLeft();
}

void CktMap::OnAncestorObjectLeft()
{
    ForEachObjectHolder([](auto* holder) { holder->AncestorObjectLeft(); });
    CktDataModelObject::OnAncestorObjectLeft();
}
