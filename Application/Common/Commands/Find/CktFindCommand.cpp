/*
 * Finds the next match of a query in a document's topics and shows it by selecting the topic and,
 * where possible, the matching text. Execute first decides whether to go on from the last match or
 * to start afresh at the selection; FindNextMatch then lays out the topics as a walk and tries
 * each one part by part. The position lives in the document's CktFindCommandState, so a later
 * command object can carry on from it, while the members hold a working copy. RecordMatch keeps
 * the two in step.
 */
#include "CktFindCommand.h"

#include "CktAppDataModelUtilities.h"
#include "CktDocument.h"
#include "CktDocumentTimeStamp.h"
#include "CktFindAndReplaceTopicsFilter.h"
#include "CktFindCommandState.h"
#include "CktFindTextMatcher.h"
#include "CktHyperlink.h"
#include "CktInlineEditor.h"
#include "CktInsertHyperlinkCommand.h"
#include "CktMakeDataModelObjectVisibleCommand.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktNotesManager.h"
#include "CktSelectionCommand.h"
#include "CktStartEditModeCommand.h"
#include "CktStopEditModeCommand.h"
#include "CktTaskProperty.h"
#include "CktTextLabelsProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicIterator.h"
#include "CktTopicIteratorOptions.h"
#include "CktTopicNotesText.h"
#include "CktViewCache.h"
#include "CktVisibleTopicsFilter.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <functional>
#include <unordered_set>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktFindCommand, CktCommand)

namespace {

// True for the parts that FindInOtherTexts reports. Their matches are recorded as 0 to 0, so there
// is no text position to compare with an editor selection.
bool FindCommandIsOtherPart(int32_t part)
{
    return part == CktFindCommandState::kPartOther || part == CktFindCommand::kPartAfterResources
           || part == CktFindCommand::kPartAfterTextMarkers || part == CktFindCommand::kPartAfterComments;
}

}  // namespace

CktFindCommand::CktFindCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_FIND"));
}

CktFindCommand::~CktFindCommand() = default;

bool CktFindCommand::CanExecute()
{
    // An empty search text is refused here, so the finders never have to deal with an empty
    // pattern when they are reached through Execute.
    return m_pDocument != nullptr && !m_query.GetFindText().IsEmpty();
}

// The state belongs to the document, not to this command, which is why ResetFindState can work
// through a short-lived command object.
CktFindCommandState* CktFindCommand::GetState() const
{
    return CktFindCommandState::Get(m_pDocument);
}

void CktFindCommand::Execute()
{
    m_pFoundTopic = nullptr;
    m_foundParts = 0;
    CktFindCommandState* state = GetState();
    if (!CanExecute() || state == nullptr)
        return;
    // If the user has moved the selection since the last match, the search starts again from where
    // the selection is now.
    if (!IsLastMatchSelected()) {
        int32_t caret = 0;
        int32_t anchor = 0;
        // Has to be read before edit mode stops: without an active editor GetTextSelection yields
        // 0 and 0.
        GetTextSelection(0, caret, anchor);
        CktStopEditModeCommand stop(m_pDocument, nullptr);
        if (stop.CanExecute())
            CktCommand::Process(&stop);
        // Puts the text selection into the state as the new starting point; FindNextMatch reads it
        // back from m_startFrom and m_startTo.
        state->Reset(caret, anchor);
        m_part = CktFindCommandState::kPartText;
        m_matchStart = caret;
        m_matchEnd = anchor;
    }
    m_pFoundTopic = FindNextMatch();
    // Comes before the early return, so modified notes are stored even when nothing was found.
    StoreNotes();
    if (m_pFoundTopic == nullptr)
        return;
    CktMakeDataModelObjectVisibleCommand visible(m_pDocument, m_pFoundTopic);
    if (visible.CanExecute())
        CktCommand::Process(&visible);
    CktSelectionCommand select(m_pDocument);
    // The selection must be in place before ShowMatch, because the command that opens the editor
    // there is given no topic.
    select.SelectTopic(m_pFoundTopic);
    CktCommand::Process(&select);
    ShowMatch();
}

// Reports the open editor's caret and anchor for the topic text; 0 as part means that the caller
// does not care which part. On false both outputs are 0, so callers may use them without testing
// the result.
bool CktFindCommand::GetTextSelection(int32_t part, int32_t& caret, int32_t& anchor)
{
    caret = 0;
    anchor = 0;
    auto* controller = m_pDocument != nullptr ? dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView()) : nullptr;
    CktInlineEditor* editor = controller != nullptr ? controller->GetInlineEditor() : nullptr;
    if (editor == nullptr || !editor->IsActive() || (part != 0 && part != CktFindCommandState::kPartText))
        return false;
    caret = editor->GetCaretPosition();
    anchor = editor->GetSelectionAnchor();
    return true;
}

void CktFindCommand::ResetFindState()
{
    CktFindCommandState* state = GetState();
    if (state == nullptr)
        return;
    int32_t caret = 0;
    int32_t anchor = 0;
    GetTextSelection(0, caret, anchor);
    state->Reset(caret, anchor);
}

void CktFindCommand::ResetFindState(CktDocument* document)
{
    CktFindCommand command(document);
    command.ResetFindState();
}

// Checks that the selection still is what the last find left behind. Once confirmed, the answer is
// kept in m_selectionConfirmed and repeated without another look at the document.
bool CktFindCommand::IsLastMatchSelected()
{
    if (m_selectionConfirmed)
        return true;
    CktFindCommandState* state = GetState();
    if (m_pDocument == nullptr || state == nullptr || !state->IsValid())
        return false;
    CktSelectionCommand selection(m_pDocument);
    if (selection.GetPrimaryTopic() != state->GetMatchTopic())
        return false;
    int32_t caret = 0;
    int32_t anchor = 0;
    // The offsets count only while an editor is open; otherwise the selected topic is enough. With
    // a match at 5 to 9, a caret moved to 7 makes this a new search.
    if (!FindCommandIsOtherPart(state->m_part) && GetTextSelection(state->m_part, caret, anchor)
        && (caret != state->m_matchStart || anchor != state->m_matchEnd))
        return false;
    m_selectionConfirmed = true;
    return true;
}

// Appends the topics of one walk to out. With branch set, the walk is limited to root and the
// phases are not used, since the plain visibility filter does not know them.
void CktFindCommand::CollectTopics(CktTopic* root, uint32_t phases, bool branch, std::vector<CktTopic*>& out)
{
    CktView* view = m_pDocument->GetActiveView();
    if (view == nullptr)
        return;
    // Unless the query asks for visible topics only, topics inside collapsed branches are
    // collected too.
    const bool ignoreCollapsed = m_query.GetVisibleTopicsOnly() == 0;
    std::unique_ptr<CktTopicFilter> filter;
    if (branch)
        filter = std::make_unique<CktVisibleTopicsFilter>(view, ignoreCollapsed);
    else
        filter = std::make_unique<CktFindAndReplaceTopicsFilter>(view, phases, ignoreCollapsed);
    WalkTopics(m_pDocument->GetMap(), branch ? root : nullptr, filter.get(), out);
}

void CktFindCommand::WalkTopics(CktMap* map, CktTopic* branch, CktTopicFilter* filter, std::vector<CktTopic*>& out)
{
    if (map == nullptr)
        return;
    // Declared before the iterator, so it is destroyed after it: the iterator holds a pointer to
    // these options.
    std::unique_ptr<CktTopicIteratorOptions> options;
    std::unique_ptr<CktTopicIterator> iterator;
    if (branch != nullptr) {
        options = std::make_unique<CktTopicIteratorOptions>(0u, filter);
        iterator = std::make_unique<CktTopicIterator>(branch, options.get());
    } else {
        options = std::make_unique<CktTopicIteratorOptions>(static_cast<uint32_t>(CktTopicIteratorOptions::AllFloatingTopics), filter);
        iterator = std::make_unique<CktTopicIterator>(map, options.get());
    }
    iterator->MoveFirst();
    for (; iterator->GetCurrentTopic() != nullptr; iterator->MoveNext()) {
        out.push_back(iterator->GetCurrentTopic());
        // Leaves at the last topic instead of relying on MoveNext to yield null beyond it.
        if (iterator->IsLast())
            break;
    }
}

// Keeps main and floating apart because BuildWalk wraps around within the main tree before it goes
// on to the floating trees. For a scope other than the whole map, floating stays as it was passed
// in.
void CktFindCommand::CollectOrder(int32_t scope, std::vector<CktTopic*>& main, std::vector<CktTopic*>& floating)
{
    CollectTopics(nullptr, CktFindAndReplaceTopicsFilter::kMainTree, false, main);
    if (scope != CktFindAndReplaceQuery::kScopeMap)
        return;
    std::vector<CktTopic*> phase;
    CollectTopics(nullptr, CktFindAndReplaceTopicsFilter::kFloatingTrees, false, phase);
    // The floating phase also meets topics of the main tree (its root): those are left out. Only
    // the few topics of the phase are hashed, not the whole main tree.
    std::unordered_set<CktTopic*> inPhase(phase.begin(), phase.end());
    std::unordered_set<CktTopic*> inMain;
    for (CktTopic* topic : main) {
        if (inPhase.count(topic) != 0)
            inMain.insert(topic);
    }
    for (CktTopic* topic : phase) {
        if (inMain.count(topic) == 0)
            floating.push_back(topic);
    }
}

std::pair<std::shared_ptr<const std::vector<CktTopic*>>, std::shared_ptr<const std::vector<CktTopic*>>>
CktFindCommand::KeptOrder(int32_t scope)
{
    // Each find of a large map would walk all of it again: the order is kept by the view while
    // what it shows stays as it was. With collapsing ignored, collapses and expansions leave it.
    CktView* view = m_pDocument->GetActiveView();
    CktDocumentTimeStamp* stamp = m_pDocument->GetTimeStamp();
    CktViewCache* cache = view != nullptr ? view->GetViewCache() : nullptr;
    const bool visibleOnly = m_query.GetVisibleTopicsOnly() != 0;
    // Packs what shaped the order into one number: a whole-map search of visible topics only, with
    // both filter options off, gives 1 | 2 = 3. An order kept under another key is not used.
    const uint32_t key = (scope == CktFindAndReplaceQuery::kScopeMap ? 1u : 0u) | (visibleOnly ? 2u : 0u) |
                         (cache != nullptr && cache->GetFirstFilterOption() ? 4u : 0u) |
                         (cache != nullptr && cache->GetSecondFilterOption() ? 8u : 0u);
    // The two serials count different things, but they are never compared with each other: the key
    // differs by its bit 2 whenever the choice here differs.
    const uint64_t serial = stamp == nullptr ? 0 : visibleOnly ? stamp->GetVisibilitySerial() : stamp->GetDepthSerial();
    if (stamp != nullptr && cache != nullptr) {
        const CktViewCache::SktKeptFindOrder& kept = cache->GetKeptFindOrder();
        // A null main list means that nothing has been kept yet. Serial, hiding mask and key must
        // all agree, or the order is collected anew.
        if (kept.main != nullptr && kept.serial == serial && kept.hiding == cache->GetHidingMask() && kept.key == key)
            return {kept.main, kept.floating};
    }
    auto main = std::make_shared<std::vector<CktTopic*>>();
    auto floating = std::make_shared<std::vector<CktTopic*>>();
    CollectOrder(scope, *main, *floating);
    if (stamp != nullptr && cache != nullptr) {
        CktViewCache::SktKeptFindOrder& kept = cache->GetKeptFindOrder();
        kept.serial = serial;
        kept.hiding = cache->GetHidingMask();
        kept.key = key;
        // The lists are shared, not copied, so a caller still holding the previous order keeps it
        // alive after this replaces it.
        kept.main = main;
        kept.floating = floating;
    }
    return {main, floating};
}

// Lays out m_walk, the sequence in which FindNextMatch tries the topics. An entry with revisit set
// is the start topic a second time, for the part of its text that the first visit left out.
// Rebuilding discards the look-up index, whose positions belong to the old walk.
void CktFindCommand::BuildWalk(CktTopic* start)
{
    m_walk.clear();
    m_walkIndex.clear();
    m_walkLookedUp = false;
    m_pWalkStart = start;
    m_walkForward = m_query.IsForward();
    const int32_t scope = m_query.GetScope();
    if (scope != CktFindAndReplaceQuery::kScopeMap && scope != CktFindAndReplaceQuery::kScopeMainTree) {
        // A branch: its topics once, no wrapping; backwards from its root to its last topic.
        std::vector<CktTopic*> branch;
        CollectTopics(start, 0, true, branch);
        // The start leads the branch even if the filter rejected it, which also makes begin() + 1
        // below valid.
        if (branch.empty() || branch.front() != start)
            branch.insert(branch.begin(), start);
        // The root stays in front and the rest is turned round: R, A, B, C becomes R, C, B, A.
        if (!m_walkForward)
            std::reverse(branch.begin() + 1, branch.end());
        for (CktTopic* topic : branch)
            m_walk.push_back({topic, false});
    } else {
        const std::pair<std::shared_ptr<const std::vector<CktTopic*>>, std::shared_ptr<const std::vector<CktTopic*>>> kept =
            KeptOrder(scope);
        const std::vector<CktTopic*>& main = *kept.first;
        const std::vector<CktTopic*>& floating = *kept.second;
        std::vector<CktTopic*> order(main);
        order.insert(order.end(), floating.begin(), floating.end());
        const auto found = std::find(order.begin(), order.end(), start);
        if (found == order.end()) {
            // A start the walk does not show: the whole order once, from its first topic.
            if (!m_walkForward)
                std::reverse(order.begin(), order.end());
            for (CktTopic* topic : order)
                m_walk.push_back({topic, false});
        } else {
            const size_t at = static_cast<size_t>(found - order.begin());
            const size_t count = order.size();
            if (!m_walkForward) {
                // Steps down with wrap-around; adding count keeps the unsigned difference from
                // going below zero. For A, B, C, D with the start B at 1, the indexes are 1, 0, 3,
                // 2, giving B, A, D, C, and then B again as the revisit.
                for (size_t step = 0; step < count; ++step)
                    m_walk.push_back({order[(at + count - step) % count], false});
                m_walk.push_back({start, true});
            } else if (at >= main.size()) {
                // The start lies in a floating tree, so the wrap runs over the whole order. With
                // main M1, M2, floating F1, F2 and the start F2, the walk is F2, M1, M2, F1 and
                // then F2 as the revisit.
                for (size_t step = 0; step < count; ++step)
                    m_walk.push_back({order[(at + step) % count], false});
                m_walk.push_back({start, true});
            } else {
                // From the main tree: the rest of it, the main tree up to the start, then the
                // floating trees once.
                for (size_t step = 0; step < main.size(); ++step)
                    m_walk.push_back({main[(at + step) % main.size()], false});
                // The revisit closes the main tree before the floating trees begin: main A, B, C
                // with start B and floating F gives B, C, A, B again, F.
                m_walk.push_back({start, true});
                for (CktTopic* topic : floating)
                    m_walk.push_back({topic, false});
            }
        }
    }
}

// Returns the position of a topic's first visit, or m_walk.size() if it is not in the walk.
// Revisit entries are passed over; FindNextMatch looks for those itself.
size_t CktFindCommand::WalkIndexOf(CktTopic* topic)
{
    if (!m_walkLookedUp) {
        // The first look-up of a walk (a single find): one pass, no index.
        m_walkLookedUp = true;
        for (size_t index = 0; index < m_walk.size(); ++index) {
            if (!m_walk[index].revisit && m_walk[index].topic == topic)
                return index;
        }
        return m_walk.size();
    }
    // From the second look-up on, a sorted index pays for itself when the same command finds
    // repeatedly.
    if (m_walkIndex.empty()) {
        m_walkIndex.reserve(m_walk.size());
        for (size_t index = 0; index < m_walk.size(); ++index) {
            if (!m_walk[index].revisit)
                m_walkIndex.emplace_back(m_walk[index].topic, index);
        }
        // std::less gives a total order even for unrelated pointers, which the plain operator does
        // not promise. Equal topics are ordered by position, so lower_bound lands on the earliest
        // one.
        std::sort(m_walkIndex.begin(), m_walkIndex.end(), [](const auto& a, const auto& b) {
            return std::less<CktTopic*>()(a.first, b.first) || (a.first == b.first && a.second < b.second);
        });
    }
    const auto found = std::lower_bound(m_walkIndex.begin(), m_walkIndex.end(), topic,
                                        [](const auto& entry, CktTopic* key) { return std::less<CktTopic*>()(entry.first, key); });
    return found != m_walkIndex.end() && found->first == topic ? found->second : m_walk.size();
}

// Picks up the last position or sets up a new start, finds the matching place in the walk and
// tries topics from there until one matches. Returns null when the walk is used up, and leaves the
// state's last match as it was.
CktTopic* CktFindCommand::FindNextMatch()
{
    CktFindCommandState* state = GetState();
    if (m_pDocument == nullptr || state == nullptr)
        return nullptr;
    const bool forward = m_query.IsForward();
    CktTopic* start = nullptr;
    CktTopic* current = nullptr;
    bool revisit = false;
    if (state->IsValid()) {
        start = state->GetStartTopic();
        current = state->GetMatchTopic();
        m_part = state->m_part;
        m_matchStart = state->m_matchStart;
        m_matchEnd = state->m_matchEnd;
        // A match in the start topic may come from the first visit or from the revisit, and the
        // offsets tell which. Forwards with m_startTo 10, a match at 3 lies before the starting
        // point, so the walk has already come round. Backwards with m_startFrom 10, a match at 2
        // to 6 belongs to the first visit, while one at 14 to 18 or in the notes belongs to the
        // revisit.
        if (current == start && !state->m_startCoversTopic && m_query.GetScope() != CktFindAndReplaceQuery::kScopeBranch)
            revisit = forward ? (m_part == CktFindCommandState::kPartText && m_matchStart < state->m_startTo)
                              : !(m_part == CktFindCommandState::kPartText && m_matchEnd <= state->m_startFrom);
    } else {
        CktSelectionCommand selection(m_pDocument);
        current = dynamic_cast<CktTopic*>(selection.GetPrimaryTopic());
        const bool floatingStart = current != nullptr && CktAppDataModelUtilities::IsInFloatingTopicTree(current);
        // With no topic selected, or a floating one while only the main tree is searched, the
        // search begins at the first visible topic. Text offsets from the old selection would make
        // no sense there, so they are cleared.
        if (current == nullptr || (m_query.GetScope() == CktFindAndReplaceQuery::kScopeMainTree && floatingStart)) {
            current = m_pDocument->GetFirstVisibleTopic(nullptr);
            state->m_startFrom = state->m_startTo = 0;
        }
        if (current == nullptr)
            return nullptr;
        start = current;
        state->SetStartTopic(start);
        m_part = CktFindCommandState::kPartText;
        m_matchStart = state->m_startFrom;
        m_matchEnd = state->m_startTo;
        // Without a text selection the whole start topic is searched first, in either direction.
        int32_t caret = 0;
        int32_t anchor = 0;
        // Offsets of 0 are not enough to claim the whole topic; GetTextSelection must also report
        // that there is no selection.
        state->m_startCoversTopic = state->m_startFrom == 0 && state->m_startTo == 0 && !GetTextSelection(1, caret, anchor);
        if (state->m_startCoversTopic && !forward) {
            // Notes are the last part of a topic, so a backward search enters there. The offset -1
            // marks a part that is entered anew rather than continued.
            m_part = CktFindCommandState::kPartNotes;
            m_matchStart = m_matchEnd = -1;
        }
    }
    if (start == nullptr || current == nullptr)
        return nullptr;
    // The walk is reused while start and direction stay the same, so repeated finds by one command
    // do not lay it out again.
    if (m_walk.empty() || m_pWalkStart != start || m_walkForward != forward)
        BuildWalk(start);
    size_t index = m_walk.size();
    // If the walk has no revisit entry, index stays at the end and the search finishes without a
    // match.
    if (revisit) {
        for (size_t at = 0; at < m_walk.size(); ++at) {
            if (m_walk[at].revisit)
                index = at;
        }
    } else if (const size_t found = WalkIndexOf(current); found < m_walk.size()) {
        index = found;
    } else if (current == start) {
        // A start outside the walk: the walk from its beginning.
        index = 0;
        m_part = forward ? CktFindCommandState::kPartText : CktFindCommandState::kPartNotes;
        m_matchStart = m_matchEnd = forward ? 0 : -1;
    }
    for (size_t at = index; at < m_walk.size(); ++at) {
        // The first topic continues from the recorded part and offset; later ones begin at their
        // first part for the direction.
        if (at != index) {
            m_part = forward ? CktFindCommandState::kPartText : CktFindCommandState::kPartNotes;
            m_matchStart = m_matchEnd = forward ? 0 : -1;
        }
        // The first visit already covered the whole start topic, so a second one would report the
        // same matches again.
        if (m_walk[at].revisit && state->m_startCoversTopic)
            continue;
        const uint32_t found = FindInTopic(m_walk[at].topic, m_walk[at].revisit);
        if (found != 0) {
            m_foundParts = found;
            return m_walk[at].topic;
        }
    }
    m_foundParts = 0;
    return nullptr;
}

// Limits the second visit to what the first left out. Forwards with m_startTo 8, a match at 3 is
// new and one at 12 was already seen. Backwards, matches outside the text count as new, as do text
// matches from m_startFrom on.
bool CktFindCommand::AcceptInRevisit(int32_t part, int32_t start) const
{
    const CktFindCommandState* state = GetState();
    if (m_query.IsForward())
        return part == CktFindCommandState::kPartText && start < state->m_startTo;
    return part != CktFindCommandState::kPartText || start >= state->m_startFrom;
}

// Writes a match to the state, where the next command finds it, and to the members, which
// ShowMatch and the next step of this command use. Both copies must change together.
void CktFindCommand::RecordMatch(CktTopic* topic, int32_t part, int32_t start, int32_t end)
{
    CktFindCommandState* state = GetState();
    state->m_part = part;
    state->m_matchStart = start;
    state->m_matchEnd = end;
    state->m_lastFindText = m_query.GetFindText();
    state->SetMatch(topic);
    m_part = part;
    m_matchStart = start;
    m_matchEnd = end;
}

uint32_t CktFindCommand::FindInTopic(CktTopic* topic, bool revisit)
{
    return m_query.IsForward() ? FindForward(topic, revisit) : FindBackward(topic, revisit);
}

// Tries text, then the other texts, then notes, entering at m_part and searching on from the end
// of the last match. The return value is a mask of what was found, 0 for nothing.
uint32_t CktFindCommand::FindForward(CktTopic* topic, bool revisit)
{
    const CString& pattern = m_query.GetFindText();
    int32_t part = m_part;
    int32_t from = m_matchEnd;
    if (part == CktFindCommandState::kPartText) {
        if (m_query.IsSearchingTopicText()) {
            CktTextProperty* text = topic->GetTextProperty();
            const CktTextMatch match = CktFindTextMatcher::Find(text->m_plainText.GetValue(), pattern, m_query.IsMatchCase(),
                                                                m_query.IsWholeWords(), from);
            if (match.IsFound()) {
                // A match beyond the limit ends the visit: later ones start further on still and
                // were seen the first time.
                if (revisit && !AcceptInRevisit(CktFindCommandState::kPartText, match.start))
                    return 0;
                RecordMatch(topic, CktFindCommandState::kPartText, match.start, match.end);
                return kFoundText;
            }
        }
        // The other texts and the notes were searched on the first visit.
        if (revisit)
            return 0;
        int32_t otherPart = CktFindCommandState::kPartOther;
        if (const uint32_t found = FindInOtherTexts(topic, otherPart)) {
            // These texts are only tested for containing the pattern, so there is one hit per
            // topic and no offset to record.
            RecordMatch(topic, otherPart, 0, 0);
            return found;
        }
        part = CktFindCommandState::kPartNotes;
        from = 0;
    } else if (part == CktFindCommandState::kPartOther) {
        // No new offset is needed: the hit was recorded as 0 to 0, so from already is 0.
        part = CktFindCommandState::kPartNotes;
    }
    if (part != CktFindCommandState::kPartNotes || revisit || !m_query.IsSearchingNotes())
        return 0;
    CktTopicNotesText* notes = GetNotesText(topic);
    const CktTextMatch match = CktFindTextMatcher::Find(notes->GetPlainText(), pattern, m_query.IsMatchCase(), false, from);
    if (!match.IsFound())
        return 0;
    RecordMatch(topic, CktFindCommandState::kPartNotes, match.start, match.end);
    return kFoundNotes;
}

// The mirror image of FindForward: notes, then the other texts, then the topic text, searching
// back from the start of the last match.
uint32_t CktFindCommand::FindBackward(CktTopic* topic, bool revisit)
{
    const CString& pattern = m_query.GetFindText();
    int32_t from = m_matchStart;
    if (m_part == CktFindCommandState::kPartNotes) {
        if (m_query.IsSearchingNotes()) {
            CktTopicNotesText* notes = GetNotesText(topic);
            const CktTextMatch match
                = CktFindTextMatcher::Find(notes->GetPlainText(), pattern, m_query.IsMatchCase(), false, from, true);
            if (match.IsFound()) {
                RecordMatch(topic, CktFindCommandState::kPartNotes, match.start, match.end);
                return kFoundNotes;
            }
        }
        int32_t otherPart = CktFindCommandState::kPartOther;
        if (const uint32_t found = FindInOtherTexts(topic, otherPart)) {
            RecordMatch(topic, otherPart, 0, 0);
            return found;
        }
        // The notes offset means nothing in the topic text, so the text is entered anew with -1.
        from = -1;
    } else if (m_part != CktFindCommandState::kPartText) {
        from = -1;
    }
    if (!m_query.IsSearchingTopicText())
        return 0;
    CktTextProperty* text = topic->GetTextProperty();
    const CktTextMatch match = CktFindTextMatcher::Find(text->m_plainText.GetValue(), pattern, m_query.IsMatchCase(),
                                                        m_query.IsWholeWords(), from, true);
    // On a revisit, a match before m_startFrom was already met on the first visit, and anything
    // further back was too.
    if (!match.IsFound() || (revisit && !AcceptInRevisit(CktFindCommandState::kPartText, match.start)))
        return 0;
    RecordMatch(topic, CktFindCommandState::kPartText, match.start, match.end);
    return kFoundText;
}

// Tests all the requested texts and does not stop at the first hit. The mask collects every hit,
// while part keeps the last one: with matches in both the hyperlink and the comments, both bits
// are set and part is kPartAfterComments. Without a hit, part is left unchanged.
uint32_t CktFindCommand::FindInOtherTexts(CktTopic* topic, int32_t& part)
{
    const uint32_t others = CktFindAndReplaceQuery::kSearchHyperlink | CktFindAndReplaceQuery::kSearchResources
                            | CktFindAndReplaceQuery::kSearchComments | CktFindAndReplaceQuery::kSearchTextMarkers;
    // Avoids gathering the texts of each topic when the query asks for none of them.
    if ((m_query.GetSearchInMask() & others) == 0)
        return 0;
    const CString& pattern = m_query.GetFindText();
    const bool matchCase = m_query.IsMatchCase();
    const bool wholeWords = m_query.IsWholeWords();
    uint32_t found = 0;
    if (m_query.IsSearchingHyperlink() && CktFindTextMatcher::Contains(GetHyperlinkAddress(m_pDocument, topic), pattern, matchCase, wholeWords)) {
        found |= kFoundHyperlink;
        part = CktFindCommandState::kPartOther;
    }
    if (m_query.IsSearchingResources() && CktFindTextMatcher::Contains(GetResourcesText(topic), pattern, matchCase, wholeWords)) {
        found |= kFoundResources;
        part = kPartAfterResources;
    }
    if (m_query.IsSearchingComments()
        && CktFindTextMatcher::Contains(CktAppDataModelUtilities::GetCommentsPlainText(topic), pattern, matchCase, wholeWords)) {
        found |= kFoundComments;
        part = kPartAfterComments;
    }
    if (m_query.IsSearchingTextMarkers() && CktFindTextMatcher::Contains(GetTextMarkersText(topic), pattern, matchCase, wholeWords)) {
        found |= kFoundTextMarkers;
        part = kPartAfterTextMarkers;
    }
    return found;
}

CString CktFindCommand::GetHyperlinkAddress(CktDocument* document, CktTopic* topic)
{
    if (topic->FindHyperlinkProperty() == nullptr)
        return CString();
    // Used only to read the hyperlink and never processed, so the document gets no command from
    // this.
    CktInsertHyperlinkCommand command(document, topic);
    return command.GetHyperlink() != nullptr ? command.GetHyperlink()->GetAddress() : CString();
}

CString CktFindCommand::GetResourcesText(CktTopic* topic)
{
    CktTaskProperty* task = topic->FindTaskProperty();
    return task != nullptr && !task->m_resources.IsNull() ? task->m_resources.GetValue() : CString();
}

// Joins the label names into one string: "red" and "blue" become "red, blue". A pattern such as
// "d, b" can therefore match across two labels. A topic without labels gives an empty string.
CString CktFindCommand::GetTextMarkersText(CktTopic* topic)
{
    CktTextLabelsProperty* labels = topic->FindTextLabelsProperty();
    CString text;
    for (uint32_t index = 0; labels != nullptr && index < labels->GetTextLabelsCount(); ++index) {
        if (index > 0)
            text += CString(u", ");
        text += labels->GetTextLabelNameAt(index);
    }
    return text;
}

// Keeps one notes object and rereads it for each new topic. The result belongs to the command, and
// its content changes with the next call for another topic.
CktTopicNotesText* CktFindCommand::GetNotesText(CktTopic* topic)
{
    if (m_pNotes != nullptr && m_pNotes->GetTopic() == topic)
        return m_pNotes.get();
    // Must come before Read, which replaces the content and with it the changes not yet stored.
    StoreNotes();
    if (m_pNotes == nullptr)
        m_pNotes = std::make_unique<CktTopicNotesText>(topic);
    else
        m_pNotes->Read(topic);
    return m_pNotes.get();
}

void CktFindCommand::StoreNotes()
{
    if (m_pNotes != nullptr && m_pNotes->IsModified())
        m_pNotes->Store();
}

// Selects the range in the editor, reusing it if it is already open on this topic and reopening it
// otherwise.
void CktFindCommand::ShowTextMatch(CktDocument* document, CktTopic* topic, int32_t start, int32_t end)
{
    auto* controller = document != nullptr ? dynamic_cast<CktMapViewController*>(document->GetActiveView()) : nullptr;
    CktInlineEditor* editor = controller != nullptr ? controller->GetInlineEditor() : nullptr;
    if (editor != nullptr && editor->IsActive()) {
        if (editor->GetTopic() == topic) {
            // The caret takes the start and the anchor the end, the same way round as
            // IsLastMatchSelected compares them. Swapping them would make each further find start
            // afresh.
            editor->SetCaretPosition(start);
            editor->SetSelectionAnchor(end);
            return;
        }
        // An editor open on another topic has to be closed before edit mode can start on the
        // selected one.
        CktStopEditModeCommand stop(document, nullptr);
        CktCommand::Process(&stop);
    }
    CktStartEditModeCommand edit(document, start, end);
    if (edit.CanExecute())
        CktCommand::Process(&edit);
}

// A text match takes precedence over the rest. A hit in only the other texts leaves the topic
// selected with no range marked.
void CktFindCommand::ShowMatch()
{
    if ((m_foundParts & kFoundText) != 0) {
        ShowTextMatch(m_pDocument, m_pFoundTopic, m_matchStart, m_matchEnd);
        return;
    }
    auto* controller = dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView());
    CktInlineEditor* editor = controller != nullptr ? controller->GetInlineEditor() : nullptr;
    if (editor != nullptr && editor->IsActive()) {
        CktStopEditModeCommand stop(m_pDocument, nullptr);
        CktCommand::Process(&stop);
    }
    if ((m_foundParts & kFoundNotes) != 0) {
        if (CktNotesManager* notes = CktNotesManager::GetInstance()) {
            // The begin and end calls enclose the change of topic and must stay paired; the match
            // is selected only after the switch has ended.
            notes->BeginTopicSwitch();
            notes->SetCurrentTopic(m_pFoundTopic);
            notes->EndTopicSwitch();
            SelectNotesMatch(notes);
        }
    }
}

void CktFindCommand::SelectNotesMatch(CktNotesManager* notes)
{
    // Passes the plain text that the match offset was measured in, together with the pattern, so
    // m_matchStart refers to the same string.
    notes->SelectStoredMatch(GetNotesText(m_pFoundTopic)->GetPlainText(), m_query.GetFindText(), m_query.IsMatchCase(), m_matchStart);
}
