// The bridge from commands to the notes editor of the main window: which topic it shows, its
// text and selection, find and replace in it, and the clipboard operations of its text. A window
// layer with a notes editor installs one; without it there is none.
#pragma once

#include "CString.h"

#include <cstdint>

class CktTopic;

class CktNotesManager {
public:
    // A remembered match of none.
    static constexpr uint32_t kNoMatch = 0xFFFFFFFFu;
    // Search options of FindText: without this bit letters are compared in their exact case.
    static constexpr uint8_t kCaseInsensitiveSearch = 1;

    CktNotesManager();
    virtual ~CktNotesManager();

    // Null when no notes editor is installed.
    static CktNotesManager* GetInstance();
    // The caller keeps ownership and uninstalls (null) before deleting it.
    static void SetInstance(CktNotesManager* manager);

    // The topic whose notes the editor shows, or null.
    virtual CktTopic* GetCurrentTopic() { return nullptr; }
    // Makes the notes editor show the topic's notes.
    virtual void SetCurrentTopic(CktTopic* topic) = 0;
    // Writes edited notes into the document.
    virtual void SaveNotes() {}
    // The editor's selection, start and exclusive end in UTF-16 units; false and (0, 0) without
    // exactly one selected range.
    virtual bool GetSelectedRange(uint32_t& start, uint32_t& end);
    virtual void SetSelectedRange(uint32_t /*start*/, uint32_t /*end*/) {}

    // Searches the editor's text from start; a match is remembered and shows the notes. A failed
    // search forgets the last match; a search in empty notes keeps it.
    bool FindText(const CString& text, uint8_t options, uint32_t start);
    void GetFoundRange(uint32_t& start, uint32_t& end) const;
    // The text of the remembered match; "" without one.
    void GetFoundText(CString& text);
    // Puts the text in place of the remembered match as typing would; false when the editor
    // refuses (not editable, no match).
    bool ReplaceFoundText(const CString& text);
    bool GetPlainText(CString& text);
    // Selects in the editor the match that starts at storedStart of the stored notes text. The
    // editor's text holds pictures and list markers the stored text lacks, so the match is found
    // again by its number among the matches. False when the editor does not hold it.
    bool SelectStoredMatch(const CString& stored, const CString& pattern, bool matchCase, int32_t storedStart);

    // Selects all notes text, copies it to the clipboard and restores the selection.
    virtual void CopyAllNotes() = 0;
    // Puts the insertion point at the end of the notes text and pastes there.
    virtual void PasteAtEnd() = 0;
    // Whether the notes editor would take a paste now.
    virtual bool CanPaste() = 0;

    // Notices of the callers; nothing to do here.
    virtual void BeginTopicSwitch() {}
    virtual void EndTopicSwitch() {}
    virtual void SpellingListsChanged() {}
    virtual void PermissionsChanged() {}

protected:
    // The editor's text; false without an editor.
    virtual bool GetContent(CString& /*text*/) { return false; }
    // Shows the notes when they are hidden.
    virtual void ShowNotes() {}
    // Replaces [start, end) of the editor's text as one typed change; false when refused.
    virtual bool ReplaceRange(uint32_t /*start*/, uint32_t /*end*/, const CString& /*text*/) { return false; }

private:
    uint32_t m_foundStart = kNoMatch;
    uint32_t m_foundEnd = kNoMatch;
};
