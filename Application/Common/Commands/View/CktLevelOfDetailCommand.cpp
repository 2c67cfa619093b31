/*
 * Turns a number of levels into collapsed and expanded topics of one view. Execute settles the
 * level, taking it from the document's command state when none was set, applies it to each topic
 * of the collection, and stores the level for the next use. Depth is the shared measure: with
 * collapsing ignored it tells how far a topic could open, otherwise how far it is open now.
 * CanExecute and GetShownLevel compare these figures without changing the view.
 */
#include "CktLevelOfDetailCommand.h"

#include "CktAppDataModelUtilities.h"
#include "CktCollapseCommand.h"
#include "CktCommandStateManager.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktDocumentTimeStamp.h"
#include "CktLevelOfDetailCommandState.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktUnselectHiddenObjectsCommand.h"
#include "CktView.h"
#include "CktViewCache.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <utility>
#include <vector>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktLevelOfDetailCommand, CktObjectCollectionCommand)

CktLevelOfDetailCommand::CktLevelOfDetailCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false), CktObjectModelCommand(this)
{
    Initialize(-1);
}

CktLevelOfDetailCommand::CktLevelOfDetailCommand(CktDocument* document, CktDataModelObject* object)
    : CktObjectCollectionCommand(document, object, false, false, false), CktObjectModelCommand(this)
{
    Initialize(-1);
}

CktLevelOfDetailCommand::CktLevelOfDetailCommand(CktDocument* document, int32_t viewIndex, CktDataModelObject* object)
    : CktObjectCollectionCommand(document, object, false, false, false), CktObjectModelCommand(this)
{
    Initialize(viewIndex);
}

CktLevelOfDetailCommand::~CktLevelOfDetailCommand() = default;

// A negative index stands for the active view. Without a document m_pView stays null, which the
// other methods check for.
void CktLevelOfDetailCommand::Initialize(int32_t viewIndex)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_LEVELOFDETAIL"));
    if (m_pDocument != nullptr)
        m_pView = viewIndex < 0 ? m_pDocument->GetActiveView() : m_pDocument->GetView(static_cast<uint32_t>(viewIndex));
}

int32_t CktLevelOfDetailCommand::Depth(CktTopic* topic, bool ignoreCollapsed) const
{
    // Yields the pair of shown and full depth. When only the shown depth is asked for, the second
    // value is a plain 0 and must not be used as the full depth.
    const auto measure = [&](bool shownOnly) {
        // The shown part alone walks no further than the topics shown, and ends once it is as
        // deep as the kept depth with collapsing ignored.
        if (shownOnly) {
            const int32_t full = Depth(topic, true);
            const uint32_t shown =
                CktAppDataModelUtilities::GetFilteredSubTreeDepth(topic, m_pView, false, static_cast<uint32_t>(std::max(full, 0)));
            return std::pair<int32_t, int32_t>(static_cast<int32_t>(shown), 0);
        }
        const auto [shown, full] = CktAppDataModelUtilities::GetFilteredSubTreeDepths(topic, m_pView);
        return std::pair<int32_t, int32_t>(static_cast<int32_t>(shown), static_cast<int32_t>(full));
    };
    // Every level item asks again after each key: the depths are kept while what is shown stays.
    CktDocumentTimeStamp* stamp = m_pDocument != nullptr ? m_pDocument->GetTimeStamp() : nullptr;
    CktViewCache* cache = m_pView != nullptr ? m_pView->GetViewCache() : nullptr;
    if (stamp == nullptr || cache == nullptr)
    {
        // With nothing to keep the depths in, both are measured on every call.
        const std::pair<int32_t, int32_t> both = measure(false);
        return ignoreCollapsed ? both.second : both.first;
    }
    return cache->GetKeptSubtreeDepth(topic, ignoreCollapsed, stamp->GetVisibilitySerial(), stamp->GetDepthSerial(), measure);
}

// Finds the one level that explains what all topics show. The candidate is the largest shown depth
// among the topics that are not fully open, and every topic must then agree with it. Shown 2 of 3
// and 1 of 1 give level 2; shown 1 of 3 and 2 of 2 give kNoLevel, as the second topic should show
// only 1.
int32_t CktLevelOfDetailCommand::GetShownLevel() const
{
    // Level n shows min(n, depth) levels below each topic; -1 shows them all.
    CktDataModelObjectCollection* objects = m_pCollection;
    if (m_pView == nullptr || objects == nullptr)
        return kNoLevel;
    struct Depths {
        int32_t shown;
        int32_t full;
    };
    std::vector<Depths> topics;
    int32_t level = -1;
    for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = objects->GetNext(pos);
        if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
            continue;
        auto* topic = static_cast<CktTopic*>(object);
        const Depths depths{Depth(topic, false), Depth(topic, true)};
        // A topic with nothing below it fits any level and would only blur the result.
        if (depths.full == 0)
            continue;
        topics.push_back(depths);
        if (depths.shown < depths.full)
            level = level == -1 ? depths.shown : std::max(level, depths.shown);
    }
    if (topics.empty())
        return kNoLevel;
    for (const Depths& depths : topics)
        if (depths.shown != (level == -1 ? depths.full : std::min(level, depths.full)))
            return kNoLevel;
    return level;
}

// Expands the topic and passes one level less to its sub-topics, collapsing those reached with 0.
// Level 2 opens the topic and its children and collapses the grandchildren. A level of -1 is
// passed on unchanged, so the walk ends only where there are no more sub-topics. The central topic
// is never collapsed.
void CktLevelOfDetailCommand::ApplyLevel(CktTopic* topic, int32_t level)
{
    const bool central = (topic->GetTopicKind() & TopicKindRoot) != 0;
    const uint32_t viewIndex = m_pView->GetViewIndex();
    // The walk ends here, so topics further down keep their own collapsed state for when this one
    // is opened again.
    if (level == 0) {
        if (!central)
            CktCollapseCommand::SetTopicCollapsed(topic, viewIndex, true);
        return;
    }
    CktTopicCollection* subTopics = topic->GetSubTopics();
    if (!central && subTopics != nullptr && !subTopics->IsEmpty())
        CktCollapseCommand::SetTopicCollapsed(topic, viewIndex, false);
    for (POSITION pos = subTopics != nullptr ? subTopics->GetHeadPosition() : nullptr; pos != nullptr;)
        ApplyLevel(subTopics->GetNext(pos), level == -1 ? -1 : level - 1);
}

void CktLevelOfDetailCommand::ExecuteOnObject(CktDataModelObject* object)
{
    if (m_pView == nullptr || object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
        return;
    auto* topic = static_cast<CktTopic*>(object);
    ApplyLevel(topic, m_level);
    // Execute compares the level with this depth to know when the cycle has reached the end.
    m_deepest = std::max(m_deepest, Depth(topic, true));
}

bool CktLevelOfDetailCommand::CanExecute()
{
    if (m_pView == nullptr || GetLastTopic() == nullptr)
        return false;
    int32_t largest = 0;
    bool stopped = false;
    for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr && !stopped;) {
        CktDataModelObject* object = m_pCollection->GetNext(pos);
        if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
            continue;
        auto* topic = static_cast<CktTopic*>(object);
        const int32_t depth = Depth(topic, true);
        largest = std::max(largest, depth);
        // One open topic with something below it is enough for level 0 to have an effect. The
        // central topic does not count, since ApplyLevel leaves it open.
        stopped = (topic->GetTopicKind() & TopicKindRoot) == 0 && depth > 0 && !m_pView->IsTopicCollapsedInView(topic);
    }
    if (m_automaticLevel)
        return true;
    if (m_level == 0)
        return stopped;
    if (m_level == -1)
        return largest > 0;
    return m_level <= largest;
}

// Refuses only level 0 with the central topic as the first object.
bool CktLevelOfDetailCommand::IsExecutable()
{
    CktDataModelObject* first = m_pCollection->IsEmpty() ? nullptr : m_pCollection->GetHead();
    return first != static_cast<CktDataModelObject*>(m_pDocument->GetCentralTopic()) || m_level != 0;
}

void CktLevelOfDetailCommand::Execute()
{
    if (m_pView == nullptr)
        return;
    auto* state = static_cast<CktLevelOfDetailCommandState*>(
        m_pDocument->GetCommandStateManager()->GetCommandState(&CktLevelOfDetailCommandState::classCktLevelOfDetailCommandState));
    // Picks the level of the cycle. Topics that show nothing below them start at 1, whatever was
    // stored. Otherwise a stored 3 means all levels, and a stored 0 collapses, or shows one level
    // when the central topic is among them. A collapsed topic of depth 5 thus goes through 1, 2,
    // all, and collapsed again.
    if (m_automaticLevel) {
        const int32_t stored = state != nullptr ? state->GetLevel() : 0;
        bool anyDeeper = false;
        bool hasCentral = false;
        for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr;) {
            CktDataModelObject* object = m_pCollection->GetNext(pos);
            if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
                continue;
            auto* topic = static_cast<CktTopic*>(object);
            anyDeeper = anyDeeper || Depth(topic, false) > 0;
            hasCentral = hasCentral || (topic->GetTopicKind() & TopicKindRoot) != 0;
        }
        if (!anyDeeper)
            m_level = 1;
        else if (stored == 3)
            m_level = -1;
        else if (stored == 0)
            m_level = hasCentral ? 1 : 0;
        else
            m_level = stored;
        m_automaticLevel = false;
    }
    // Must be cleared before the objects are run, as ExecuteOnObject only ever raises it.
    m_deepest = 0;
    CktObjectCollectionCommand::Execute();
    if (state != nullptr)
        state->SetLevel(m_level > 2 || m_level >= m_deepest ? 0 : m_level + 1);
    // Runs after the levels are applied, because only then is it settled which objects are hidden.
    if (m_unselectHidden) {
        CktUnselectHiddenObjectsCommand unselect(m_pDocument, m_pView->GetViewIndex());
        CktCommand::ProcessInDocument(&unselect);
    }
}
