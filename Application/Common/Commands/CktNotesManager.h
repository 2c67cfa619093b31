// The bridge from commands to the notes editor of the main window: which topic it shows and the
// clipboard operations of its text. A window layer with a notes editor installs one; without it
// there is none.
#pragma once

class CktTopic;

class CktNotesManager {
public:
    virtual ~CktNotesManager();

    // Null when no notes editor is installed.
    static CktNotesManager* GetInstance();
    // The caller keeps ownership and uninstalls (null) before deleting it.
    static void SetInstance(CktNotesManager* manager);

    // Makes the notes editor show the topic's notes.
    virtual void SetCurrentTopic(CktTopic* topic) = 0;
    // Selects all notes text, copies it to the clipboard and restores the selection.
    virtual void CopyAllNotes() = 0;
    // Puts the insertion point at the end of the notes text and pastes there.
    virtual void PasteAtEnd() = 0;
    // Whether the notes editor would take a paste now.
    virtual bool CanPaste() = 0;
};
