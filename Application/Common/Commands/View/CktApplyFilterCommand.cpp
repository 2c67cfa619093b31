/*
 * Hides or shows the topics of one view according to its filter options and the selection. The
 * constructor reads the options and the hidden count, and the mode chooses what to do. Execute
 * reads the selection, asks SelectionReach where each topic stands to it, and writes the hidden
 * flags that differ. It ends by unselecting what became hidden and counting again.
 */
#include "CktApplyFilterCommand.h"

#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktFilterOptionsCommand.h"
#include "CktMap.h"
#include "CktRelationship.h"
#include "CktSelectionCommand.h"
#include "CktTopic.h"
#include "CktTopicIterator.h"
#include "CktTopicIteratorOptions.h"
#include "CktTopicViewGroupProperty.h"
#include "CktUnselectHiddenObjectsCommand.h"
#include "CktView.h"
#include "CktViewCache.h"
#include "CktVisibilityProperty.h"

#include <CoreFoundation/CFString.h>

#include <memory>
#include <utility>
#include <vector>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktApplyFilterCommand, CktCommand)

// The view cache counts the hidden topics again whenever the document changed since its last
// count, so counting now and taking the kept count give the same answer.
CktApplyFilterCommand::CktApplyFilterCommand(CktDocument* document, bool /*countNow*/)
    : CktCommand(document), CktObjectModelCommand(this), m_pView(document != nullptr ? document->GetActiveView() : nullptr)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_APPLYFILTER"));
    if (m_pView == nullptr)
        return;
    if (CktViewCache* cache = m_pView->GetViewCache()) {
        m_hiddenCount = cache->GetHiddenTopicCount();
        m_hasHidden = m_hiddenCount > 0;
    }
    CktFilterOptionsCommand options(document, static_cast<long>(m_pView->GetViewIndex()));
    // Both options are kept negated; without a view they stay false and CanExecute refuses.
    m_hideSelected = !options.IsShowSelected();
    m_excludeSubTopics = !options.IsIncludeSubTopics();
}

CktApplyFilterCommand::~CktApplyFilterCommand() = default;

bool CktApplyFilterCommand::IsMapLike() const
{
    return m_pDocument != nullptr && (m_pDocument->IsMapDocument() || m_pDocument->IsMapTemplateDocument());
}

bool CktApplyFilterCommand::CanExecute()
{
    if (m_pView == nullptr || !IsMapLike())
        return false;
    CktSelectionCommand selection(m_pDocument, static_cast<int32_t>(m_pView->GetViewIndex()));
    switch (m_mode) {
    case kModeShowAllFirst:
        return m_pView->GetViewCache()->HasHiddenTopics() || selection.HasNonRootTopic();
    case kModeWhileNothingHidden:
        return !m_pView->GetViewCache()->HasHiddenTopics() && selection.HasNonRootTopic();
    case kModeShowAll:
        // Uses the count from construction or the last Execute, where modes 0 and 1 ask the view
        // cache afresh.
        return m_hasHidden;
    case kModeApply:
        return selection.HasNonRootTopic();
    default:
        return false;
    }
}

void CktApplyFilterCommand::SetHidden(CktTopic* topic, bool hidden)
{
    // Topics already in the wanted state are not written to.
    if (m_pView->IsTopicHiddenInView(topic) != hidden)
        topic->GetTopicViewGroupProperty(m_pView->GetViewIndex(), true)->GetVisibilityProperty()->m_hidden.SetValue(hidden);
}

namespace CktApplyFilterDetail {

// The objects an object counts as lying below, one step up: its parent, or for a relationship
// its two ends (as the objects' own descendant test walks them).
template <class TAction>
void ForEachStepUp(CktDataModelObject* object, const TAction& action)
{
    if (object->IsKindOf(&CktRelationship::classCktRelationship)) {
        for (int32_t end = 0; end < 2; ++end) {
            if (CktDataModelObject* connected = static_cast<CktRelationship*>(object)->GetConnectionObject(end))
                action(connected);
        }
    } else if (CktDataModelObject* parent = object->GetParentDataModelObject()) {
        action(parent);
    }
}

SelectionReach::SelectionReach(const std::vector<CktDataModelObject*>& selected) : m_selected(selected.begin(), selected.end())
{
    // Everything above a selected topic, each object walked once.
    std::vector<CktDataModelObject*> pending;
    for (CktDataModelObject* object : selected) {
        // Selected boundaries and relationships are not starting points, so what lies above them
        // does not count.
        if (object != nullptr && object->IsKindOf(&CktTopic::classCktTopic))
            pending.push_back(object);
    }
    while (!pending.empty()) {
        CktDataModelObject* object = pending.back();
        pending.pop_back();
        ForEachStepUp(object, [&](CktDataModelObject* above) {
            ++CktApplyFilterCommand::ThreadWalkedObjects();
            // insert tells whether the object is new; pushing new ones alone keeps the work linear
            // and ends the climb even where relationships form a loop.
            if (m_aboveSelectedTopic.insert(above).second)
                pending.push_back(above);
        });
    }
}

bool SelectionReach::IsBelowSelected(CktDataModelObject* object)
{
    // Answers are kept: each object is decided once, from the answers of the objects one step up.
    std::vector<std::pair<CktDataModelObject*, bool>> pending{{object, false}};
    // An object comes up twice: first to push the undecided objects above it, then to be decided
    // from their answers. With A selected and A > B > C, asking for C pushes B; B is below because
    // A is selected, then C because B is.
    while (!pending.empty()) {
        auto& [current, expanded] = pending.back();
        if (!expanded) {
            // An object already decided, or pushed twice, is dropped here; inside a loop kDeciding
            // stops it from being opened again.
            if (!m_below.emplace(current, kDeciding).second) {
                pending.pop_back();
                continue;
            }
            // Set before the pushes below, which can move the vector's storage and leave current
            // and expanded dangling.
            expanded = true;
            CktDataModelObject* deciding = current;
            ForEachStepUp(deciding, [&](CktDataModelObject* above) {
                if (m_selected.count(above) == 0 && m_below.count(above) == 0)
                    pending.emplace_back(above, false);
            });
            continue;
        }
        // Copied first, since pop_back destroys the pair current refers to.
        CktDataModelObject* decided = current;
        pending.pop_back();
        bool below = false;
        ForEachStepUp(decided, [&](CktDataModelObject* above) {
            ++CktApplyFilterCommand::ThreadWalkedObjects();
            // An object still marked kDeciding counts as not below.
            auto found = m_below.find(above);
            below = below || m_selected.count(above) != 0 || (found != m_below.end() && found->second == kBelow);
        });
        m_below[decided] = below ? kBelow : kNotBelow;
    }
    return m_below[object] == kBelow;
}

}  // namespace CktApplyFilterDetail

void CktApplyFilterCommand::Execute()
{
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    if (m_pView == nullptr || map == nullptr)
        return;
    const uint32_t viewIndex = m_pView->GetViewIndex();
    // The selected objects, without the first central topic.
    std::vector<CktDataModelObject*> selected;
    {
        CktSelectionCommand selection(m_pDocument, static_cast<int32_t>(viewIndex));
        bool centralDropped = false;
        for (uint32_t index = 0; index < selection.GetSelectionCount(); ++index) {
            CktDataModelObject* object = selection.GetSelectedObjectAt(index);
            // Were the central topic kept, every topic under it would count as below a selected
            // one and, with sub-topics included, none of them would be hidden. With it alone
            // selected the list is empty and nothing gets hidden.
            if (!centralDropped && object != nullptr && object->IsKindOf(&CktTopic::classCktTopic)
                && (static_cast<CktTopic*>(object)->GetTopicKind() & TopicKindRoot) != 0) {
                centralDropped = true;
                continue;
            }
            selected.push_back(object);
        }
    }
    CktApplyFilterDetail::SelectionReach reach(selected);
    CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics);
    const auto forEachTopic = [&](const auto& action) {
        CktTopicIterator iterator(map, &options);
        iterator.MoveFirst();
        for (CktTopic* topic = iterator.GetCurrentTopic(); topic != nullptr; iterator.MoveNext(), topic = iterator.GetCurrentTopic())
            action(topic);
    };
    // Showing all first lets the filter judge earlier hidden topics afresh. Mode 0 skips this when
    // the selected topics are the ones to hide, so those hidden before stay hidden and more are
    // added.
    if (m_mode == kModeShowAll || (m_mode == kModeShowAllFirst && !selected.empty() && !m_hideSelected))
        forEachTopic([&](CktTopic* topic) { SetHidden(topic, false); });
    if (m_mode == kModeShowAllFirst || m_mode == kModeWhileNothingHidden || m_mode == kModeApply) {
        forEachTopic([&](CktTopic* topic) {
            if ((topic->GetTopicKind() & TopicKindRoot) != 0 || m_pView->IsTopicHiddenInView(topic))
                return;
            if (reach.IsSelected(topic)) {
                if (m_hideSelected)
                    SetHidden(topic, true);
                return;
            }
            if (m_hideSelected || selected.empty())
                return;
            // Ancestors of selected topics stay, not the topics of selected boundaries.
            if (reach.IsAboveSelectedTopic(topic) || (!m_excludeSubTopics && reach.IsBelowSelected(topic)))
                return;
            // With A > B > C, a separate D, and B selected: A and B stay, C stays only when
            // sub-topics are included, and D is hidden.
            SetHidden(topic, true);
        });
    }
    // Runs after the flags are written, so that it can take the topics just hidden into account;
    // this happens in every mode.
    CktUnselectHiddenObjectsCommand unselect(m_pDocument, viewIndex);
    CktCommand::Process(&unselect);
    if (CktViewCache* cache = m_pView->GetViewCache()) {
        // Brings the values that CanExecute and the getters use up to date.
        m_hiddenCount = cache->GetHiddenTopicCount();
        m_hasHidden = m_hiddenCount > 0;
    }
}

uint64_t& CktApplyFilterCommand::ThreadWalkedObjects()
{
    // Grows over the thread's life and is not reset here, so the work of one run is the difference
    // between two readings.
    thread_local uint64_t walked = 0;
    return walked;
}
