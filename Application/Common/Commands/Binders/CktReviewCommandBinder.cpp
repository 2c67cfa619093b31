/*
 * Links a review binder to its parent map-view binder, which supplies the command processor.
 */
#include "CktReviewCommandBinder.h"

#include "CktMapViewCommandBinder.h"

IMPLEMENT_RUNTIME_CLASS(CktReviewCommandBinder, CktDocumentCommandBinderBase)

CktReviewCommandBinder::CktReviewCommandBinder(CktMapViewCommandBinder* parent, CktDocument* document)
    : CktDocumentCommandBinderBase(document), m_pParent(parent)
{
}

CktReviewCommandBinder::~CktReviewCommandBinder() = default;

CktCommandProcessor* CktReviewCommandBinder::GetCommandProcessor()
{
    // Asked anew on each call, nothing cached; the parent must be non-null.
    return m_pParent->GetCommandProcessor();
}
