/*
 * Moves the selection from a start topic to the nearest tagged topic after or before it in the
 * view's walk order. The constructor fixes the view and the start, so a command steps from the
 * selection as it was when built, and a further step needs a new command. FindTarget does the
 * search for both CanExecute and Execute, over a topic list that comes from CollectVisibleTopics
 * or was kept by CktValidationMemo.
 */
#include "CktNavigateTopicTagCommand.h"

#include "CktCenterObjectInViewCommand.h"
#include "CktDocument.h"
#include "CktMakeDataModelObjectVisibleCommand.h"
#include "CktMapViewGroupProperty.h"
#include "CktSelectionProperty.h"
#include "CktTopic.h"
#include "CktTopicIteratorOptions.h"
#include "CktValidationMemo.h"
#include "CktView.h"
#include "CktVisibleTopicsIterator.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <utility>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktNavigateTopicTagCommand, CktCommand)

CktNavigateTopicTagCommand::CktNavigateTopicTagCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_NAVIGATE_MAP"));
    if (document == nullptr)
        return;
    m_pView = document->GetActiveView();
    if (CktSelectionProperty* selection = document->GetActiveViewSelectionProperty())
        m_pStart = dynamic_cast<CktTopic*>(selection->GetPrimaryDataModelObjectOfType(CktTopic::GetThisSchemaTypeMap()));
    // With no topic as the primary selection, the search starts from the central topic.
    if (m_pStart == nullptr)
        m_pStart = document->GetCentralTopic();
}

CktNavigateTopicTagCommand::~CktNavigateTopicTagCommand() = default;

std::vector<CktTopic*> CktNavigateTopicTagCommand::CollectVisibleTopics(CktView* view, CktTopic* central)
{
    std::vector<CktTopic*> topics;
    if (view == nullptr || central == nullptr)
        return topics;
    const CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics);
    CktVisibleTopicsIterator walk(view, central, &options, false);
    // Ends on either sign of exhaustion: no current topic, or a MoveNext that fails.
    for (CktTopic* topic = walk.GetCurrentTopic(); topic != nullptr; topic = walk.GetCurrentTopic()) {
        topics.push_back(topic);
        if (!walk.MoveNext())
            break;
    }
    return topics;
}

CktTopic* CktNavigateTopicTagCommand::FindTarget()
{
    CktTopic* central = m_pDocument != nullptr ? m_pDocument->GetCentralTopic() : nullptr;
    if (m_pStart == nullptr)
        return nullptr;
    std::vector<CktTopic*> collected;
    const std::vector<CktTopic*>* kept = CktValidationMemo::FindVisibleTopics(m_pView, central);
    if (kept == nullptr) {
        collected = CollectVisibleTopics(m_pView, central);
        kept = &collected;
        // Validation asks for both directions under two names each: one walk serves them.
        if (CktValidationMemo::IsOpen()) {
            CktValidationMemo::KeepVisibleTopics(m_pView, central, std::move(collected));
            // The list was moved out of collected, so kept must now point at the memo's copy
            // instead of the moved-from vector.
            kept = CktValidationMemo::FindVisibleTopics(m_pView, central);
        }
    }
    const std::vector<CktTopic*>& topics = *kept;
    if (topics.empty())
        return nullptr;
    const auto count = static_cast<std::ptrdiff_t>(topics.size());
    const std::ptrdiff_t found = std::find(topics.begin(), topics.end(), m_pStart) - topics.begin();
    const std::ptrdiff_t step = m_direction == kForwards ? 1 : -1;
    // From a start the walk does not show, the whole map is searched once.
    std::ptrdiff_t index = found < count ? found : (m_direction == kForwards ? -1 : count);
    for (std::ptrdiff_t seen = 0; seen < count; ++seen) {
        // Adding count keeps the dividend from going negative, since % would then give a negative
        // index. With 5 topics, backwards from 0 gives (0 - 1 + 5) % 5 = 4, and forwards from 4
        // gives (4 + 1 + 5) % 5 = 0. A start outside the list enters as -1 or 5, so the first
        // topic tested is 0 or 4.
        index = (index + step + count) % count;
        CktTopic* topic = topics[static_cast<size_t>(index)];
        // Back at the start after a full circle: every other topic was passed and none had a tag.
        if (topic == m_pStart)
            return nullptr;
        if (topic->HasTopicTag())
            return topic;
    }
    return nullptr;
}

bool CktNavigateTopicTagCommand::CanExecute()
{
    // Any tagged topic but the start is a target when shown: without one nothing is walked.
    if (m_pStart == nullptr || !CktTopic::HostHasTaggedTopic(m_pDocument, m_pStart))
        return false;
    CktTopic* target = FindTarget();
    return target != nullptr && target != m_pStart;
}

void CktNavigateTopicTagCommand::Execute()
{
    // Searched anew, because CanExecute stores no result for this call to use.
    CktTopic* target = FindTarget();
    CktMapViewGroupProperty* group = m_pView != nullptr ? m_pView->GetMapViewGroupProperty() : nullptr;
    if (target == nullptr || group == nullptr)
        return;
    const auto viewIndex = static_cast<int32_t>(m_pView->GetViewIndex());
    if (m_selectAndCenter) {
        group->GetSelectionProperty()->SetDataModelObject(target);
        CktCenterObjectInViewCommand centre(m_pDocument, target, viewIndex);
        CktCommand::Process(&centre);
    } else {
        CktMakeDataModelObjectVisibleCommand visible(m_pDocument, viewIndex, target);
        CktCommand::Process(&visible);
        group->GetSelectionProperty()->SetDataModelObject(target);
    }
}
