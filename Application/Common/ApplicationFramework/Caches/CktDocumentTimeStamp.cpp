#include "CktDocumentTimeStamp.h"

#include "CktBoundaryProperty.h"
#include "CktCollapsedProperty.h"
#include "CktConnectionProperty.h"
#include "CktDataModelObjectReference.h"
#include "CktDocument.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktFloatingTopicsProperty.h"
#include "CktRelationship.h"
#include "CktRelationshipCollection.h"
#include "CktSelectionProperty.h"
#include "CktSubTopicsProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicViewGroupProperty.h"
#include "CktVisibilityProperty.h"
#include "CktVisibilityStyleProperty.h"
#include "CktXmlSimpleNode.h"

#include <chrono>
#include <utility>
#include <vector>

IMPLEMENT_RUNTIME_CLASS(CktDocumentTimeStamp, CObject)

CktDocumentTimeStamp::CktDocumentTimeStamp(CktDocument* document) : m_pDocument(document)
{
    if (m_pDocument != nullptr && m_pDocument->GetEventPublisher() != nullptr)
        m_pDocument->GetEventPublisher()->Subscribe(this, &CktDocumentTimeStamp::OnEvent, kEventAny);
}

CktDocumentTimeStamp::~CktDocumentTimeStamp()
{
    if (m_pDocument != nullptr && m_pDocument->GetEventPublisher() != nullptr)
        m_pDocument->GetEventPublisher()->Unsubscribe(this, &CktDocumentTimeStamp::OnEvent);
    m_pDocument = nullptr;
}

void CktDocumentTimeStamp::Touch(EktDocumentTimeStampType type)
{
    m_times[type] = GetCurrentMilliseconds();
}

bool CktDocumentTimeStamp::IsNewerThan(uint32_t time, EktDocumentTimeStampType type) const
{
    auto found = m_times.find(type);
    return found == m_times.end() || time <= found->second;
}

uint32_t CktDocumentTimeStamp::GetCurrentMilliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

bool CktDocumentTimeStamp::ChangesVisibility(CObject* property)
{
    // Asked at every value change: the runtime classes answer faster than dynamic casts.
    return property != nullptr && (property->IsKindOf(&CktVisibilityProperty::classCktVisibilityProperty)
                                   || property->IsKindOf(&CktCollapsedProperty::classCktCollapsedProperty)
                                   || property->IsKindOf(&CktVisibilityStyleProperty::classCktVisibilityStyleProperty)
                                   || property->IsKindOf(&CktConnectionProperty::classCktConnectionProperty));
}

bool CktDocumentTimeStamp::IsCollapse(CObject* property)
{
    // A topic's own flag, not the one of its data container kept under another name.
    if (property == nullptr || !property->IsKindOf(&CktCollapsedProperty::classCktCollapsedProperty))
        return false;
    CktXmlElement* group = static_cast<CktCollapsedProperty*>(property)->GetParentElement();
    return group != nullptr && group->IsKindOf(&CktTopicViewGroupProperty::classCktTopicViewGroupProperty)
           && static_cast<CktTopicViewGroupProperty*>(group)->FindCollapsedProperty() == property;
}

namespace CktDocumentTimeStampDetail {
// Whether the topic sits in the central tree. A topic just put back (an undo) reports before it
// takes its kind: then it counts as inside when it is a sub-topic of a topic that is.
bool InCentralTree(CktTopic* topic, bool parentInside)
{
    if (topic->GetTopicKind() != 0)
        return !topic->IsOutsideCentralTree();
    CktXmlElement* container = topic->GetParentElement();
    return parentInside && container != nullptr && container->IsKindOf(&CktSubTopicsProperty::classCktSubTopicsProperty);
}
}  // namespace CktDocumentTimeStampDetail

bool CktDocumentTimeStamp::MayChangeHiding(CObject* object, std::unordered_set<CObject*>* looked)
{
    // Anything but a topic may; a topic's subtree is looked through, as large as the edit. A topic
    // looked at since the last change but additions was answered for then: a walk that found
    // something moved the serials with it there, and one that did not saw its whole subtree, where
    // only additions told on their own came since.
    auto* root = dynamic_cast<CktTopic*>(object);
    // A relationship hides or shows no topic but its callouts (and those of its own relationships).
    if (auto* relationship = dynamic_cast<CktRelationship*>(object)) {
        const CktRelationshipCollection* own = relationship->GetRelationships();
        return !relationship->GetFloatingTopicsToRead()->IsEmpty() || (own != nullptr && !own->IsEmpty());
    }
    if (root == nullptr)
        return true;
    if (looked != nullptr && looked->count(root) != 0)
        return false;
    auto* above = dynamic_cast<CktTopic*>(root->GetParentDataModelObject());
    const bool aboveInside = above != nullptr && above->GetTopicKind() != 0 && !above->IsOutsideCentralTree();
    std::vector<std::pair<CktTopic*, bool>> pending{{root, aboveInside}};
    while (!pending.empty()) {
        const auto [topic, parentInside] = pending.back();
        pending.pop_back();
        if (looked != nullptr && !looked->insert(topic).second)
            continue;
        ++ThreadWalkedTopics();
        // A boundary's holder is left behind when the boundary goes; only a boundary counts.
        CktBoundaryProperty* holder = topic->FindBoundaryProperty();
        if (!CktDocumentTimeStampDetail::InCentralTree(topic, parentInside) || (holder != nullptr && holder->GetBoundary() != nullptr))
            return true;
        const uint32_t views = topic->GetDataModelViewGroupPropertiesArraySize();
        for (uint32_t view = 0; view < views; ++view) {
            CktTopicViewGroupProperty* group = topic->GetTopicViewGroupProperty(view, false);
            if (group != nullptr && group->FindVisibilityProperty() != nullptr)
                return true;
        }
        for (CktTopicCollection* topics : {topic->GetSubTopicsToRead(), topic->GetFloatingTopicsToRead()}) {
            for (POSITION position = topics->GetHeadPosition(); position != nullptr;)
                pending.emplace_back(topics->GetNext(position), true);
        }
    }
    return false;
}

bool CktDocumentTimeStamp::IsBelowTopicIn(CObject* object, Passage& topics)
{
    // A branch enters with its root told last and leaves with its root told first: the root's
    // walk sees every topic below it as this topic's own walk would, through sub-topics and
    // floating topics. The walk up stops at a topic told or found below one still told.
    if (topics.told.empty())
        return false;
    topics.walk.clear();
    CObject* found = nullptr;
    CObject* below = object;
    while (found == nullptr && below != nullptr && below->IsKindOf(&CktTopic::classCktTopic)) {
        ++ThreadWalkedTopics();
        CktXmlElement* container = static_cast<CktTopic*>(below)->GetParentElement();
        if (container == nullptr || !(container->IsKindOf(&CktSubTopicsProperty::classCktSubTopicsProperty) ||
                                      container->IsKindOf(&CktFloatingTopicsProperty::classCktFloatingTopicsProperty)))
            return false;
        topics.walk.push_back(below);
        below = static_cast<CktTopic*>(below)->GetParentDataModelObject();
        if (below == nullptr || !below->IsKindOf(&CktTopic::classCktTopic))
            break;
        if (topics.told.count(below) != 0) {
            found = below;
        } else if (auto kept = topics.below.find(below); kept != topics.below.end() && topics.told.count(kept->second) != 0) {
            found = kept->second;
        }
    }
    if (found == nullptr)
        return false;
    for (CObject* walked : topics.walk)
        topics.below[walked] = found;
    return true;
}

namespace CktDocumentTimeStampDetail {
// Emptied at every event: an empty table is left as it is (clearing one still wipes all its
// buckets), and one grown by a large branch gives its memory back.
template <class TTable>
void Empty(TTable& table)
{
    if (table.empty())
        return;
    if (table.bucket_count() > 64)
        TTable().swap(table);
    else
        table.clear();
}
}  // namespace CktDocumentTimeStampDetail

void CktDocumentTimeStamp::Passage::Erase(CObject* object)
{
    told.erase(object);
    if (told.empty())
        CktDocumentTimeStampDetail::Empty(below);
}

void CktDocumentTimeStamp::Passage::Clear()
{
    CktDocumentTimeStampDetail::Empty(told);
    CktDocumentTimeStampDetail::Empty(below);
    CktDocumentTimeStampDetail::Empty(looked);
}

uint64_t& CktDocumentTimeStamp::ThreadWalkedTopics()
{
    thread_local uint64_t walked = 0;
    return walked;
}

bool CktDocumentTimeStamp::IsSelectionReference(CObject* object)
{
    if (object == nullptr || !object->IsKindOf(CktDataModelObjectReference::GetThisClass()))
        return false;
    CktXmlElement* parent = static_cast<CktDataModelObjectReference*>(object)->GetParentElement();
    return parent != nullptr && parent->IsKindOf(CktSelectionProperty::GetThisClass());
}

CObject* CktDocumentTimeStamp::FindBranchOf(CObject* object) const
{
    CktTopic* central = m_pDocument != nullptr ? m_pDocument->GetCentralTopic() : nullptr;
    if (central == nullptr || object == nullptr || !object->IsKindOf(&CktXmlSimpleNode::classCktXmlSimpleNode))
        return nullptr;
    CktTopic* below = nullptr;
    for (CObject* walk = object; walk != nullptr; walk = static_cast<CktXmlSimpleNode*>(walk)->GetParentElement()) {
        if (walk == central) {
            // A sub-topic's branch; the central topic's own values and floating topics are not one.
            CktXmlElement* container = below != nullptr ? below->GetParentElement() : nullptr;
            return container != nullptr && container->IsKindOf(&CktSubTopicsProperty::classCktSubTopicsProperty)
                           && container->GetParentElement() == central
                       ? below
                       : nullptr;
        }
        if (walk->IsKindOf(&CktTopic::classCktTopic))
            below = static_cast<CktTopic*>(walk);
    }
    return nullptr;
}

void CktDocumentTimeStamp::RecordTouchedBranch(CObject* branch)
{
    constexpr size_t kKept = 256;
    if (!m_touched.empty() && m_touched.back().branch == branch) {
        m_touched.back().serial = m_visibilitySerial;
        return;
    }
    if (m_touched.size() >= kKept) {
        m_touchedFloor = m_touched[kKept / 2 - 1].serial;
        m_touched.erase(m_touched.begin(), m_touched.begin() + kKept / 2);
    }
    m_touched.push_back(TouchedBranch{m_visibilitySerial, branch});
}

bool CktDocumentTimeStamp::GetTouchedBranchesSince(uint64_t visibilitySerial, std::unordered_set<const CObject*>& branches) const
{
    if (visibilitySerial < m_touchedFloor || visibilitySerial > m_visibilitySerial)
        return false;
    for (auto touched = m_touched.rbegin(); touched != m_touched.rend() && touched->serial > visibilitySerial; ++touched) {
        if (touched->branch == nullptr)
            return false;
        branches.insert(touched->branch);
    }
    return true;
}

void CktDocumentTimeStamp::OnEvent(CktEvent* event, void* context)
{
    auto* self = static_cast<CktDocumentTimeStamp*>(context);
    if (event->GetId() != kEventBeforeObjectAdded && event->GetId() != kEventObjectAdded)
        self->m_entering.Clear();
    if (event->GetId() != kEventBeforeObjectRemoved && event->GetId() != kEventObjectRemoved)
        self->m_leaving.Clear();
    switch (event->GetId()) {
    case kEventSelectionChanged:
        self->Touch(kDocumentTimeStampSelection);
        break;
    case kEventBeforeObjectRemoved:
        // A selection's references come and go with every selection change and show nothing.
        self->m_pRemovedSelectionReference = IsSelectionReference(event->GetObject()) ? event->GetObject() : nullptr;
        if (self->m_pRemovedSelectionReference == nullptr && !IsBelowTopicIn(event->GetObject(), self->m_leaving)
            && MayChangeHiding(event->GetObject(), nullptr)) {
            ++self->m_hidingSerial;
            ++self->m_hiddenSerial;
        }
        if (event->GetObject() != nullptr && event->GetObject()->IsKindOf(&CktTopic::classCktTopic))
            self->m_leaving.Insert(event->GetObject());
        if (self->m_pRemovedSelectionReference == nullptr && event->GetObject() != nullptr)
            self->m_leavingBranches[event->GetObject()] = self->FindBranchOf(event->GetObject());
        break;
    case kEventBeforeObjectAdded:
        self->m_entering.Insert(event->GetObject());
        break;
    case kEventObjectAdded:
        self->m_entering.Erase(event->GetObject());
        if (!IsSelectionReference(event->GetObject())) {
            ++self->m_visibilitySerial;
            ++self->m_depthSerial;
            self->RecordTouchedBranch(self->FindBranchOf(event->GetObject()));
            if (!IsBelowTopicIn(event->GetObject(), self->m_entering) && MayChangeHiding(event->GetObject(), &self->m_entering.looked)) {
                ++self->m_hidingSerial;
                ++self->m_hiddenSerial;
            }
        }
        self->Touch(kDocumentTimeStampContent);
        break;
    case kEventObjectRemoved:
        self->m_leaving.Erase(event->GetObject());
        if (event->GetObject() != self->m_pRemovedSelectionReference) {
            ++self->m_visibilitySerial;
            ++self->m_depthSerial;
            const auto leaving = self->m_leavingBranches.find(event->GetObject());
            self->RecordTouchedBranch(leaving != self->m_leavingBranches.end() ? leaving->second : nullptr);
        }
        self->m_leavingBranches.erase(event->GetObject());
        self->m_pRemovedSelectionReference = nullptr;
        self->Touch(kDocumentTimeStampContent);
        break;
    case kEventValuePropertyModified:
        if (ChangesVisibility(event->GetObject())) {
            ++self->m_visibilitySerial;
            self->RecordTouchedBranch(self->FindBranchOf(event->GetObject()));
            ++self->m_hidingSerial;
            if (event->GetObject()->IsKindOf(&CktVisibilityProperty::classCktVisibilityProperty))
                ++self->m_hiddenSerial;
            if (!IsCollapse(event->GetObject()))
                ++self->m_depthSerial;
        }
        self->Touch(kDocumentTimeStampContent);
        break;
    default:
        break;
    }
}
