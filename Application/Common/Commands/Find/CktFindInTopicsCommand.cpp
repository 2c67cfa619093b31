/*
 * Each execution searches afresh: one walk over the map lists the matches and notes how many lie
 * before and up to the current topic. That count gives a first candidate index, which is then
 * wrapped into the list and moved past matches the text selection has already reached. The outcome
 * goes into the document's find state before anything is shown, so a search without a match is
 * recorded too. Showing comes last: the topic is made visible, then selected, then its text range
 * is shown.
 */
#include "CktFindInTopicsCommand.h"

#include "CktCommandStateManager.h"
#include "CktDocument.h"
#include "CktFindCommand.h"
#include "CktFindInTopicsCommandState.h"
#include "CktInlineEditor.h"
#include "CktMakeDataModelObjectVisibleCommand.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktSelectionCommand.h"
#include "CktStringUtilities.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicIterator.h"
#include "CktTopicIteratorOptions.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktFindInTopicsCommand, CktCommand)

CktFindInTopicsCommand::CktFindInTopicsCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_FIND"));
}

CktFindInTopicsCommand::~CktFindInTopicsCommand() = default;

// The caret may lie on either side of the anchor, so the smaller value is stored as the start,
// which is the one Choose compares with.
void CktFindInTopicsCommand::SetSelectionRange(int32_t start, int32_t end)
{
    m_selectionStart = std::min(start, end);
    m_selectionEnd = std::max(start, end);
}

bool CktFindInTopicsCommand::CanExecute()
{
    return m_pDocument != nullptr && !m_findText.IsEmpty();
}

// As indexes, before points at the current topic's first match and upToCurrent at the first one
// behind that topic. With 3 matches ahead and 2 inside, a forward search starts at 3 with a
// selection and at 5 without one, a backward search at 4. If the current topic is null or not met,
// before ends as the total, so forward wraps to the first match and backward takes the last.
void CktFindInTopicsCommand::Collect(CktTopic* current, size_t& candidate)
{
    CktMap* map = m_pDocument->GetMap();
    if (map == nullptr)
        return;
    CktTopicIteratorOptions options(CktTopicIteratorOptions::FloatingTopics | CktTopicIteratorOptions::SummaryTopics);
    CktTopicIterator iterator(map, &options);
    const char16_t* pattern = m_findText.GetUTF16Ptr();
    const int32_t length = m_findText.GetLength();
    // Without a text selection the current topic counts as passed when going forwards, so that
    // a forward search leaves it.
    const bool noSelection = m_selectionStart == 0 && m_selectionEnd == 0;
    size_t before = 0;
    size_t upToCurrent = 0;
    bool seenCurrent = false;
    iterator.MoveFirst();
    for (; iterator.GetCurrentTopic() != nullptr; iterator.MoveNext()) {
        CktTopic* topic = iterator.GetCurrentTopic();
        CktTextProperty* text = topic->GetTextProperty();
        if (text != nullptr) {
            const CString plain = text->GetPlainText();
            for (int position = 0;;) {
                const int found = CktStringUtilities::FindSubstring(plain.GetUTF16Ptr(), pattern, false, false, position);
                if (found < 0)
                    break;
                m_matches.push_back({found, found + length, topic});
                // The search goes on behind the match, so matches don't overlap: "aa" in "aaaa"
                // gives 0 and 2.
                position = found + std::max<int32_t>(length, 1);
            }
        }
        if (topic == current) {
            seenCurrent = true;
            upToCurrent = m_matches.size();
        } else if (!seenCurrent) {
            before = m_matches.size();
        }
        if (iterator.IsLast())
            break;
    }
    if (m_forward)
        candidate = (noSelection && seenCurrent) ? upToCurrent : before;
    else
        candidate = (seenCurrent ? upToCurrent : before) - 1;  // wraps to "no entry" below 0
}

void CktFindInTopicsCommand::Choose(CktTopic* current, size_t candidate)
{
    const size_t count = m_matches.size();
    if (count == 0)
        return;
    // An index equal to the count, or the huge value left by 0 - 1, goes round to the first match
    // forwards and the last one backwards.
    if (candidate >= count)
        candidate = m_forward ? 0 : count - 1;
    const bool noSelection = m_selectionStart == 0 && m_selectionEnd == 0;
    // Only the current topic's matches are stepped over. With matches at 0, 5 and 9 and a
    // selection starting at 5, forward passes 0 and 5 and takes 9, while backward passes 9 and 5
    // and takes 0. The step limit matters when the current topic holds all matches and each would
    // be passed: after one full round the index is back where it began.
    for (size_t steps = 0; steps < count && count >= 2 && m_matches[candidate].topic == current; ++steps) {
        const int32_t start = m_matches[candidate].start;
        bool step;
        if (!noSelection)
            step = m_forward ? start <= m_selectionStart : start >= m_selectionStart;
        else
            step = !m_forward;
        if (!step)
            break;
        if (m_forward)
            candidate = candidate + 1 < count ? candidate + 1 : 0;
        else
            candidate = candidate > 0 ? candidate - 1 : count - 1;
    }
    const CktFindInTopicMatch& match = m_matches[candidate];
    m_matchStart = match.start;
    m_matchEnd = match.end;
    m_chosenTopic = match.topic;
    m_matchNumber = static_cast<int32_t>(candidate) + 1;
}

void CktFindInTopicsCommand::Execute()
{
    // Cleared ahead of the check, so that a refused run doesn't keep topic pointers and numbers
    // from an earlier one.
    m_matches.clear();
    m_chosenTopic = nullptr;
    m_matchStart = m_matchEnd = m_matchNumber = 0;
    if (!CanExecute())
        return;
    CktSelectionCommand selection(m_pDocument);
    CktTopic* current = dynamic_cast<CktTopic*>(selection.GetPrimaryTopic());
    // Without a range given, the inline editor's selection is the position in the current topic.
    auto* controller = dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView());
    CktInlineEditor* editor = controller != nullptr ? controller->GetInlineEditor() : nullptr;
    if (m_selectionStart == 0 && m_selectionEnd == 0 && editor != nullptr && editor->IsActive() && editor->GetTopic() == current)
        SetSelectionRange(editor->GetCaretPosition(), editor->GetSelectionAnchor());
    size_t candidate = 0;
    Collect(current, candidate);
    Choose(current, candidate);
    auto* state = dynamic_cast<CktFindInTopicsCommandState*>(
        m_pDocument->GetCommandStateManager()->GetCommandState(&CktFindInTopicsCommandState::classCktFindInTopicsCommandState));
    if (state != nullptr) {
        state->Reset();
        state->m_matchNumber = m_matchNumber;
        state->m_matchCount = GetMatchCount();
        state->m_noMatches = m_matches.empty();
        state->m_findText = m_findText;
    }
    if (m_chosenTopic == nullptr)
        return;
    CktMakeDataModelObjectVisibleCommand visible(m_pDocument, m_chosenTopic);
    if (visible.CanExecute())
        CktCommand::Process(&visible);
    CktSelectionCommand select(m_pDocument);
    select.SelectTopic(m_chosenTopic);
    CktCommand::Process(&select);
    CktFindCommand::ShowTextMatch(m_pDocument, m_chosenTopic, m_matchStart, m_matchEnd);
}
