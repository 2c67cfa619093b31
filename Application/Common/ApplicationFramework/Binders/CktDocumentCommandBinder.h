// The binder of a document's menu actions; its commands run in the document's processor.
#pragma once

#include "CktCommandBinder.h"

class CCmdUI;
class CktDocument;

class CktDocumentCommandBinder : public CktCommandBinder {
    DECLARE_RUNTIME_CLASS(CktDocumentCommandBinder)
public:
    explicit CktDocumentCommandBinder(CktDocument* document);
    ~CktDocumentCommandBinder() override;

    CktCommandProcessor* GetCommandProcessor() override;

    void OnUndo();
    void OnRedo();
    // Enabled while there is something to undo (redo), titled with the command's title.
    void OnUpdateUndo(CCmdUI* commandUi);
    void OnUpdateRedo(CCmdUI* commandUi);
    void OnDelete();
    // Titled after the kinds of the selected objects.
    void OnUpdateDelete(CCmdUI* commandUi);
    // The document's find commands, validated by their command id.
    void OnFindCommand();
    void OnUpdateFindCommand(CCmdUI* commandUi);
    // Removes the selected topics, their sub-topics moving up.
    void OnRemoveTopic();
    void OnUpdateRemoveTopic(CCmdUI* commandUi);
    // Selects what is not selected and unselects what is; always enabled.
    void OnInvertSelection();
    void OnUpdateInvertSelection(CCmdUI* commandUi);
    void OnRemoveAllTags();
    void OnUpdateRemoveAllTags(CCmdUI* commandUi);
    void OnRemoveNotes();
    void OnUpdateRemoveNotes(CCmdUI* commandUi);
    // Floating topics of what the pasteboard offers, at the last empty place clicked.
    void OnMapPaste();
    void OnUpdateMapPaste(CCmdUI* commandUi);
    // Hides the selected topics, or all others, or shows every topic again.
    void OnFilterHideSelected() { Filter(0); }
    void OnFilterHideOthers() { Filter(1); }
    void OnFilterShowAll() { Filter(2); }
    void OnUpdateFilterHideSelected(CCmdUI* commandUi) { UpdateFilter(commandUi, 0); }
    void OnUpdateFilterHideOthers(CCmdUI* commandUi) { UpdateFilter(commandUi, 1); }
    void OnUpdateFilterShowAll(CCmdUI* commandUi) { UpdateFilter(commandUi, 2); }

private:
    // 0 hide selected, 1 hide others, 2 show all.
    void Filter(int kind);
    void UpdateFilter(CCmdUI* commandUi, int kind);

    CktDocument* m_pDocument;
};
