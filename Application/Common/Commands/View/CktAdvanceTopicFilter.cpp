/*
 * Narrows the visible topics by one of two rules: the tree of the anchor, or rows of topics.
 * IsExcluded runs ahead of the base class in both accept methods, so an excluded topic is refused
 * together with its sub-topics. Topics that merely lead to the anchor therefore have to be let
 * through by the row rule.
 */
#include "CktAdvanceTopicFilter.h"

#include "CktAppDataModelUtilities.h"
#include "CktRelationship.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"

#include <algorithm>
#include <vector>

IMPLEMENT_RUNTIME_CLASS(CktAdvanceTopicFilter, CktVisibleTopicsFilter)

namespace {

// The topic itself or one of its parent topics is the anchor.
bool AdvanceFilterIsAtOrBelow(CktTopic* topic, const CktTopic* anchor)
{
    for (CktTopic* walk = topic; walk != nullptr; walk = walk->GetParentTopic()) {
        // A null anchor matches nothing, as the loop ends before null is compared.
        if (walk == anchor)
            return true;
    }
    return false;
}

}  // namespace

CktAdvanceTopicFilter::CktAdvanceTopicFilter(CktView* view, CktTopic* anchor, CktTopic* start, bool ignoreCollapsed, uint32_t rule)
    : CktVisibleTopicsFilter(view, ignoreCollapsed), m_pAnchor(anchor), m_pStart(start), m_rule(rule)
{
}

CktAdvanceTopicFilter::~CktAdvanceTopicFilter() = default;

bool CktAdvanceTopicFilter::IsTreeRootKind(const CktTopic* topic)
{
    // The >= compares the kind as a number, so kinds above TopicKindTopicCallout count too.
    return topic != nullptr && ((topic->GetTopicKind() & (TopicKindLabel | TopicKindSummary)) != 0 || topic->GetTopicKind() >= TopicKindTopicCallout);
}

bool CktAdvanceTopicFilter::AcceptTopic(CktTopic* topic)
{
    return !IsExcluded(topic) && CktVisibleTopicsFilter::AcceptTopic(topic);
}

bool CktAdvanceTopicFilter::AcceptSubTopics(CktTopic* topic)
{
    return !IsExcluded(topic) && CktVisibleTopicsFilter::AcceptSubTopics(topic);
}

bool CktAdvanceTopicFilter::IsExcluded(CktTopic* topic)
{
    if (m_rule == kRows)
        return IsExcludedByRows(topic);
    if (!AdvanceFilterIsAtOrBelow(topic, m_pAnchor))
        return true;
    // With the central topic as anchor, floating topics can lie below it as well, so they are
    // sorted out here.
    return !IsTreeRootKind(m_pAnchor) && CktAppDataModelUtilities::IsInFloatingTopicTree(topic);
}

bool CktAdvanceTopicFilter::IsLeafRowTopic(CktTopic* topic)
{
    // A row is a parent's sub-topics taken together: if one of three siblings has a sub-topic, all
    // three stay; if none has, all three are leaves. Start is exempt so that the walk can still
    // find its place.
    if (topic == m_pStart || topic == m_pAnchor)
        return false;
    CktTopic* parent = topic->GetParentTopic();
    if (parent == nullptr)
        return true;
    CktTopicCollection* siblings = parent->GetSubTopicsToRead();
    for (POSITION position = siblings->GetHeadPosition(); position != nullptr;) {
        if (!siblings->GetNext(position)->GetSubTopicsToRead()->IsEmpty())
            return false;
    }
    return true;
}

bool CktAdvanceTopicFilter::IsAboveAnchor(CktTopic* topic)
{
    // Up through parent objects; a relationship continues through both its ends.
    std::vector<CktDataModelObject*> pending{m_pAnchor};
    // Relationship ends can lead back to objects already met; seen keeps the climb from looping.
    std::vector<CktDataModelObject*> seen;
    while (!pending.empty()) {
        CktDataModelObject* walk = pending.back();
        pending.pop_back();
        if (walk == nullptr || std::find(seen.begin(), seen.end(), walk) != seen.end())
            continue;
        if (walk == topic)
            return true;
        seen.push_back(walk);
        if (auto* relationship = dynamic_cast<CktRelationship*>(walk)) {
            pending.push_back(relationship->GetConnectionObject(0));
            pending.push_back(relationship->GetConnectionObject(1));
        } else {
            pending.push_back(walk->GetParentDataModelObject());
        }
    }
    return false;
}

bool CktAdvanceTopicFilter::IsExcludedByRows(CktTopic* topic)
{
    if (topic->IsMainTopic())
        return false;
    if (!AdvanceFilterIsAtOrBelow(topic, m_pAnchor))
        return (topic->GetTopicKind() & TopicKindRoot) == 0 && !IsAboveAnchor(topic);
    if (IsLeafRowTopic(topic))
        return true;
    // The anchor is not null here, since a null one fails the at-or-below test above. Under a
    // callout anchor, other callouts are left out.
    if (m_pAnchor->GetTopicKind() >= TopicKindTopicCallout)
        return topic != m_pAnchor && topic->GetTopicKind() >= TopicKindTopicCallout;
    if (IsTreeRootKind(m_pAnchor))
        return false;
    return CktAppDataModelUtilities::IsInFloatingTopicTree(topic) || CktAppDataModelUtilities::IsInCalloutTree(topic)
        || CktAppDataModelUtilities::IsInSummaryTree(topic);
}
