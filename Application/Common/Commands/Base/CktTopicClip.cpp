/*
 * Moves topics by cloning, deleting and reinserting them. Take records the relationships of the
 * whole subtree, then clones and deletes the topic; InsertInto puts the clones into a list and
 * calls RestoreRelationships. The clip owns its clones until an insert succeeds, and deletes those
 * that are refused or left over.
 */
#include "CktTopicClip.h"

#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktDataModelHost.h"
#include "CktMap.h"
#include "CktRelationship.h"
#include "CktRelationshipCollection.h"
#include "CktRelationshipsProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicsProperty.h"

#include <algorithm>

CktTopicClip::~CktTopicClip()
{
    for (CktTopic* copy : m_topics)
        copy->Delete();
    for (const KeptRelationship& kept : m_relationships)
        kept.copy->Delete();
}

void CktTopicClip::Take(CktTopic* topic)
{
    if (m_pMap == nullptr && topic->GetHost() != nullptr)
        m_pMap = topic->GetHost()->GetMap();
    // Must run before the delete, which takes the relationships out of the map's list and with
    // them the places to remember.
    KeepRelationships(topic);
    m_topics.push_back(static_cast<CktTopic*>(topic->Clone()));
    topic->Delete();
}

// Walks down from the object through callouts, subtopics, floating topics and the boundary, so
// relationships attached anywhere in the subtree are found.
void CktTopicClip::KeepRelationships(CktDataModelObject* object)
{
    if (m_pMap != nullptr && object->HasRelationships()) {
        CktRelationshipCollection* all = m_pMap->GetRelationshipsProperty()->GetRelationshipCollection();
        CktRelationshipCollection* relationships = object->GetRelationships();
        for (POSITION position = relationships->GetHeadPosition(); position != nullptr;) {
            CktRelationship* relationship = relationships->GetNext(position);
            // A relationship between two topics of the subtree is met once from each end. Clones
            // keep the object id, so comparing ids stops a second copy.
            const bool kept = std::any_of(m_relationships.begin(), m_relationships.end(), [&](const KeptRelationship& k) {
                return k.copy->GetObjectId() == relationship->GetObjectId();
            });
            uint32_t index = 0;
            bool listed = false;
            for (POSITION walk = all->GetHeadPosition(); walk != nullptr && !listed; ++index)
                listed = all->GetNext(walk) == relationship;
            if (kept || !listed)
                continue;
            // The walk steps once past the match: for B in A, B, C it stops at 2, and the place is
            // 1.
            --index;
            m_relationships.push_back({static_cast<CktRelationship*>(relationship->Clone()), index});
            // Its callouts go with it.
            CktTopicCollection* callouts = relationship->GetFloatingTopics();
            for (POSITION walk = callouts->GetHeadPosition(); walk != nullptr;)
                KeepRelationships(callouts->GetNext(walk));
        }
    }
    if (!object->IsKindOf(&CktTopic::classCktTopic))
        return;
    auto* topic = static_cast<CktTopic*>(object);
    for (CktTopicCollection* children : {topic->GetSubTopics(), topic->GetFloatingTopics()})
        for (POSITION position = children->GetHeadPosition(); position != nullptr;)
            KeepRelationships(children->GetNext(position));
    CktBoundaryProperty* boundaryProperty = topic->FindBoundaryProperty();
    if (boundaryProperty != nullptr && boundaryProperty->GetBoundary() != nullptr)
        KeepRelationships(boundaryProperty->GetBoundary());
}

std::vector<CktTopic*> CktTopicClip::InsertInto(CktTopicsProperty* list, CktTopic* before)
{
    std::vector<CktTopic*> inserted;
    std::vector<CktTopic*> copies;
    // Ownership leaves the clip here, so its destructor cannot delete topics that are back in the
    // map.
    copies.swap(m_topics);
    for (CktTopic* copy : copies) {
        // Looked up again for each copy because every insert shifts the sibling. With the sibling
        // at 2, the first copy goes to 2 and the second to 3, which keeps their order.
        const uint32_t index = before != nullptr ? list->FindIndexOf(before) : CktTopicsProperty::LastIndex;
        if (list->TryToInsertBefore(index, copy))
            inserted.push_back(copy);
        else
            copy->Delete();
    }
    RestoreRelationships();
    return inserted;
}

void CktTopicClip::RestoreRelationships()
{
    if (m_pMap == nullptr)
        return;
    // Lowest place first, so each index is right when its turn comes. With B and D missing from A,
    // B, C, D, inserting B at 1 makes room for D at 3.
    std::sort(m_relationships.begin(), m_relationships.end(),
              [](const KeptRelationship& a, const KeptRelationship& b) { return a.index < b.index; });
    // Relationships that cannot connect yet stay in the clip for a later call; the destructor
    // deletes any that remain.
    std::vector<KeptRelationship> waiting;
    for (const KeptRelationship& kept : m_relationships) {
        if (!kept.copy->IsValidToConnect()) {
            waiting.push_back(kept);
            continue;
        }
        if (!m_pMap->GetRelationshipsProperty()->TryToInsertBefore(kept.index, kept.copy))
            kept.copy->Delete();
    }
    m_relationships.swap(waiting);
}
