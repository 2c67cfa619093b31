/*
 * Decides which topics a find walk reports and which ones it descends into, according to the phase
 * bits. AcceptTopic and AcceptSubTopics first test the tree a topic belongs to, then leave the
 * visibility test to CktVisibleTopicsFilter. If both bits are set, kMainTree wins.
 */
#include "CktFindAndReplaceTopicsFilter.h"

#include "CktAppDataModelUtilities.h"
#include "CktDocument.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktView.h"

IMPLEMENT_RUNTIME_CLASS(CktFindAndReplaceTopicsFilter, CktVisibleTopicsFilter)

CktFindAndReplaceTopicsFilter::CktFindAndReplaceTopicsFilter(CktView* view, uint32_t phases, bool ignoreCollapsed)
    : CktVisibleTopicsFilter(view, ignoreCollapsed), m_pFilterView(view), m_phases(phases)
{
}

CktFindAndReplaceTopicsFilter::~CktFindAndReplaceTopicsFilter() = default;

bool CktFindAndReplaceTopicsFilter::IsRoot(CktTopic* topic)
{
    if ((topic->GetTopicKind() & TopicKindRoot) != 0)
        return true;
    CktDocument* document = CktAppDataModelUtilities::GetDocumentOfObject(topic);
    if (document == nullptr || !document->IsMapPartDocument())
        return false;
    CktTopicCollection* children = document->GetCentralTopic()->GetSubTopicsToRead();
    for (POSITION position = children->GetHeadPosition(); position != nullptr;) {
        CktTopic* child = children->GetNext(position);
        // The first visible child settles the answer and ends the loop, so at most one child
        // counts as the root.
        if (m_pFilterView->IsObjectVisible(child, false))
            return child == topic;
    }
    return false;
}

bool CktFindAndReplaceTopicsFilter::AcceptTopic(CktTopic* topic)
{
    const bool floating = CktAppDataModelUtilities::IsInFloatingTopicTree(topic);
    if ((m_phases & kMainTree) != 0) {
        if (floating)
            return false;
    } else if ((m_phases & kFloatingTrees) != 0) {
        // The root passes in the floating phase too; CktFindCommand::CollectOrder removes it again
        // from the floating list.
        if (!floating && !IsRoot(topic))
            return false;
    } else {
        return false;
    }
    return CktVisibleTopicsFilter::AcceptTopic(topic);
}

bool CktFindAndReplaceTopicsFilter::AcceptSubTopics(CktTopic* topic)
{
    const bool floating = CktAppDataModelUtilities::IsInFloatingTopicTree(topic);
    if ((m_phases & kMainTree) != 0) {
        if (floating && (topic->GetTopicKind() & TopicKindRoot) == 0)
            return false;
    } else if ((m_phases & kFloatingTrees) != 0) {
        // Tests the topic kind, not IsRoot: a child that stands in as root of a map part is
        // accepted as a topic but not descended into here.
        if (!floating && (topic->GetTopicKind() & TopicKindRoot) == 0)
            return false;
    } else if ((topic->GetTopicKind() & TopicKindRoot) == 0) {
        return false;
    }
    return CktVisibleTopicsFilter::AcceptSubTopics(topic);
}
