/*
 * Steps from one topic to the next or previous along a filtered walk over the map, and can select
 * the result. The state sits in Walk: setting the mode, start or current topic calls BuildWalk,
 * which drops the iterator and the cached answer. EnsureWalk makes the iterator again when a step
 * or the anchor is asked for, and may take its entries from the view's cache. GetNextTopic works
 * out an answer without moving, Advance makes that answer the current topic, and Execute shows and
 * selects it without moving.
 */
#include "CktAdvanceTopicCommand.h"

#include "CktAdvanceTopicFilter.h"
#include "CktAppDataModelUtilities.h"
#include "CktDocument.h"
#include "CktDocumentTimeStamp.h"
#include "CktFindAndReplaceTopicsFilter.h"
#include "CktIntegralTopicsFilter.h"
#include "CktMakeDataModelObjectVisibleCommand.h"
#include "CktSelectionCommand.h"
#include "CktSelectionProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicIterator.h"
#include "CktTopicIteratorOptions.h"
#include "CktView.h"
#include "CktViewCache.h"
#include "CktVisibleTopicsFilter.h"

#include <CoreFoundation/CFString.h>

#include <unordered_set>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktAdvanceTopicCommand, CktCommand)

struct CktAdvanceTopicCommand::Walk {
    bool forward = true;
    bool mayReturnToStart = true;
    // The options are made with a raw pointer to the filter and the iterator with one to the
    // options, so this order lets destruction run from the iterator back to the filter.
    std::unique_ptr<CktTopicFilter> filter;
    std::unique_ptr<CktTopicIteratorOptions> options;
    std::unique_ptr<CktTopicIterator> iterator;
    CktTopic* current = nullptr;
    CktTopic* start = nullptr;
    CktTopic* next = nullptr;
    uint32_t mode = 0;
    CktTopic* anchor = nullptr;
    bool stale = true;
};

namespace {

// The central topic, or in a map part document its first sub-topic.
CktTopic* AdvanceTopicRoot(CktDocument* document)
{
    CktTopic* central = document->GetCentralTopic();
    if (central != nullptr && document->IsMapPartDocument()) {
        CktTopicCollection* children = central->GetSubTopicsToRead();
        return children->IsEmpty() ? nullptr : children->GetHead();
    }
    return central;
}

}  // namespace

CktAdvanceTopicCommand::CktAdvanceTopicCommand(CktDocument* document, bool forward) : CktCommand(document), m_pWalk(std::make_unique<Walk>())
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_ADVANCE_TOPIC"));
    m_pWalk->forward = forward;
    if (document != nullptr)
        m_pView = document->GetActiveView();
    // Needs the view set first: without one, BuildWalk returns before it fills start and current.
    BuildWalk();
}

CktAdvanceTopicCommand::~CktAdvanceTopicCommand() = default;

void CktAdvanceTopicCommand::SetWalkMode(uint32_t mode)
{
    m_pWalk->mode = mode;
    BuildWalk();
}

void CktAdvanceTopicCommand::SetStartTopic(CktTopic* topic)
{
    // Leaves current alone: once BuildWalk has filled it, stepping goes on from there and not from
    // the new start.
    m_pWalk->start = topic;
    BuildWalk();
}

void CktAdvanceTopicCommand::SetCurrentTopic(CktTopic* topic)
{
    m_pWalk->current = topic;
    BuildWalk();
}

void CktAdvanceTopicCommand::SetMayReturnToStart(bool mayReturn)
{
    m_pWalk->mayReturnToStart = mayReturn;
}

CktTopic* CktAdvanceTopicCommand::GetStartTopic() const
{
    return m_pWalk->start;
}

CktTopic* CktAdvanceTopicCommand::GetCurrentTopic() const
{
    return m_pWalk->current;
}

CktTopic* CktAdvanceTopicCommand::GetAnchorTopic() const
{
    EnsureWalk();
    return m_pWalk->anchor;
}

// Ordinary topics are anchored at the root. A start inside a floating or summary tree, or inside a
// callout tree when rows is set, climbs its parents towards the top of that tree.
CktTopic* CktAdvanceTopicCommand::FindAnchor(CktTopic* start, bool rows) const
{
    CktTopic* root = AdvanceTopicRoot(m_pDocument);
    const bool taken = CktAppDataModelUtilities::IsInFloatingTopicTree(start) || CktAppDataModelUtilities::IsInSummaryTree(start)
        || (rows && CktAppDataModelUtilities::IsInCalloutTree(start));
    if (!taken)
        return root;
    for (CktTopic* walk = start; walk != nullptr;) {
        if (rows && walk->GetTopicKind() >= TopicKindTopicCallout)
            return walk;
        if (CktAdvanceTopicFilter::IsTreeRootKind(walk)) {
            // A label or summary topic deeper in a tree does not end the climb; one with no parent
            // or directly under a root topic does. For root > label > X, starting at X gives the
            // label topic.
            CktTopic* parent = walk->GetParentTopic();
            if (parent == nullptr || (parent->GetTopicKind() & TopicKindRoot) != 0)
                return walk;
        }
        walk = walk->GetParentTopic();
    }
    return rows ? nullptr : root;
}

void CktAdvanceTopicCommand::BuildWalk()
{
    Walk& walk = *m_pWalk;
    walk.next = nullptr;
    walk.iterator.reset();
    walk.options.reset();
    walk.filter.reset();
    walk.anchor = nullptr;
    walk.stale = true;
    if (m_pDocument == nullptr || m_pView == nullptr)
        return;
    // Start falls back to the primary selected topic, then to the root. Once found it is kept, so
    // later changes of the selection do not alter it.
    if (walk.start == nullptr) {
        if (CktSelectionProperty* selection = m_pDocument->GetActiveViewSelectionProperty())
            walk.start = dynamic_cast<CktTopic*>(selection->GetPrimaryDataModelObjectOfType(CktTopic::GetThisSchemaTypeMap()));
        if (walk.start == nullptr)
            walk.start = AdvanceTopicRoot(m_pDocument);
    }
    if (walk.current == nullptr)
        walk.current = walk.start;
}

void CktAdvanceTopicCommand::EnsureWalk() const
{
    Walk& walk = *m_pWalk;
    if (!walk.stale)
        return;
    // Cleared before the early returns, so a walk that cannot be made is not tried again until the
    // next BuildWalk.
    walk.stale = false;
    if (m_pDocument == nullptr || m_pView == nullptr)
        return;
    CktTopic* central = m_pDocument->GetCentralTopic();
    if (walk.start == nullptr || central == nullptr)
        return;

    const bool ignoreCollapsed = walk.mode == kIntegralIgnoringCollapsed || walk.mode == kFindIgnoringCollapsed || walk.mode == kVisibleIgnoringCollapsed;
    CktTopic* first = central;
    switch (walk.mode) {
    case kTreeOfStart:
        walk.anchor = FindAnchor(walk.start, false);
        walk.filter = std::make_unique<CktAdvanceTopicFilter>(m_pView, walk.anchor, walk.start, false, CktAdvanceTopicFilter::kTree);
        first = walk.anchor;
        break;
    case kTopicRows:
        walk.anchor = FindAnchor(walk.start, true);
        // The walk still starts at the central topic; the filter lets the anchor's ancestors
        // through so that an anchor deeper down is reached.
        walk.filter = std::make_unique<CktAdvanceTopicFilter>(m_pView, walk.anchor, walk.start, false, CktAdvanceTopicFilter::kRows);
        break;
    case kIntegralIgnoringCollapsed:
    case kIntegral:
        walk.filter = std::make_unique<CktIntegralTopicsFilter>(m_pView, ignoreCollapsed);
        break;
    case kFindIgnoringCollapsed:
    case kFind: {
        // The phase follows current, not start: current has to lie in the trees walked for MoveTo
        // to find it.
        const uint32_t phase = CktAppDataModelUtilities::IsInFloatingTopicTree(walk.current) ? CktFindAndReplaceTopicsFilter::kFloatingTrees
                                                                                              : CktFindAndReplaceTopicsFilter::kMainTree;
        walk.filter = std::make_unique<CktFindAndReplaceTopicsFilter>(m_pView, phase, ignoreCollapsed);
        break;
    }
    default:
        walk.filter = std::make_unique<CktVisibleTopicsFilter>(m_pView, ignoreCollapsed);
        first = walk.start;
        break;
    }
    if (first == nullptr)
        return;
    const uint32_t flags = walk.mode <= kFind ? static_cast<uint32_t>(CktTopicIteratorOptions::AllFloatingTopics) : 0u;
    walk.options = std::make_unique<CktTopicIteratorOptions>(flags, walk.filter.get());
    walk.iterator = std::make_unique<CktTopicIterator>(first, walk.options.get());
    KeepOrTakeWalk(first);
    walk.iterator->MoveTo(walk.current);
}

void CktAdvanceTopicCommand::KeepOrTakeWalk(CktTopic* first) const
{
    // The rows' filter follows the start, the find filter changes its phase while stepping:
    // their walks are not kept.
    Walk& walk = *m_pWalk;
    if (walk.mode == kTopicRows || walk.mode == kFindIgnoringCollapsed || walk.mode == kFind)
        return;
    CktDocumentTimeStamp* stamp = m_pDocument->GetTimeStamp();
    CktViewCache* cache = m_pView->GetViewCache();
    if (stamp == nullptr || cache == nullptr)
        return;
    CktViewCache::SktKeptTopicWalk& kept = cache->GetKeptTopicWalk();
    const uint32_t hiding = cache->GetHidingMask();
    // The tree filter depends on its anchor, which is first itself, so mode, first and the hiding
    // mask tell kept walks apart. The serial is compared separately, since a walk that is merely
    // out of date can still lend its unchanged branches.
    const bool same = kept.entries != nullptr && kept.hiding == hiding && kept.mode == walk.mode && kept.first == first;
    if (same && kept.visibilitySerial == stamp->GetVisibilitySerial()) {
        walk.iterator->TakeWalk(kept.entries);
        return;
    }
    // From the central topic only the branches changed since are walked again.
    if (first == m_pDocument->GetCentralTopic()) {
        std::unordered_set<const CObject*> touched;
        const bool partial = same && stamp->GetTouchedBranchesSince(kept.visibilitySerial, touched);
        kept.entries = walk.iterator->GetWalkKeepingBranches(kept.branches, partial ? &touched : nullptr);
    } else {
        kept.branches.clear();
        kept.entries = walk.iterator->GetWalk();
    }
    kept.visibilitySerial = stamp->GetVisibilitySerial();
    kept.hiding = hiding;
    kept.mode = walk.mode;
    kept.first = first;
}

CktTopic* CktAdvanceTopicCommand::StepCyclic()
{
    // Wraps at both ends: in A, B, C a forward step from C gives A and a backward step from A
    // gives C.
    CktTopicIterator& iterator = *m_pWalk->iterator;
    if (m_pWalk->forward) {
        if (iterator.IsLast() || !iterator.MoveNext() || iterator.GetCurrentTopic() == nullptr)
            iterator.MoveFirst();
    } else if (iterator.IsFirst() || !iterator.MovePrevious() || iterator.GetCurrentTopic() == nullptr) {
        iterator.MoveLast();
    }
    return iterator.GetCurrentTopic();
}

CktTopic* CktAdvanceTopicCommand::StepTwoPhases()
{
    CktTopicIterator& iterator = *m_pWalk->iterator;
    // The cast holds because GetNextTopic comes here for the two find modes alone, and EnsureWalk
    // gives both this filter.
    auto* filter = static_cast<CktFindAndReplaceTopicsFilter*>(m_pWalk->filter.get());
    const bool forward = m_pWalk->forward;
    const auto switchPhase = [&] {
        const bool floating = filter->GetPhases() == CktFindAndReplaceTopicsFilter::kFloatingTrees;
        filter->SetPhases(floating ? CktFindAndReplaceTopicsFilter::kMainTree : CktFindAndReplaceTopicsFilter::kFloatingTrees);
        iterator.SetFilter(filter);
    };
    // Running off either end switches the phase, so forwards the floating trees are followed
    // by the main tree again (starting at the central topic).
    for (int guard = 0; guard < 4; ++guard) {
        // Forwards from the last main topic, pass one switches to the floating trees and, if that
        // lands on the root topic, goes on. Pass two gives the first floating topic or, with none,
        // switches back and returns the central topic.
        const bool moved = forward ? iterator.MoveNext() : iterator.MovePrevious();
        if (!moved || iterator.GetCurrentTopic() == nullptr) {
            switchPhase();
            if (forward)
                iterator.MoveFirst();
            else
                iterator.MoveLast();
        }
        CktTopic* topic = iterator.GetCurrentTopic();
        if (topic == nullptr)
            continue;
        // The root topic belongs to the main tree's turn. Going backwards, meeting it means the
        // floating trees are used up, so the step goes to the last main topic.
        if (filter->GetPhases() == CktFindAndReplaceTopicsFilter::kFloatingTrees && (topic->GetTopicKind() & TopicKindRoot) != 0) {
            if (forward)
                continue;
            switchPhase();
            iterator.MoveLast();
            return iterator.GetCurrentTopic();
        }
        return topic;
    }
    return nullptr;
}

CktTopic* CktAdvanceTopicCommand::StepReturning()
{
    // At either end this gives start in place of wrapping. These walks begin at start, so a
    // backward step from start gives start again.
    CktTopicIterator& iterator = *m_pWalk->iterator;
    if (m_pWalk->forward) {
        if (!iterator.IsLast() && iterator.MoveNext() && iterator.GetCurrentTopic() != nullptr)
            return iterator.GetCurrentTopic();
    } else if (!iterator.IsFirst() && iterator.MovePrevious() && iterator.GetCurrentTopic() != nullptr) {
        return iterator.GetCurrentTopic();
    }
    return m_pWalk->start;
}

CktTopic* CktAdvanceTopicCommand::GetNextTopic()
{
    Walk& walk = *m_pWalk;
    if (walk.next != nullptr)
        return walk.next;
    EnsureWalk();
    if (walk.iterator == nullptr)
        return walk.next;
    if (walk.mode <= kIntegral)
        walk.next = StepCyclic();
    else if (walk.mode <= kFind)
        walk.next = StepTwoPhases();
    else
        walk.next = StepReturning();
    // The walk stays where it is until Advance moves it.
    CktTopic* next = walk.next;
    // The step moved the iterator, so it is dropped and the next one is placed on current again.
    // BuildWalk also clears next, hence the local copy.
    BuildWalk();
    walk.next = next;
    return next;
}

CktTopic* CktAdvanceTopicCommand::Advance()
{
    CktTopic* next = GetNextTopic();
    if (next == nullptr)
        return nullptr;
    // Without leave to return, going forwards through A, B, C from start A gives B, C and then
    // null. The cached answer is dropped and current stays at C.
    if (!m_pWalk->mayReturnToStart && next == m_pWalk->start) {
        m_pWalk->next = nullptr;
        return nullptr;
    }
    m_pWalk->current = next;
    BuildWalk();
    return next;
}

bool CktAdvanceTopicCommand::CanExecute()
{
    if (m_pDocument == nullptr)
        return false;
    CktSelectionCommand selection(m_pDocument);
    return selection.GetPrimaryTopic() != nullptr;
}

void CktAdvanceTopicCommand::Execute()
{
    // GetNextTopic keeps its answer, so running the same command twice selects the same topic;
    // mayReturnToStart plays no part here.
    CktTopic* next = GetNextTopic();
    if (next == nullptr || m_pView == nullptr)
        return;
    CktMakeDataModelObjectVisibleCommand visible(m_pDocument, static_cast<int32_t>(m_pView->GetViewIndex()), next);
    CktCommand::Process(&visible);
    CktSelectionCommand selection(m_pDocument);
    // The command starts out with the present selection, so without the clear the new topic would
    // be added to it.
    selection.ClearSelection();
    selection.AddToSelection(next);
    CktCommand::Process(&selection);
}
