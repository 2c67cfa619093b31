// What the notes view controller needs of the notes pane of a window: its rich text, whether it
// was edited since the last load or save, its editability and title, and the user's messages.
#pragma once

#include "CktNotesRichText.h"

#include <string>
#include <vector>

class CktNotesViewHost {
public:
    virtual ~CktNotesViewHost();

    virtual void GetRichText(CktNotesRichText& text) = 0;
    // Replaces the whole text; afterwards the pane counts as not edited and its own undo
    // history is empty.
    virtual void SetRichText(const CktNotesRichText& text) = 0;
    virtual bool IsEdited() = 0;
    // After a save: not edited, and the pane's own undo history is emptied.
    virtual void SaveDone() = 0;
    // The pictures were stored: their names, in the text's order, after the save.
    virtual void PicturesStored(const std::vector<CktNotesPicture>& pictures) = 0;
    virtual void SetEditable(bool editable) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // A save of the notes failed; the edit stays in the pane.
    virtual void ReportSaveFailure(const std::string& message) = 0;
    // Runs SelectionChanged of the controller on the next turn of the main loop.
    virtual void ScheduleSelectionChanged() = 0;
};
