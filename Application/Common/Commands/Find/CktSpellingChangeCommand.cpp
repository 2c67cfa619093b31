/*
 * Swaps the found range for the query's replacement and then lets the base step look for the next
 * word. Execute chooses the text or the notes path by the found kind in the document's shared
 * spelling state. Both paths take their offsets from that state, check that the queried word is
 * still there, write, and then have MoveFoundEnd adjust the offsets. The replacement has to come
 * before the base Execute, which may reset the state or move it to another word.
 */
#include "CktSpellingChangeCommand.h"

#include "CktDocument.h"
#include "CktFindTextMatcher.h"
#include "CktInlineEditor.h"
#include "CktSpellingCommandState.h"
#include "CktStopEditModeCommand.h"
#include "CktTopicNotesText.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktSpellingChangeCommand, CktSpellingCommand)

CktSpellingChangeCommand::CktSpellingChangeCommand(CktDocument* document, CktSpellChecker* checker, int32_t lastResultKind,
                                                   CktTopic* restrictTopic)
    : CktSpellingCommand(document, checker, restrictTopic), m_lastResultKind(lastResultKind)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SPELLING_CHANGE"));
}

CktSpellingChangeCommand::~CktSpellingChangeCommand() = default;

void CktSpellingChangeCommand::Execute()
{
    CktSpellingCommandState* state = GetState();
    // Once the check is complete no word is shown, and there is nothing to replace.
    if (state != nullptr && state->m_wordShown && IsStateCurrent()) {
        if (state->m_foundKind == CktSpellingCommandState::kFoundInText)
            ReplaceInText();
        else if (state->m_foundKind == CktSpellingCommandState::kFoundInNotes)
            ReplaceInNotes();
    }
    CktSpellingCommand::Execute();
    // Written after the base step, because a Reset in there would empty it again.
    if (state != nullptr)
        state->m_lastAnsweredWord = GetQuery().word;
}

void CktSpellingChangeCommand::MoveFoundEnd()
{
    CktSpellingCommandState* state = GetState();
    const int32_t end = state->m_foundStart + GetQuery().replacement.GetLength();
    // For "teh" at 4 to 7 replaced by "their", the end becomes 9 and a resume offset of 7 follows
    // to 9. A word that closed the text left the resume offset at 0 for the notes, and that 0 must
    // stay.
    if (state->m_resume == state->m_foundEnd)
        state->m_resume = end;
    state->m_foundEnd = end;
}

bool CktSpellingChangeCommand::ReplaceInText()
{
    CktSpellingCommandState* state = GetState();
    CktInlineEditor* editor = GetEditor(state->GetLastFoundTopic());
    if (editor == nullptr || editor->IsReadOnly())
        return false;
    editor->SetCaretPosition(state->m_foundStart);
    editor->SetSelectionAnchor(state->m_foundEnd);
    const CString& word = GetQuery().word;
    // The range just selected must still contain the word answered, or the text stays as it is. An
    // empty word skips this test.
    if (!word.IsEmpty() && !CktFindTextMatcher::Find(editor->GetSelectedText(), word, true, true, 0).IsFound())
        return false;
    editor->DeleteSelection();
    if (!GetQuery().replacement.IsEmpty())
        editor->InsertText(GetQuery().replacement);
    MoveFoundEnd();
    CktStopEditModeCommand stop(m_pDocument, nullptr);
    if (stop.CanExecute())
        CktCommand::Process(&stop);
    return true;
}

bool CktSpellingChangeCommand::ReplaceInNotes()
{
    CktSpellingCommandState* state = GetState();
    CktTopic* topic = state->GetLastFoundTopic();
    CktTopicNotesText notes(topic);
    const int32_t start = state->m_foundStart;
    const int32_t end = state->m_foundEnd;
    // Checked before the casts below, where a negative start would turn into a huge unsigned
    // offset.
    if (start < 0 || end > notes.GetPlainText().GetLength())
        return false;
    const CString found = notes.GetPlainText().Mid(static_cast<unsigned>(start), static_cast<unsigned>(end - start));
    const CString& word = GetQuery().word;
    if (!word.IsEmpty() && !CktFindTextMatcher::Find(found, word, true, true, 0).IsFound())
        return false;
    if (!notes.Replace(start, end, GetQuery().replacement))
        return false;
    notes.Store();
    MoveFoundEnd();
    return true;
}
