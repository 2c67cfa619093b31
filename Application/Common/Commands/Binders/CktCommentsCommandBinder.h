// The comments actions of a map view, in the map-view binder's chain.
#pragma once

#include "CktDocumentCommandBinderBase.h"

class CCmdUI;
class CktMapViewCommandBinder;

class CktCommentsCommandBinder : public CktDocumentCommandBinderBase {
    DECLARE_RUNTIME_CLASS(CktCommentsCommandBinder)
public:
    CktCommentsCommandBinder(CktMapViewCommandBinder* parent, CktDocument* document);
    ~CktCommentsCommandBinder() override;

    // The parent's.
    CktCommandProcessor* GetCommandProcessor() override;

    void OnRemoveComment();
    void OnUpdateRemoveComment(CCmdUI* commandUi);

private:
    CktMapViewCommandBinder* m_pParent;
};
