// The platform-neutral model of editing a topic's text in place: a working copy of the topic's
// text, a caret and a selection anchor (UTF-16 indexes into the working copy's plain text), word
// and line moves, and the commit of the working copy to the topic as one undoable command. The
// platform's text field is reached through the host; it writes every change the user types
// straight into the working copy.
#pragma once

#include "CObject.h"
#include "CktId.h"
#include "CktTopicCache.h"

#include <cstdint>
#include <vector>

class CString;
class CktDocument;
struct CktFloatPoint;
class CktInlineEditorHost;
class CktTextProperty;
class CktTopic;

class CktInlineEditor : public CObject {
    DECLARE_RUNTIME_CLASS(CktInlineEditor)
public:
    // Units of DeleteText.
    enum : int32_t { kUnitCharacter = 0, kUnitWord = 1 };

    // The host may come later (SetHost): the platform view makes itself the host once the
    // controller exists.
    CktInlineEditor(CktDocument* document, CktInlineEditorHost* host);
    ~CktInlineEditor() override;
    CktInlineEditor(const CktInlineEditor&) = delete;
    CktInlineEditor& operator=(const CktInlineEditor&) = delete;

    CktInlineEditorHost* GetHost() const { return m_pHost; }
    void SetHost(CktInlineEditorHost* host) { m_pHost = host; }

    // Opens the field over the topic with a working copy of its text; the caret goes to the
    // point (map coordinates) when one is given, else to the end.
    void Begin(CktTopic* topic, const CktFloatPoint* point);
    // Closes the field and commits the working copy.
    void Stop();
    // commit: writes the working copy into the topic when it was modified (no command when
    // nothing differs); while the document is undoing or redoing the commit waits for the end
    // of that command. Otherwise the working copy is taken again from the topic. A call made
    // while one runs is refused unless forced.
    void SynchronizeText(bool commit, bool force = false);
    // Commits typing not yet in the topic; called before a command copies the topic's text,
    // which it would otherwise write back over the typing.
    void CommitTyping();
    // The working copy changed (the field wrote into it).
    void MarkModified();
    // Runs the commit that an undo or redo held back; nothing when none waits or the topic it
    // was for is gone.
    void CommitDeferred();
    bool HasDeferredCommit() const { return m_pDeferredText != nullptr; }

    void TypeCharacter(char16_t character);
    // Every CR LF becomes LF.
    void InsertText(const CString& text);
    void DeleteText(int32_t unit, bool backward);
    void DeleteSelection();
    void SelectAll();
    void MoveCaretToEnd();
    void SetCaretPosition(int32_t index);
    void SetCaretAtPoint(float x, float y);
    void SetSelectionAnchor(int32_t index);
    void SelectWordAt(float x, float y);
    void SelectLineAt(float x, float y);
    void ClearSelection();
    // The field's own caret and selection moved (the user typed or clicked in it): the editor
    // follows without telling the field back; the anchor equals the caret without a selection.
    void FollowFieldSelection(int32_t caret, int32_t anchor);
    int32_t CharIndexAtPoint(float x, float y);

    CktTextProperty* GetTextProperty() const { return m_pWorkingText; }
    CktTopic* GetTopic() const { return m_pTopic; }
    CString GetPlainText() const;
    int32_t GetLength() const;
    int32_t GetCaretPosition() const { return m_caret; }
    bool HasSelection() const { return m_hasSelection; }
    int32_t GetSelectionAnchor() const { return m_hasSelection ? m_anchor : m_caret; }
    // (smaller end, distance); (caret, 0) without a selection.
    void GetSelectionRange(int32_t& start, int32_t& length) const;
    CString GetSelectedText() const;
    bool IsReadOnly() const;
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool IsActive() const { return m_active; }
    bool IsModified() const { return m_modified; }
    bool IsBusy() const { return m_busy; }
    bool IsSynchronizing() const { return m_synchronizing; }
    // Pending character attributes of the rich-text command: kept until the caret is placed anew.
    bool HasPendingAttributes() const { return m_pendingAttributes; }
    void SetPendingAttributes(bool pending) { m_pendingAttributes = pending; }
    bool IsCaretMoved() const { return m_caretMoved; }
    bool IsTypedAtEnd() const { return m_typedAtEnd; }

    // Boundaries in the working text; separators are space, line feed and tab.
    int32_t WordBoundaryBackward(int32_t position) const;
    int32_t WordBoundaryForward(int32_t position) const;
    int32_t SkipSeparatorsBackward(int32_t position) const;
    int32_t SkipSeparatorsForward(int32_t position) const;
    int32_t LineBoundaryBackward(int32_t position) const;
    int32_t LineBoundaryForward(int32_t position) const;
    int32_t WordMoveBackward(int32_t position) const;
    int32_t WordMoveForward(int32_t position) const;
    int32_t LineEnd(int32_t index) const;
    static bool IsSeparator(char16_t unit);

    // Spell-as-you-type. The misspelled words of the working text, sorted by start; a check runs
    // only while one is pending (the caret went into another word or the text changed) and
    // never reports the word at the caret while that word is exempt.
    const std::vector<SktSpellingResult>& GetSpellingResults() const { return m_misspelled; }
    bool IsCurrentWordExempt() const { return m_exemptCurrentWord; }
    bool IsSpellingCheckPending() const { return m_spellingDirty; }
    // Widens [from, to] to whole words, the word before from included; with onlyStart, from
    // only moves back to the start of its word.
    void WidenToWords(int32_t& from, int32_t& to, bool onlyStart) const;
    bool IsInSpellingResult(int32_t position) const;
    // Drops every range that meets [from, to].
    void RemoveSpellingResults(int32_t from, int32_t to);
    void CheckSpellingRange(int32_t from, int32_t to);
    // The text changed at a position: ranges after it move with their words, ranges it touched go.
    void ShiftSpellingResults(int32_t at, int32_t removed, int32_t inserted);
    // The check the field runs while the user types: the caret's word and the word before it.
    void CheckSpellingAroundCaret();
    // The field inserted text by itself: one character other than a letter, a digit or an
    // apostrophe ends the word being typed.
    void FollowFieldInsertion(const CString& inserted);

private:
    void PlaceCaret(int32_t index, bool reset);
    // From the position, back or on while the unit passed over meets the test; within 0..length.
    int32_t StepBackWhile(int32_t position, bool (*test)(char16_t)) const;
    int32_t StepOnWhile(int32_t position, bool (*test)(char16_t)) const;
    void AfterInsertion();
    void CommitPendingBeforeEdit();
    void Reload();
    void Commit();
    void DeleteWorkingText();
    void DropDeferredCommit();
    // The working copy writes the same as the topic's text.
    bool IsWorkingTextUnchanged();
    void Notify(int32_t hint);
    // Deletes [from, to) from the field and the working copy.
    void DeleteRange(int32_t from, int32_t to);
    // A step back or on from the position that never splits a surrogate pair.
    int32_t PreviousCharacter(int32_t position) const;
    int32_t NextCharacter(int32_t position) const;

    CktDocument* m_pDocument;
    CktTopic* m_pTopic = nullptr;
    CktInlineEditorHost* m_pHost;
    bool m_active = false;
    bool m_hasSelection = false;
    CktTextProperty* m_pWorkingText = nullptr;
    int32_t m_caret = 0;
    int32_t m_anchor = 0;
    bool m_caretMoved = false;
    bool m_modified = false;
    bool m_synchronizing = false;
    bool m_pendingAttributes = false;
    bool m_exemptCurrentWord = false;
    int32_t m_wordStart = 0;
    int32_t m_wordEnd = 0;
    bool m_busy = false;
    bool m_readOnly = false;
    bool m_spellingDirty = false;
    bool m_typedAtEnd = false;
    bool m_commitAtEnd = false;
    std::vector<SktSpellingResult> m_misspelled;
    // A commit held back while an undo or redo ran: a copy of the working text and its topic.
    CktTextProperty* m_pDeferredText = nullptr;
    CktTopic* m_pDeferredTopic = nullptr;
    CktTextProperty* m_pDeferredTarget = nullptr;
    CktId m_deferredTopicId;
};
