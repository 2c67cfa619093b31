// The review binder of a map view: a link of the map-view binder's chain without actions of its
// own.
#pragma once

#include "CktDocumentCommandBinderBase.h"

class CktMapViewCommandBinder;

class CktReviewCommandBinder : public CktDocumentCommandBinderBase {
    DECLARE_RUNTIME_CLASS(CktReviewCommandBinder)
public:
    CktReviewCommandBinder(CktMapViewCommandBinder* parent, CktDocument* document);
    ~CktReviewCommandBinder() override;

    // The parent's.
    CktCommandProcessor* GetCommandProcessor() override;

private:
    CktMapViewCommandBinder* m_pParent;
};
