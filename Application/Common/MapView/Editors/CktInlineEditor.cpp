/*
 * Edits one topic's text in a working copy and writes it back to the document through commands.
 * Begin clones the topic's text property and hands the clone to the host; the editing methods
 * change the clone, send hints to the host, and carry the caret and the misspelled ranges along. A
 * changed clone is committed before an edit that follows a caret move, on CommitTyping and on
 * Stop; during an undo or redo, Commit sets a copy aside for CommitDeferred. Positions count
 * UTF-16 units of the stored text.
 */
#include "CktInlineEditor.h"

#include "CString.h"
#include "CktCommand.h"
#include "CktCommandFactory.h"
#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktInlineEditorHost.h"
#include "CktAppDataModelUtilities.h"
#include "CktSpellChecker.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "TCharHelpers.h"

#include <algorithm>
#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktInlineEditor, CObject)

namespace CktInlineEditorDetail {

// Characters beyond U+FFFF take two units, a high one followed by a low one: U+1F600 is stored as
// D83D DE00. The caret must not stop between them.
bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace CktInlineEditorDetail

CktInlineEditor::CktInlineEditor(CktDocument* document, CktInlineEditorHost* host) : m_pDocument(document), m_pHost(host)
{
}

// Nothing is committed here: text that Stop or CommitDeferred has not written back by now is
// dropped.
CktInlineEditor::~CktInlineEditor()
{
    DeleteWorkingText();
    DropDeferredCommit();
}

void CktInlineEditor::DeleteWorkingText()
{
    if (m_pWorkingText != nullptr)
        m_pWorkingText->Delete();
    m_pWorkingText = nullptr;
}

// Only the text copy belongs to the editor; the topic and target pointers are merely forgotten.
void CktInlineEditor::DropDeferredCommit()
{
    if (m_pDeferredText != nullptr)
        m_pDeferredText->Delete();
    m_pDeferredText = nullptr;
    m_pDeferredTopic = nullptr;
    m_pDeferredTarget = nullptr;
}

void CktInlineEditor::Notify(int32_t hint)
{
    if (m_pHost != nullptr)
        m_pHost->OnEditorChanged(m_pTopic, hint);
}

void CktInlineEditor::Begin(CktTopic* topic, const CktFloatPoint* point)
{
    if (topic == nullptr)
        return;
    // A working copy left from an earlier topic is dropped without a commit; Stop is the call that
    // commits it.
    DeleteWorkingText();
    m_pTopic = topic;
    m_pWorkingText = static_cast<CktTextProperty*>(topic->GetTextProperty()->CloneReflector());
    m_modified = false;
    m_active = true;
    m_hasSelection = false;
    m_anchor = 0;
    m_exemptCurrentWord = false;
    // -1 matches no real word boundary, so the first PlaceCaret sees a new word and marks the
    // spelling for checking.
    m_wordStart = -1;
    m_wordEnd = -1;
    m_misspelled.clear();
    // The host needs the working text before the caret is placed, since finding the caret for a
    // point asks the host for character rectangles.
    if (m_pHost != nullptr) {
        m_pHost->StartEditing(topic);
        m_pHost->SetTextProperty(m_pWorkingText);
    }
    if (point != nullptr)
        SetCaretAtPoint(point->x, point->y);
    else
        MoveCaretToEnd();
}

void CktInlineEditor::Stop()
{
    if (!m_active)
        return;
    if (m_pHost != nullptr)
        m_pHost->StopEditing(m_pTopic);
    // Raised for this one commit only, and lowered right after it.
    m_commitAtEnd = m_typedAtEnd;
    // The commit has to run while the topic and the working copy are still set; Commit returns at
    // once without either.
    SynchronizeText(true);
    m_commitAtEnd = false;
    DeleteWorkingText();
    m_active = false;
    m_pTopic = nullptr;
    m_hasSelection = false;
    // With m_active already false, this resets the caret and pending attributes but skips the word
    // and spelling tracking, which has no text left.
    PlaceCaret(0, true);
    m_anchor = 0;
}

// Commit returns early unless this flag is set. Commit, Reload and Begin clear it again.
void CktInlineEditor::MarkModified()
{
    m_modified = true;
    Notify(CktInlineEditorHost::kTextChanged);
}

CString CktInlineEditor::GetPlainText() const
{
    // As stored, before any capitalisation: the indexes are those of the stored text.
    return m_pWorkingText != nullptr ? m_pWorkingText->m_plainText.Get() : CString();
}

int32_t CktInlineEditor::GetLength() const
{
    return m_pWorkingText != nullptr ? m_pWorkingText->m_plainText.Get().GetLength() : 0;
}

// The caret may lie on either side of the anchor: caret 2 with anchor 5 gives start 2 and length
// 3. Without a selection the range is empty and sits at the caret.
void CktInlineEditor::GetSelectionRange(int32_t& start, int32_t& length) const
{
    if (!m_hasSelection) {
        start = m_caret;
        length = 0;
        return;
    }
    start = std::min(m_caret, m_anchor);
    length = std::abs(m_caret - m_anchor);
}

CString CktInlineEditor::GetSelectedText() const
{
    if (!m_active || !m_hasSelection)
        return CString();
    int32_t start = 0;
    int32_t length = 0;
    GetSelectionRange(start, length);
    return GetPlainText().Mid(static_cast<unsigned>(start), static_cast<unsigned>(length));
}

// Either the editor's own flag or the text's property is enough; a property that is null does not
// count as read-only.
bool CktInlineEditor::IsReadOnly() const
{
    if (m_readOnly)
        return true;
    return m_pWorkingText != nullptr && !m_pWorkingText->m_readOnly.IsNull() && m_pWorkingText->m_readOnly.GetValue();
}

bool CktInlineEditor::IsSeparator(char16_t unit)
{
    return unit == u' ' || unit == u'\n' || unit == u'\t';
}

// The base of all backward moves. A position lies between units, so the unit before it is tested:
// in "one two", going back from 7 over non-separators stops at 4. Out-of-range positions are
// clamped first.
int32_t CktInlineEditor::StepBackWhile(int32_t p, bool (*test)(char16_t)) const
{
    const CString text = GetPlainText();
    p = std::clamp(p, 0, text.GetLength());
    while (p >= 1 && test(text[p - 1]))
        --p;
    return p;
}

// Tests the unit after the position, so from 0 in "one two" it stops at 3, just before the space.
int32_t CktInlineEditor::StepOnWhile(int32_t p, bool (*test)(char16_t)) const
{
    const CString text = GetPlainText();
    const int32_t length = text.GetLength();
    p = std::clamp(p, 0, length);
    while (p < length && test(text[p]))
        ++p;
    return p;
}

int32_t CktInlineEditor::WordBoundaryBackward(int32_t p) const
{
    return StepBackWhile(p, [](char16_t unit) { return !IsSeparator(unit); });
}

int32_t CktInlineEditor::WordBoundaryForward(int32_t p) const
{
    return StepOnWhile(p, [](char16_t unit) { return !IsSeparator(unit); });
}

int32_t CktInlineEditor::SkipSeparatorsBackward(int32_t p) const
{
    return StepBackWhile(p, &IsSeparator);
}

int32_t CktInlineEditor::SkipSeparatorsForward(int32_t p) const
{
    return StepOnWhile(p, &IsSeparator);
}

int32_t CktInlineEditor::LineBoundaryBackward(int32_t p) const
{
    return StepBackWhile(p, [](char16_t unit) { return unit != u'\n'; });
}

int32_t CktInlineEditor::LineBoundaryForward(int32_t p) const
{
    return StepOnWhile(p, [](char16_t unit) { return unit != u'\n'; });
}

// Skips separators first, then the word: in "one two", position 4 goes to 3 and then to 0.
int32_t CktInlineEditor::WordMoveBackward(int32_t p) const
{
    return WordBoundaryBackward(SkipSeparatorsBackward(p));
}

// The opposite order lands at the start of the next word: in "one two", 0 goes to 3 and then to 4.
int32_t CktInlineEditor::WordMoveForward(int32_t p) const
{
    return SkipSeparatorsForward(WordBoundaryForward(p));
}

// The host knows where lines end in the layout. Without a host, the whole text counts as one line.
int32_t CktInlineEditor::LineEnd(int32_t index) const
{
    const int32_t length = GetLength();
    if (index >= length || m_pHost == nullptr)
        return length;
    return std::clamp(m_pHost->GetLineEnd(index), 0, length);
}

int32_t CktInlineEditor::PreviousCharacter(int32_t p) const
{
    const CString text = GetPlainText();
    if (p <= 0)
        return 0;
    // Both halves are checked, so an unpaired surrogate is stepped over as a single unit.
    if (p >= 2 && CktInlineEditorDetail::IsLowSurrogate(text[p - 1]) && CktInlineEditorDetail::IsHighSurrogate(text[p - 2]))
        return p - 2;
    return p - 1;
}

int32_t CktInlineEditor::NextCharacter(int32_t p) const
{
    const CString text = GetPlainText();
    const int32_t length = text.GetLength();
    if (p >= length)
        return length;
    if (p + 1 < length && CktInlineEditorDetail::IsHighSurrogate(text[p]) && CktInlineEditorDetail::IsLowSurrogate(text[p + 1]))
        return p + 2;
    return p + 1;
}

void CktInlineEditor::PlaceCaret(int32_t index, bool reset)
{
    // Typing passes reset as false, so the attributes pending for the next characters survive the
    // caret's own advance; a real move drops them.
    if (index != m_caret) {
        m_caret = index;
        if (reset)
            m_pendingAttributes = false;
    }
    if (!m_active)
        return;
    const int32_t start = WordBoundaryBackward(m_caret);
    const int32_t end = WordBoundaryForward(m_caret);
    if (start != m_wordStart || end != m_wordEnd) {
        m_spellingDirty = true;
        // Arriving in another word ends the exemption of the previous one. An empty word, where
        // start equals end, does not.
        if (start != m_wordStart && start != end)
            m_exemptCurrentWord = false;
    }
    // Both ends count as inside. A word already marked keeps its mark when the caret enters it,
    // while elsewhere the word at the caret is spared as one still being typed.
    const bool inMisspelled = std::any_of(m_misspelled.begin(), m_misspelled.end(), [this](const SktSpellingResult& range) {
        return range.m_start <= m_caret && m_caret <= range.m_start + range.m_length;
    });
    if (!inMisspelled)
        m_exemptCurrentWord = true;
    m_wordStart = start;
    m_wordEnd = end;
}

void CktInlineEditor::SetCaretPosition(int32_t index)
{
    const int32_t length = GetLength();
    index = std::clamp(index, 0, length);
    PlaceCaret(index, true);
    // A caret that meets its anchor leaves an empty selection, which is stored as none.
    if (m_hasSelection && m_caret == m_anchor) {
        m_hasSelection = false;
        m_anchor = 0;
        Notify(CktInlineEditorHost::kSelectionChanged);
    }
    Notify(m_hasSelection ? CktInlineEditorHost::kSelectionChanged : CktInlineEditorHost::kCharacterTyped);
    // Leaving the end of the text ends the run of typing there; moving to the end does not start
    // one.
    if (index != length)
        m_typedAtEnd = false;
    // Makes the next edit commit the changes made before this move, through
    // CommitPendingBeforeEdit.
    m_caretMoved = true;
}

void CktInlineEditor::SetCaretAtPoint(float x, float y)
{
    SetCaretPosition(CharIndexAtPoint(x, y));
}

void CktInlineEditor::MoveCaretToEnd()
{
    SetCaretPosition(GetLength());
}

void CktInlineEditor::SetSelectionAnchor(int32_t index)
{
    m_hasSelection = true;
    m_anchor = std::clamp(index, 0, GetLength());
    // An empty range is no selection, so SelectAll on an empty text selects nothing.
    if (m_anchor == m_caret) {
        m_hasSelection = false;
        m_anchor = 0;
    }
    Notify(CktInlineEditorHost::kSelectionChanged);
}

void CktInlineEditor::SelectAll()
{
    MoveCaretToEnd();
    SetSelectionAnchor(0);
}

void CktInlineEditor::ClearSelection()
{
    m_hasSelection = false;
    m_anchor = 0;
    Notify(CktInlineEditorHost::kSelectionChanged);
}

// Takes over a selection without sending a hint and without setting m_caretMoved, so it neither
// echoes back to the host nor splits the typing into a new commit.
void CktInlineEditor::FollowFieldSelection(int32_t caret, int32_t anchor)
{
    const int32_t length = GetLength();
    caret = std::clamp(caret, 0, length);
    anchor = std::clamp(anchor, 0, length);
    PlaceCaret(caret, true);
    m_hasSelection = anchor != caret;
    m_anchor = m_hasSelection ? anchor : 0;
    m_typedAtEnd = caret == length;
}

int32_t CktInlineEditor::CharIndexAtPoint(float x, float y)
{
    const int32_t length = GetLength();
    if (m_pHost == nullptr || length == 0)
        return 0;
    int32_t lineStart = 0;
    CktFloatRect rect = m_pHost->GetCharacterRect(0);
    // Goes down line by line until one reaches y. A point below the last line stays on that line,
    // because the next start would pass the end of the text.
    while (y > rect.GetMaxY()) {
        const int32_t next = LineEnd(lineStart) + 1;
        if (next > length)
            break;
        rect = m_pHost->GetCharacterRect(next);
        lineStart = next;
    }
    const int32_t end = LineEnd(lineStart);
    for (int32_t k = lineStart; k < end; ++k) {
        const CktFloatRect character = m_pHost->GetCharacterRect(k);
        // The nearer side of the character wins: with edges at 10 and 14, an x of 12 gives the
        // index before it and 13 moves on to the next.
        if (character.GetMinX() + (character.GetMaxX() - character.GetMinX()) / 2 >= x)
            return k;
    }
    return end;
}

void CktInlineEditor::SelectWordAt(float x, float y)
{
    ClearSelection();
    const int32_t index = CharIndexAtPoint(x, y);
    // The added 1 takes in the unit at the point itself. In "one two", index 4 selects "two" (4 to
    // 7), while index 3, the space, falls back to "one" (0 to 3).
    const int32_t start = WordBoundaryBackward(SkipSeparatorsBackward(index + 1));
    const int32_t end = WordBoundaryForward(start);
    if (start == end)
        return;
    PlaceCaret(end, true);
    m_caretMoved = true;
    m_anchor = start;
    m_hasSelection = true;
    Notify(CktInlineEditorHost::kSelectionChanged);
}

void CktInlineEditor::SelectLineAt(float x, float y)
{
    ClearSelection();
    const int32_t index = CharIndexAtPoint(x, y);
    const int32_t start = LineBoundaryBackward(SkipSeparatorsBackward(index + 1));
    // The selection takes in the line break: for "ab\ncd" with the point in the first line it runs
    // from 0 to 3. Separators that follow the break are taken too.
    const int32_t end = SkipSeparatorsForward(LineBoundaryForward(start));
    if (start == end)
        return;
    PlaceCaret(end, true);
    m_caretMoved = true;
    m_anchor = start;
    m_hasSelection = true;
    Notify(CktInlineEditorHost::kSelectionChanged);
}

// Earlier changes become a command of their own once the caret has moved, so edits at different
// places are not joined in one commit.
void CktInlineEditor::CommitPendingBeforeEdit()
{
    if (!m_caretMoved)
        return;
    SynchronizeText(true);
    m_caretMoved = false;
}

void CktInlineEditor::AfterInsertion()
{
    m_spellingDirty = true;
    Notify(CktInlineEditorHost::kTextChanged);
}

void CktInlineEditor::FollowFieldInsertion(const CString& inserted)
{
    m_spellingDirty = true;
    // A single unit that is neither letter, digit nor apostrophe finishes the word, so it may now
    // be marked. The apostrophe is left out for words such as "don't".
    if (inserted.GetLength() == 1 && !IsCharAlphaNumeric(inserted[0]) && inserted[0] != u'\'')
        m_exemptCurrentWord = false;
}

void CktInlineEditor::TypeCharacter(char16_t character)
{
    if (IsReadOnly() || m_pWorkingText == nullptr)
        return;
    m_busy = true;
    CommitPendingBeforeEdit();
    // The selection goes first, as it moves the caret; the end test and the insertion depend on
    // the new position.
    DeleteSelection();
    if (m_caret == GetLength())
        m_typedAtEnd = true;
    const CString text(character);
    if (m_pHost != nullptr)
        m_pHost->InsertText(m_caret, text);
    uint32_t inserted = 0;
    // The text reports how many units it really took in; the caret and the misspelled ranges move
    // by that count, not by the length asked for.
    m_pWorkingText->InsertPlainText(static_cast<uint32_t>(m_caret), text, &inserted);
    ShiftSpellingResults(m_caret, 0, static_cast<int32_t>(inserted));
    AfterInsertion();
    PlaceCaret(m_caret + static_cast<int32_t>(inserted), false);
    // Has to follow PlaceCaret, which can grant the exemption again and would undo what a finished
    // word has just cleared.
    FollowFieldInsertion(text);
    Notify(CktInlineEditorHost::kCharacterTyped);
    m_busy = false;
}

void CktInlineEditor::InsertText(const CString& text)
{
    if (IsReadOnly() || m_pWorkingText == nullptr)
        return;
    m_busy = true;
    CommitPendingBeforeEdit();
    CString clean = text;
    // A line break is one unit in the stored text, so "a\r\nb" goes in as three units and the host
    // gets the same cleaned string.
    clean.Replace(CString(u"\r\n"), CString(u"\n"));
    DeleteSelection();
    if (m_caret == GetLength())
        m_typedAtEnd = true;
    const int32_t at = m_caret;
    uint32_t inserted = 0;
    m_pWorkingText->InsertPlainText(static_cast<uint32_t>(at), clean, &inserted);
    ShiftSpellingResults(at, 0, static_cast<int32_t>(inserted));
    if (m_pHost != nullptr)
        m_pHost->InsertText(at, clean);
    AfterInsertion();
    PlaceCaret(at + static_cast<int32_t>(inserted), false);
    FollowFieldInsertion(clean);
    // The field shows the caret after what came in.
    Notify(CktInlineEditorHost::kCharacterTyped);
    m_busy = false;
}

// The end is exclusive, and an empty or reversed range does nothing. Callers must have made sure
// that there is a working text.
void CktInlineEditor::DeleteRange(int32_t from, int32_t to)
{
    if (to <= from)
        return;
    if (m_pHost != nullptr)
        m_pHost->DeleteText(from, to - from);
    m_pWorkingText->DeletePlainText(static_cast<uint32_t>(from), static_cast<uint32_t>(to - from));
    ShiftSpellingResults(from, to - from, 0);
    m_spellingDirty = true;
    Notify(CktInlineEditorHost::kTextChanged);
}

void CktInlineEditor::DeleteText(int32_t unit, bool backward)
{
    if (IsReadOnly() || m_pWorkingText == nullptr)
        return;
    m_busy = true;
    CommitPendingBeforeEdit();
    // A selection is deleted as a whole, whatever the unit or direction.
    if (m_hasSelection) {
        DeleteSelection();
        m_busy = false;
        return;
    }
    const int32_t length = GetLength();
    if (backward && m_caret > 0) {
        const int32_t from = unit == kUnitWord ? WordMoveBackward(m_caret) : PreviousCharacter(m_caret);
        DeleteRange(from, m_caret);
        PlaceCaret(from, false);
    } else if (!backward && m_caret < length) {
        const int32_t to = unit == kUnitWord ? WordMoveForward(m_caret) : NextCharacter(m_caret);
        DeleteRange(m_caret, to);
        // The index stays the same but the word around it has changed, so the boundaries and the
        // exemption are worked out anew.
        PlaceCaret(m_caret, false);
    }
    Notify(CktInlineEditorHost::kCharacterTyped);
    m_busy = false;
}

void CktInlineEditor::DeleteSelection()
{
    if (IsReadOnly() || !m_hasSelection || m_pWorkingText == nullptr)
        return;
    const int32_t start = std::min(m_caret, m_anchor);
    const int32_t end = std::max(m_caret, m_anchor);
    // Cleared before the text changes, so that the host finds no selection over deleted text when
    // the hint arrives.
    m_hasSelection = false;
    m_anchor = 0;
    m_pWorkingText->DeletePlainText(static_cast<uint32_t>(start), static_cast<uint32_t>(end - start));
    ShiftSpellingResults(start, end - start, 0);
    m_spellingDirty = true;
    Notify(CktInlineEditorHost::kTextChanged);
    PlaceCaret(start, true);
}

void CktInlineEditor::SynchronizeText(bool commit, bool force)
{
    // Stops a commit or reload from starting another one through the notifications it causes. Only
    // force gets past this.
    if (m_synchronizing && !force)
        return;
    const bool wasSynchronizing = m_synchronizing;
    m_synchronizing = true;
    if (commit)
        Commit();
    else
        Reload();
    // Putting back the old value, not false, keeps the outer guard up when a forced call was
    // nested in it.
    m_synchronizing = wasSynchronizing;
}

void CktInlineEditor::Reload()
{
    if (m_pTopic == nullptr || m_pWorkingText == nullptr)
        return;
    const CString before = GetPlainText();
    DeleteWorkingText();
    // The working copy is replaced by a fresh clone, so edits that were not committed are given
    // up; the host must be handed the new pointer at once.
    m_pWorkingText = static_cast<CktTextProperty*>(m_pTopic->GetTextProperty()->CloneReflector());
    if (m_pHost != nullptr)
        m_pHost->SetTextProperty(m_pWorkingText);
    m_modified = false;
    const CString after = GetPlainText();
    if (before == after)
        return;
    // The caret goes to the first difference: from "abcd" to "abXd" that is 2, and from "ab" to
    // "abc" it is 2 as well, the end of the shorter text.
    const int32_t shorter = std::min(before.GetLength(), after.GetLength());
    int32_t first = 0;
    while (first < shorter && before[first] == after[first])
        ++first;
    m_hasSelection = false;
    m_anchor = 0;
    PlaceCaret(first, true);
    Notify(CktInlineEditorHost::kSelectionChanged);
}

bool CktInlineEditor::IsWorkingTextUnchanged()
{
    CktTextProperty* topicText = m_pTopic->GetTextProperty();
    // Compares the full written form, so a change of formatting alone also counts as a change.
    return topicText != nullptr && m_pWorkingText->WriteToXmlString(false, nullptr) == topicText->WriteToXmlString(false, nullptr);
}

void CktInlineEditor::Commit()
{
    if (!m_modified || m_pWorkingText == nullptr || m_pTopic == nullptr || m_pDocument == nullptr)
        return;
    // Cleared before the command runs, so a commit that comes back here during it finds nothing to
    // do.
    m_modified = false;
    if (IsWorkingTextUnchanged())
        return;
    CktCommandProcessor* processor = m_pDocument->GetCommandProcessor();
    if (processor != nullptr && processor->IsUndoingOrRedoing()) {
        // Held back until the undo or redo has ended, so that it is neither lost nor recorded
        // inside that command.
        DropDeferredCommit();
        m_pDeferredText = static_cast<CktTextProperty*>(m_pTopic->GetTextProperty()->CloneReflector());
        m_pDeferredText->SetFrom(m_pWorkingText);
        m_pDeferredTopic = m_pTopic;
        // Kept for comparison: CommitDeferred applies the copy only if the topic still has this
        // same property.
        m_pDeferredTarget = m_pTopic->GetTextProperty();
        m_deferredTopicId = m_pTopic->GetObjectId();
        return;
    }
    // The committed text shows every misspelled word; the editor's own list then spares the
    // word still being typed again.
    const bool exempt = m_exemptCurrentWord;
    m_exemptCurrentWord = false;
    // From the start of the previous word to the end of the current one: in "one two" with the
    // caret at 7, the span is 0 to 7.
    const int32_t spanStart = WordMoveBackward(WordBoundaryBackward(m_caret));
    const int32_t spanEnd = WordBoundaryForward(m_caret);
    m_spellingDirty = true;
    CheckSpellingRange(spanStart, spanEnd);
    // The cache gets the list made without the exemption, so this must come before the second
    // check.
    if (CktTopicCache* cache = m_pDocument->GetTopicCache(m_pTopic))
        cache->SetSpellingResults(m_misspelled);
    if (exempt) {
        m_exemptCurrentWord = true;
        // The first check has cleared this flag, and without it the second would return at once
        // and keep the mark on the word being typed.
        m_spellingDirty = true;
        CheckSpellingRange(spanStart, spanEnd);
    }
    CktCommand::ProcessInDocument(CktCommandFactory::Get()->CreateSynchronizeTextPropertyCommand(m_pDocument, m_pWorkingText).get());
}

void CktInlineEditor::CommitTyping()
{
    if (m_active && m_modified)
        SynchronizeText(true);
}

void CktInlineEditor::CommitDeferred()
{
    if (m_pDeferredText == nullptr || m_pDocument == nullptr)
        return;
    CktCommandProcessor* processor = m_pDocument->GetCommandProcessor();
    // The copy stays held, and a later call tries again.
    if (processor != nullptr && processor->IsBusy())
        return;
    // Taken out first: the command's own end comes back here.
    CktTextProperty* text = m_pDeferredText;
    CktTopic* deferredTopic = m_pDeferredTopic;
    CktTextProperty* target = m_pDeferredTarget;
    m_pDeferredText = nullptr;
    m_pDeferredTopic = nullptr;
    m_pDeferredTarget = nullptr;
    // Only while the topic and its text are the ones the copy reflects.
    auto* topic = dynamic_cast<CktTopic*>(m_pDocument->FindDataModelObjectById(m_deferredTopicId));
    // The old pointers are only compared, never followed, since the objects behind them may be
    // gone. The identifier finds the live topic.
    if (topic != nullptr && topic == deferredTopic && topic->GetTextProperty() == target) {
        CktCommand::ProcessInDocument(CktCommandFactory::Get()->CreateSynchronizeTextPropertyCommand(m_pDocument, text).get());
    }
    // The copy is released whether it was applied or had become obsolete.
    text->Delete();
}

// Grows the range to whole words, plus the word before it. In "one two three", 5 to 5 inside "two"
// becomes 0 to 7. An end on a separator also takes in the following word, so 7 becomes 13.
void CktInlineEditor::WidenToWords(int32_t& from, int32_t& to, bool onlyStart) const
{
    if (onlyStart) {
        from = WordBoundaryBackward(from);
        return;
    }
    const CString text = GetPlainText();
    const int32_t length = text.GetLength();
    from = std::clamp(from, 0, length);
    to = std::clamp(to, 0, length);
    if (from < length && text[from] <= u' ')
        from = SkipSeparatorsBackward(from);
    from = WordBoundaryBackward(SkipSeparatorsBackward(WordBoundaryBackward(from)));
    if (to < length && text[to] <= u' ')
        to = SkipSeparatorsForward(to);
    to = WordBoundaryForward(to);
}

bool CktInlineEditor::IsInSpellingResult(int32_t position) const
{
    return std::any_of(m_misspelled.begin(), m_misspelled.end(), [position](const SktSpellingResult& range) {
        return range.m_start <= position && position <= range.m_start + range.m_length - 1;
    });
}

// Both bounds are inclusive: 4 to 6 removes a range that starts at 6 as well as one whose last
// unit is 4.
void CktInlineEditor::RemoveSpellingResults(int32_t from, int32_t to)
{
    std::erase_if(m_misspelled, [from, to](const SktSpellingResult& range) {
        return range.m_start <= to && from <= range.m_start + range.m_length - 1;
    });
}

void CktInlineEditor::CheckSpellingRange(int32_t from, int32_t to)
{
    if (!m_spellingDirty || m_pWorkingText == nullptr)
        return;
    WidenToWords(from, to, false);
    // Old marks go before the language is tested, so a switch to a language without a dictionary
    // leaves none behind in the range.
    RemoveSpellingResults(from, to);
    const uint16_t language = CktSpellChecker::GetDocumentLanguage(m_pDocument);
    // A language without a dictionary is not checked as another one.
    if (!CktSpellChecker::IsLanguageAvailable(language)) {
        m_spellingDirty = false;
        return;
    }
    // An address is no prose: the range's ends lying in one, its words lose their marks, also
    // those given before the text became an address.
    const CString whole = GetPlainText();
    CktWrittenAddresses addresses(whole);
    for (const int32_t end : {from, to}) {
        int32_t first = 0;
        int32_t last = 0;
        // The run's end is exclusive while RemoveSpellingResults takes an inclusive one, hence the
        // minus 1.
        if (addresses.RunOf(end, 0, first, last))
            RemoveSpellingResults(first, last - 1);
    }
    // Words end at separators, so the text cut at the range's end splits none.
    const CString text = whole.Left(static_cast<unsigned>(to));
    std::vector<SktSpellingResult> found;
    int32_t lastEnd = 0;
    // Only the tail was cut off, so positions found in the shortened text are also positions in
    // the whole one.
    int32_t p = from;
    while (p < to) {
        SktSpellingCheck check;
        const int32_t s = CktSpellChecker::CheckSpelling(text, p, language, CktSpellChecker::GetApplicationChecker(), check);
        const int32_t n = check.word.GetLength();
        // Ends the loop when no further misspelled word is reported, or when one would reach past
        // the range.
        if (s < 0 || n <= 0 || s + n > to)
            break;
        // The caret counts as in the word at both edges, as it stands right behind the last letter
        // while typing.
        const bool atCaret = m_exemptCurrentWord && s <= m_caret && m_caret <= s + n;
        if (!atCaret && !CktAppDataModelUtilities::IsInIgnoreSpellingRange(m_pWorkingText, static_cast<uint32_t>(s))
            && !addresses.Contains(s, n)) {
            if (IsInSpellingResult(s))
                RemoveSpellingResults(s, s + n - 1);
            found.push_back(SktSpellingResult{s, n, 1});
            lastEnd = s + n;
        }
        // Goes on past the unit after the word: a word at 0 with length 3 continues the search at
        // 4.
        p = s + n + 1;
    }
    // Keeps the list in text order: the new ranges go in as a block before the first one that
    // starts behind the last of them.
    const auto at = std::find_if(m_misspelled.begin(), m_misspelled.end(),
                                 [lastEnd](const SktSpellingResult& range) { return range.m_start > lastEnd; });
    m_misspelled.insert(found.empty() ? m_misspelled.end() : at, found.begin(), found.end());
    m_spellingDirty = false;
}

void CktInlineEditor::ShiftSpellingResults(int32_t at, int32_t removed, int32_t inserted)
{
    const int32_t end = at + removed;
    // A range that merely touches the edit is dropped too, since a letter added at a word's edge
    // makes another word. Deleting 2 units at 5 drops a range that ends at 5.
    std::erase_if(m_misspelled, [at, end](const SktSpellingResult& range) {
        return range.m_start <= end && at <= range.m_start + range.m_length;
    });
    for (SktSpellingResult& range : m_misspelled) {
        // Ranges behind the edit move by the net change: with 2 units removed at 5, a range
        // starting at 10 now starts at 8. Those before it stay.
        if (range.m_start > end)
            range.m_start += inserted - removed;
    }
}

// Does work only after an edit or a change of word has set m_spellingDirty, so repeated calls at
// one place cost little.
void CktInlineEditor::CheckSpellingAroundCaret()
{
    if (!m_active)
        return;
    CheckSpellingRange(WordMoveBackward(WordBoundaryBackward(m_caret)), WordBoundaryForward(m_caret));
}
