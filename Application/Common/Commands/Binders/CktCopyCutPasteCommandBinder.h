// The clipboard actions of a map view, in the map-view binder's chain: copy, cut and the paste
// kinds, hyperlinks and formats. While the active map view edits a topic's text in place the
// platform's text editing copies and pastes instead.
#pragma once

#include "CktDocumentCommandBinderBase.h"

#include <cstdint>

class CCmdUI;
class CktMapViewCommandBinder;
class CktMapViewController;

class CktImage;
class CktMapViewClipboardRenderer;

class CktCopyCutPasteCommandBinder : public CktDocumentCommandBinderBase {
    DECLARE_RUNTIME_CLASS(CktCopyCutPasteCommandBinder)
public:
    CktCopyCutPasteCommandBinder(CktMapViewCommandBinder* parent, CktDocument* document);
    ~CktCopyCutPasteCommandBinder() override;

    // The parent's.
    CktCommandProcessor* GetCommandProcessor() override;

    void OnCopy();
    void OnUpdateCopy(CCmdUI* commandUi);
    void OnCut();
    void OnUpdateCut(CCmdUI* commandUi);
    void OnPaste();
    void OnUpdatePaste(CCmdUI* commandUi);
    void OnPasteInside();
    void OnUpdatePasteInside(CCmdUI* commandUi);
    void OnPasteAsCallout();
    void OnUpdatePasteAsCallout(CCmdUI* commandUi);
    void OnPasteHyperlink();
    void OnUpdatePasteHyperlink(CCmdUI* commandUi);
    void OnRemoveHyperlink();
    void OnUpdateRemoveHyperlink(CCmdUI* commandUi);
    void OnCopyNotes();
    void OnUpdateCopyNotes(CCmdUI* commandUi);
    void OnPasteNotes();
    void OnUpdatePasteNotes(CCmdUI* commandUi);
    void OnCopyFormat();
    void OnUpdateCopyFormat(CCmdUI* commandUi);
    void OnPasteFormat();
    void OnUpdatePasteFormat(CCmdUI* commandUi);

private:
    // The active view when it is a map-view controller.
    CktMapViewController* GetEditingView() const;
    bool IsInlineEditing() const;
    bool IsImageEditing() const;
    // The picture the image editor edits, or none.
    CktImage* GetEditedImage() const;
    // The image editor's picture can be copied.
    bool CanCopyEditedImage() const;
    CktMapViewClipboardRenderer* GetClipboardRenderer() const;
    // While the image editor is active, copy and cut take its picture: runs the command and
    // answers true; false when the editor is not active.
    bool ClipEditedImage(bool cut);
    // Runs a paste of the kind when it can run; false when it could not.
    bool Paste(uint32_t kind, bool select);
    bool CanPaste(uint32_t kind, bool select);

    CktMapViewCommandBinder* m_pParent;
};
