// Makes a change of a map's style sheet undoable: the sheet is copied before and after the
// change, and undo and redo put the copy back. The data model records no replacement of the
// sheet and no removal of its groups. Nested scopes join the outermost one, so that a command
// running others makes one step.
#pragma once

class CktDocument;
class CktStyleGroupProperty;

class CktStyleSheetUndo {
public:
    explicit CktStyleSheetUndo(CktDocument* document);
    // Hands the two copies to the running command's record when the sheet changed.
    ~CktStyleSheetUndo();
    CktStyleSheetUndo(const CktStyleSheetUndo&) = delete;
    CktStyleSheetUndo& operator=(const CktStyleSheetUndo&) = delete;

private:
    CktDocument* m_pDocument;
    CktStyleGroupProperty* m_pBefore = nullptr;
    bool m_outermost;
};
