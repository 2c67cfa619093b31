// The copy, cut and paste actions of a map document: each runs its command in the processor of
// the parent binder (the document's own without one) and says whether it is enabled. The
// document's active map view decides what they apply to: the picture its image editor edits,
// or nothing while a topic is edited inline (the text editing has the clipboard then).
#pragma once

#include "CktDocumentCommandBinderBase.h"

class CCmdUI;
class CktCommandBinder;
class CktDataModelObject;
class CktMapViewController;

class CktCopyCutPasteCommandBinder : public CktDocumentCommandBinderBase {
    DECLARE_RUNTIME_CLASS(CktCopyCutPasteCommandBinder)
public:
    CktCopyCutPasteCommandBinder(CktDocument* document, CktCommandBinder* parent);
    ~CktCopyCutPasteCommandBinder() override;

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

private:
    // The active view when it is a map view.
    CktMapViewController* GetEditingView() const;
    bool IsImageEditorActive() const;
    bool IsInlineEditorActive() const;
    // The picture the image editor edits; null when there is none.
    CktDataModelObject* GetEditedImage() const;

    CktCommandBinder* m_pParent;
};
