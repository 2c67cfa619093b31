/*
 * Replaces what the find state points at, by a route that depends on the part of the topic the
 * match is in: topic text, notes, or hyperlink and resources. Single replacements in text and
 * notes first check that the stored range still holds the find text, then update the state so the
 * following search starts behind the new text. For replace all, text matches are collected with
 * the text unchanged and applied together. The find state is shared by all these steps, so its
 * range must be kept right after each change.
 */
#include "CktReplaceCommand.h"

#include "CktAppDataModelUtilities.h"
#include "CktDocument.h"
#include "CktFindCommandState.h"
#include "CktFindTextMatcher.h"
#include "CktHyperlink.h"
#include "CktInlineEditor.h"
#include "CktInsertHyperlinkCommand.h"
#include "CktMapViewController.h"
#include "CktStopEditModeCommand.h"
#include "CktTaskCommand.h"
#include "CktTextCommand.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicNotesText.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <string>
#include <utility>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktReplaceCommand, CktFindCommand)

CktReplaceCommand::CktReplaceCommand(CktDocument* document) : CktFindCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REPLACE"));
}

CktReplaceCommand::~CktReplaceCommand() = default;

bool CktReplaceCommand::CanExecute()
{
    if (!CktFindCommand::CanExecute() || !IsLastMatchSelected())
        return false;
    CktTopic* topic = GetState()->GetMatchTopic();
    return topic != nullptr && !CktAppDataModelUtilities::HasInkData(topic) && CktAppDataModelUtilities::IsTopicTextEditable(topic);
}

void CktReplaceCommand::Execute()
{
    // When there is no match to replace, only this part is skipped; the find below still runs and
    // moves to the next match.
    if (CanExecute()) {
        CktFindCommandState* state = GetState();
        auto* controller = dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView());
        CktInlineEditor* editor = controller != nullptr ? controller->GetInlineEditor() : nullptr;
        if (state->m_part == CktFindCommandState::kPartText && editor != nullptr && editor->IsActive()) {
            const CString& replacement = m_query.GetReplacement();
            // The user may have changed the selection since the find, so it is replaced only if it
            // still contains the find text. Edit mode is ended in either case.
            if (CktFindTextMatcher::Contains(editor->GetSelectedText(), m_query.GetFindText(), m_query.IsMatchCase(), false)) {
                editor->DeleteSelection();
                if (!replacement.IsEmpty())
                    editor->InsertText(replacement);
                MatchReplaced(state->GetMatchTopic(), replacement.GetLength());
            }
            CktStopEditModeCommand stop(m_pDocument, nullptr);
            CktCommand::Process(&stop);
        } else {
            CktStopEditModeCommand stop(m_pDocument, nullptr);
            if (stop.CanExecute())
                CktCommand::Process(&stop);
            ReplaceCurrentMatch();
            StoreNotes();
        }
    }
    CktFindCommand::Execute();
    if (CktFindCommandState* state = GetState())
        state->m_lastFindText = m_query.GetFindText();
}

// Shifts the range where the search began when a replacement in the same text lies before its
// ends. For a match 4 to 7 replaced by 5 characters, the shift is 2: a start range of 8 to 10
// becomes 10 to 12, and one of 2 to 10 becomes 2 to 12. The shift has to be worked out before the
// match end is overwritten, here with 9. With the end behind the new text, replacing "a" by "aa"
// doesn't find its own result next.
void CktReplaceCommand::MatchReplaced(CktTopic* topic, int32_t newLength)
{
    CktFindCommandState* state = GetState();
    const int32_t delta = newLength - (state->m_matchEnd - state->m_matchStart);
    if (topic == state->GetStartTopic() && state->m_part == CktFindCommandState::kPartText
        && state->m_matchStart < state->m_startTo) {
        state->m_startTo += delta;
        if (state->m_matchStart < state->m_startFrom)
            state->m_startFrom += delta;
    }
    state->m_matchEnd = state->m_matchStart + newLength;
}

int32_t CktReplaceCommand::ReplaceCurrentMatch()
{
    CktFindCommandState* state = GetState();
    CktTopic* topic = state != nullptr ? state->GetMatchTopic() : nullptr;
    if (topic == nullptr)
        return 0;
    switch (state->m_part) {
    case CktFindCommandState::kPartText:
        return ReplaceInTopicText(topic);
    case CktFindCommandState::kPartNotes:
        return ReplaceInNotes(topic);
    case CktFindCommandState::kPartOther:
    case kPartAfterResources:
    case kPartAfterTextMarkers:
    case kPartAfterComments: {
        int32_t count = 0;
        // Both fields are replaced as whole strings, each only if the query searches it, so the
        // count can be above 1 for a single shown match.
        if (m_query.IsSearchingHyperlink())
            count += ReplaceInHyperlink(topic);
        if (m_query.IsSearchingResources())
            count += ReplaceInResources(topic);
        return count;
    }
    default:
        return 0;
    }
}

// Guards against a text that changed after the find. The bounds are checked before the range is
// cut out, because negative values would become huge in the unsigned casts; a match 3 to 7 in a
// text of 5 characters is refused.
bool CktReplaceCommand::MatchStillHolds(const CString& text) const
{
    const CktFindCommandState* state = GetState();
    const int32_t start = state->m_matchStart;
    const int32_t end = state->m_matchEnd;
    if (start < 0 || end < start || end > text.GetLength())
        return false;
    const CString matched = text.Mid(static_cast<unsigned>(start), static_cast<unsigned>(end - start));
    return CktFindTextMatcher::Contains(matched, m_query.GetFindText(), m_query.IsMatchCase(), false);
}

int32_t CktReplaceCommand::ReplaceInTopicText(CktTopic* topic)
{
    CktFindCommandState* state = GetState();
    CktTextCommand text(m_pDocument, topic);
    if (!text.HasTextProperty() || !MatchStillHolds(text.GetTextProperty()->m_plainText.GetValue()))
        return 0;
    // Only the matched characters change: the formatting of the rest of the text stays.
    const int32_t start = state->m_matchStart;
    const int32_t end = state->m_matchEnd;
    const CString& replacement = m_query.GetReplacement();
    // The text command's positions are one higher than the state's: a match 4 to 7 deletes 3
    // characters from position 5. The insertion uses the same position, where the deletion left
    // off. An empty replacement only deletes.
    if (end > start)
        text.DeletePlainText(start + 1, end - start);
    if (!replacement.IsEmpty())
        text.InsertPlainText(start + 1, replacement);
    CktCommand::Process(&text);
    MatchReplaced(topic, replacement.GetLength());
    return 1;
}

// The first text match fixes the topic that the set belongs to. True means that the match has been
// dealt with, even if its range no longer holds the find text and it was left out of the list.
bool CktReplaceCommand::GatherTextMatch()
{
    const CktFindCommandState* state = GetState();
    CktTopic* topic = state != nullptr ? state->GetMatchTopic() : nullptr;
    if (topic == nullptr || state->m_part != CktFindCommandState::kPartText)
        return false;
    if (m_pGatheredTopic == nullptr)
        m_pGatheredTopic = topic;
    else if (topic != m_pGatheredTopic || IsBackInGatheredText())
        return false;
    if (MatchStillHolds(topic->GetTextProperty()->m_plainText.GetValue()))
        m_gathered.emplace_back(state->m_matchStart, state->m_matchEnd);
    return true;
}

// With a last gathered match ending at 12, a match at 3 means the search came round, while one
// starting right at 12 is still a following one. This strict order keeps the gathered ranges
// sorted and free of overlaps, which ReplaceGatheredMatches relies on.
bool CktReplaceCommand::IsBackInGatheredText() const
{
    const CktFindCommandState* state = GetState();
    return state != nullptr && state->GetMatchTopic() == m_pGatheredTopic && m_pGatheredTopic != nullptr
           && state->m_part == CktFindCommandState::kPartText && !m_gathered.empty()
           && state->m_matchStart < m_gathered.back().second;
}

void CktReplaceCommand::SearchMatchTextAgain()
{
    CktFindCommandState* state = GetState();
    state->m_part = CktFindCommandState::kPartText;
    // An empty range at 0 makes the next search, which goes on from the match end, start with the
    // first character.
    state->m_matchStart = state->m_matchEnd = 0;
}

// Topic and list are taken out of the members first, so each way out leaves the command ready for
// another topic, and a second call in a row returns 0.
int32_t CktReplaceCommand::ReplaceGatheredMatches()
{
    CktTopic* topic = std::exchange(m_pGatheredTopic, nullptr);
    const std::vector<std::pair<int32_t, int32_t>> matches = std::exchange(m_gathered, {});
    if (topic == nullptr || matches.empty())
        return 0;
    CktTextCommand text(m_pDocument, topic);
    if (!text.HasTextProperty())
        return 0;
    // The ranges are sorted, so the last end is the largest and this one test covers the whole
    // list. If the text has become too short, none of them is replaced.
    if (matches.back().second > text.GetTextProperty()->m_plainText.GetValue().GetLength())
        return 0;
    // The new text is made in one pass; runs and ignore-spelling ranges move with it.
    CktTextProperty::Spans spans;
    spans.reserve(matches.size());
    for (const auto& [start, end] : matches)
        spans.emplace_back(static_cast<uint32_t>(start), static_cast<uint32_t>(end));
    // The ranges are handed over together because they refer to the unchanged text; replacing them
    // one by one would shift those further right.
    text.ReplacePlainTextRanges(spans, m_query.GetReplacement());
    CktCommand::Process(&text);
    return static_cast<int32_t>(matches.size());
}

int32_t CktReplaceCommand::ReplaceInNotes(CktTopic* topic)
{
    CktFindCommandState* state = GetState();
    CktTopicNotesText* notes = GetNotesText(topic);
    if (!MatchStillHolds(notes->GetPlainText()))
        return 0;
    // This changes only the notes text object. Execute stores it straight afterwards, and replace
    // all calls FinishReplacing for what is left at its end.
    if (!notes->Replace(state->m_matchStart, state->m_matchEnd, m_query.GetReplacement()))
        return 0;
    MatchReplaced(topic, m_query.GetReplacement().GetLength());
    return 1;
}

int32_t CktReplaceCommand::ReplaceInHyperlink(CktTopic* topic)
{
    CString address = GetHyperlinkAddress(m_pDocument, topic);
    if (address.IsEmpty())
        return 0;
    const int32_t count = ReplaceInString(address, m_query.GetFindText(), m_query.GetReplacement(), m_query.IsMatchCase(),
                                          m_query.IsWholeWords());
    // Without a match in the address no command is processed, so the topic keeps its hyperlink
    // untouched. The same holds below when no hyperlink can be made from the new address.
    if (count == 0)
        return 0;
    CktHyperlink* hyperlink = CktHyperlink::CreateFromAddress(m_pDocument, address);
    if (hyperlink == nullptr)
        return 0;
    CktInsertHyperlinkCommand command(m_pDocument, topic);
    command.SetHyperlink(hyperlink);
    CktCommand::Process(&command);
    return count;
}

int32_t CktReplaceCommand::ReplaceInResources(CktTopic* topic)
{
    // One task command serves for both reading and writing: it supplies the present resources and
    // is processed only after a replacement has changed them.
    CktTaskCommand task(m_pDocument, topic);
    CString resources = task.GetResources();
    if (resources.IsEmpty())
        return 0;
    const int32_t count = ReplaceInString(resources, m_query.GetFindText(), m_query.GetReplacement(), m_query.IsMatchCase(),
                                          m_query.IsWholeWords());
    if (count == 0)
        return 0;
    task.SetResources(resources);
    CktCommand::Process(&task);
    return count;
}

int32_t CktReplaceCommand::ReplaceInString(CString& text, const CString& find, const CString& replacement, bool matchCase,
                                           bool wholeWords)
{
    return CktFindTextMatcher::ReplaceAll(text, find, replacement, matchCase, wholeWords);
}
