/*
 * Answers questions about a collection of document objects without changing it: its size, its
 * primary member, and whether it holds objects of a class or topics in a certain role. The last
 * member counts as primary, so the primary lookups walk from the tail, while the class and topic
 * tests walk from the head. Role questions share one template that filters the members down to
 * topics and hands each to a predicate, which decides from facts such as kind bits, level or
 * parent object. No answer is cached, so each call reads the collection as it stands.
 */
#include "CktDataModelObjectCollectionUtilities.h"

#include "CktDataModelClassRecords.h"
#include "CktDataModelObject.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelProperty.h"
#include "CktTopicInternal.h"
#include "CktXmlSchemaTypeMap.h"
#include "EktTopicKind.h"

IMPLEMENT_RUNTIME_CLASS(CktDataModelObjectCollectionUtilities, CObject)

namespace {

// The member as a topic, or null.
CktTopicInternal* CktCollectionTopic(CktDataModelObject* object)
{
    // The class record decides first, then the dynamic_cast crosses from the object to its
    // separate topic interface. An object that fails either step gives null, which the callers
    // treat as not being a topic.
    if (!CktDataModelClassRecords::IsKindOf(object, CktDataModelClassRecords::GetTopicClass()))
        return nullptr;
    return dynamic_cast<CktTopicInternal*>(object);
}

bool CktCollectionIsRoot(const CktTopicInternal* topic)
{
    return (topic->GetTopicKindInternal() & TopicKindRoot) != 0;
}

// The topic's kind tests, decided from its kind bits and level alone.
bool CktCollectionIsFloating(const CktTopicInternal* topic)
{
    const uint16_t kind = topic->GetTopicKindInternal();
    // This depends on the order of the enum values: any kind value from TopicKindTopicCallout
    // upward counts as floating, whatever its other bits are.
    return kind >= TopicKindTopicCallout || (kind & (TopicKindLabel | TopicKindSummary)) != 0;
}

bool CktCollectionIsMain(const CktTopicInternal* topic)
{
    const uint16_t kind = topic->GetTopicKindInternal();
    // Level 0 with a subtopic bit is not enough for a main topic: any of these three bits rules it
    // out.
    const bool subTopicOutsideCentralTree =
        (kind & (TopicKindLabelSubTopic | TopicKindCalloutSubTopic | TopicKindSummarySubTopic)) != 0;
    return topic->GetLevelInternal() == 0 && (kind & TopicKindsSubTopic) != 0 && !subTopicOutsideCentralTree;
}

}  // namespace

// Keeps the pointer, not a copy of the members, so later changes to the collection show in the
// answers. The queries use it without a null test, so the collection must exist and outlive this
// object.
CktDataModelObjectCollectionUtilities::CktDataModelObjectCollectionUtilities(CktDataModelObjectCollection* collection)
    : m_pCollection(collection)
{
}

CktDataModelObjectCollectionUtilities::~CktDataModelObjectCollectionUtilities() = default;

bool CktDataModelObjectCollectionUtilities::IsEmpty() const
{
    return m_pCollection->IsEmpty();
}

uint32_t CktDataModelObjectCollectionUtilities::GetDataModelObjectCount() const
{
    return static_cast<uint32_t>(m_pCollection->GetCount());
}

CktDataModelObject* CktDataModelObjectCollectionUtilities::GetDataModelObjectAt(uint32_t index) const
{
    POSITION pos = m_pCollection->FindIndex(index);
    return pos != nullptr ? m_pCollection->GetAt(pos) : nullptr;
}

bool CktDataModelObjectCollectionUtilities::HasDataModelObject(CktDataModelObject* object) const
{
    return m_pCollection->Find(object) != nullptr;
}

// Appending an object makes it the primary one, because the tail is what counts. Empty is tested
// first so that GetTail is asked only when there is a member.
CktDataModelObject* CktDataModelObjectCollectionUtilities::GetPrimaryDataModelObject() const
{
    return m_pCollection->IsEmpty() ? nullptr : m_pCollection->GetTail();
}

// Of several members with the type, the one nearest the tail wins. Type maps are compared by
// pointer.
CktDataModelObject* CktDataModelObjectCollectionUtilities::GetPrimaryDataModelObjectOfType(const CktXmlSchemaTypeMap* type) const
{
    for (POSITION pos = m_pCollection->GetTailPosition(); pos != nullptr;) {
        CktDataModelObject* object = m_pCollection->GetPrev(pos);
        if (object->GetSchemaTypeMap() == type)
            return object;
    }
    return nullptr;
}

// Without the null guard, a map that names no runtime class would match a null record. For topic
// A, boundary B and topic C in that order, the topic record gives C.
CktDataModelObject* CktDataModelObjectCollectionUtilities::GetPrimaryOfClass(const CRuntimeClass* record) const
{
    // Exactly the class's type map: the map made for the class names it as its class.
    if (record == nullptr)
        return nullptr;
    for (POSITION pos = m_pCollection->GetTailPosition(); pos != nullptr;) {
        CktDataModelObject* object = m_pCollection->GetPrev(pos);
        const CktXmlSchemaTypeMap* map = object->GetSchemaTypeMap();
        if (map != nullptr && map->GetTypeRuntimeClass() == record)
            return object;
    }
    return nullptr;
}

CktDataModelObject* CktDataModelObjectCollectionUtilities::GetPrimaryTopic() const
{
    return GetPrimaryOfClass(CktDataModelClassRecords::GetTopicClass());
}

CktDataModelObject* CktDataModelObjectCollectionUtilities::GetPrimaryBoundary() const
{
    return GetPrimaryOfClass(CktDataModelClassRecords::GetBoundaryClass());
}

CktDataModelObject* CktDataModelObjectCollectionUtilities::GetPrimaryRelationship() const
{
    return GetPrimaryOfClass(CktDataModelClassRecords::GetRelationshipClass());
}

// Uses the kind test, not the exact comparison of GetPrimaryOfClass, so a true result does not
// promise that the matching primary lookup finds an object.
bool CktDataModelObjectCollectionUtilities::HasOfClass(const CRuntimeClass* record) const
{
    for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr;) {
        if (CktDataModelClassRecords::IsKindOf(m_pCollection->GetNext(pos), record))
            return true;
    }
    return false;
}

bool CktDataModelObjectCollectionUtilities::HasTopic() const
{
    return HasOfClass(CktDataModelClassRecords::GetTopicClass());
}

bool CktDataModelObjectCollectionUtilities::HasBoundary() const
{
    return HasOfClass(CktDataModelClassRecords::GetBoundaryClass());
}

bool CktDataModelObjectCollectionUtilities::HasRelationship() const
{
    return HasOfClass(CktDataModelClassRecords::GetRelationshipClass());
}

// True as soon as one topic satisfies the predicate; false for an empty collection or one without
// topics. The predicate gets both views of the member: the object leads to its parent, the topic
// interface to kind and level.
template <class Predicate>
bool CktDataModelObjectCollectionUtilities::HasTopicWhere(Predicate predicate) const
{
    for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = m_pCollection->GetNext(pos);
        if (CktTopicInternal* topic = CktCollectionTopic(object)) {
            if (predicate(object, topic))
                return true;
        }
    }
    return false;
}

bool CktDataModelObjectCollectionUtilities::HasRootTopic() const
{
    return HasTopicWhere([](CktDataModelObject*, CktTopicInternal* topic) { return CktCollectionIsRoot(topic); });
}

bool CktDataModelObjectCollectionUtilities::HasRootTopicOnly() const
{
    // A root topic together with any other member, even one that is not a topic, gives false.
    if (m_pCollection->GetCount() != 1)
        return false;
    CktTopicInternal* topic = CktCollectionTopic(m_pCollection->GetHead());
    return topic != nullptr && CktCollectionIsRoot(topic);
}

// Not the negation of HasRootTopic: a root and a subtopic together make both true, and a
// collection without topics makes both false.
bool CktDataModelObjectCollectionUtilities::HasNotRootTopic() const
{
    return HasTopicWhere([](CktDataModelObject*, CktTopicInternal* topic) { return !CktCollectionIsRoot(topic); });
}

bool CktDataModelObjectCollectionUtilities::HasFloatingTopic() const
{
    return HasTopicWhere([](CktDataModelObject*, CktTopicInternal* topic) { return CktCollectionIsFloating(topic); });
}

bool CktDataModelObjectCollectionUtilities::HasNotFloatingTopic() const
{
    return HasTopicWhere([](CktDataModelObject*, CktTopicInternal* topic) { return !CktCollectionIsFloating(topic); });
}

// One and the same topic must pass both tests. A root topic plus a floating one can satisfy
// HasNotFloatingTopic and HasNotRootTopic separately, yet gives false here.
bool CktDataModelObjectCollectionUtilities::HasNotFloatingNotRootTopic() const
{
    return HasTopicWhere([](CktDataModelObject*, CktTopicInternal* topic) {
        return !CktCollectionIsFloating(topic) && !CktCollectionIsRoot(topic);
    });
}

bool CktDataModelObjectCollectionUtilities::HasNotFloatingNotRootNotMainTopic() const
{
    return HasTopicWhere([](CktDataModelObject*, CktTopicInternal* topic) {
        return !CktCollectionIsFloating(topic) && !CktCollectionIsRoot(topic) && !CktCollectionIsMain(topic);
    });
}

bool CktDataModelObjectCollectionUtilities::HasMainTopic() const
{
    return HasTopicWhere([](CktDataModelObject*, CktTopicInternal* topic) { return CktCollectionIsMain(topic); });
}

bool CktDataModelObjectCollectionUtilities::HasSummaryTopic() const
{
    return HasTopicWhere(
        [](CktDataModelObject*, CktTopicInternal* topic) { return (topic->GetTopicKindInternal() & TopicKindSummary) != 0; });
}

// The parent decides, not the TopicKindLabel bit: any floating topic directly under a root topic
// counts.
bool CktDataModelObjectCollectionUtilities::HasLabel() const
{
    return HasTopicWhere([](CktDataModelObject* object, CktTopicInternal* topic) {
        if (!CktCollectionIsFloating(topic))
            return false;
        CktTopicInternal* parent = CktCollectionTopic(object->GetParentDataModelObject());
        return parent != nullptr && CktCollectionIsRoot(parent);
    });
}

// Complements HasLabel: a floating topic counts when its parent is a relationship or a topic other
// than a root. One whose parent is neither a topic nor a relationship is neither label nor
// callout.
bool CktDataModelObjectCollectionUtilities::HasCallout() const
{
    return HasTopicWhere([](CktDataModelObject* object, CktTopicInternal* topic) {
        if (!CktCollectionIsFloating(topic))
            return false;
        CktDataModelObject* parent = object->GetParentDataModelObject();
        if (CktDataModelClassRecords::IsKindOf(parent, CktDataModelClassRecords::GetRelationshipClass()))
            return true;
        CktTopicInternal* parentTopic = CktCollectionTopic(parent);
        return parentTopic != nullptr && !CktCollectionIsRoot(parentTopic);
    });
}

bool CktDataModelObjectCollectionUtilities::HasCalloutAttachedToRelationship() const
{
    return HasTopicWhere([](CktDataModelObject* object, CktTopicInternal* topic) {
        return CktCollectionIsFloating(topic)
               && CktDataModelClassRecords::IsKindOf(object->GetParentDataModelObject(),
                                                     CktDataModelClassRecords::GetRelationshipClass());
    });
}

bool CktDataModelObjectCollectionUtilities::HasTopicWithoutBoundary() const
{
    return HasTopicWhere([](CktDataModelObject*, CktTopicInternal* topic) {
        if (CktCollectionIsRoot(topic))
            return false;
        CktDataModelProperty* boundary = topic->GetBoundaryPropertyInternal();
        // A topic that has no boundary property at all does not count; the property must be there
        // and be empty.
        return boundary != nullptr && boundary->IsEmpty();
    });
}

uint32_t CktDataModelObjectCollectionUtilities::GetTopicsCount(bool topLevelOnly) const
{
    if (!topLevelOnly) {
        uint32_t count = 0;
        for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr;) {
            if (CktCollectionTopic(m_pCollection->GetNext(pos)) != nullptr)
                ++count;
        }
        return count;
    }
    // A topic below one already collected is dropped; a topic above collected ones replaces
    // every one of them.
    CktDataModelObjectCollection collected;
    // Members may come in any order, so both directions are checked. For child C, its parent P and
    // an unrelated topic S, C is collected, P replaces it and S joins: the result is 2, against 3
    // without the flag.
    for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* topic = m_pCollection->GetNext(pos);
        if (CktCollectionTopic(topic) == nullptr)
            continue;
        bool below = false;
        for (POSITION at = collected.GetHeadPosition(); at != nullptr && !below;)
            below = topic->IsDescendantOf(collected.GetNext(at), true);
        if (below)
            continue;
        for (POSITION at = collected.GetHeadPosition(); at != nullptr;) {
            // GetNext moves the position on before RemoveAt drops the current entry, so the walk
            // never continues from a removed position. RemoveAt takes the object off this local
            // list only; the list is standalone and its delete flag stays off, so the document
            // keeps its objects.
            POSITION current = at;
            if (collected.GetNext(at)->IsDescendantOf(topic, true))
                collected.RemoveAt(current);
        }
        collected.AddTail(topic);
    }
    return static_cast<uint32_t>(collected.GetCount());
}
