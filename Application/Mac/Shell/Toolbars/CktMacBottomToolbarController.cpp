/*
 * Keeps the owner's remove-filter button in step with one document. Changes of the visibility
 * property and of the active view both lead to the same handler, which asks CanRemoveFilter afresh
 * instead of reading the event. With a null document nothing is subscribed.
 */
#include "CktMacBottomToolbarController.h"

#include "CktApplyFilterCommand.h"
#include "CktDocument.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktIdAndPropertyEventFilter.h"
#include "CktVisibilityProperty.h"
#include "OktBottomToolbarController.h"

CktMacBottomToolbarController::CktMacBottomToolbarController(OktBottomToolbarController* owner, CktDocument* document)
    : m_owner(owner), m_pDocument(document)
{
    if (m_pDocument == nullptr)
        return;
    CktEventPublisher* publisher = m_pDocument->GetEventPublisher();
    publisher->SubscribeFiltered(this, &CktMacBottomToolbarController::OnDocumentEvent,
                                 new CktIdAndPropertyEventFilter(kEventValuePropertyModified,
                                                                 CktVisibilityProperty::xmlTypeNameCktVisibilityProperty));
    publisher->Subscribe(this, &CktMacBottomToolbarController::OnDocumentEvent, kEventActiveViewChanged);
}

CktMacBottomToolbarController::~CktMacBottomToolbarController()
{
    // Uses the document's publisher once more, so the document has to outlive this object.
    if (m_pDocument != nullptr)
        m_pDocument->GetEventPublisher()->Unsubscribe(this, &CktMacBottomToolbarController::OnDocumentEvent);
}

bool CktMacBottomToolbarController::CanRemoveFilter(CktDocument* document)
{
    if (document == nullptr)
        return false;
    // The command is built only to be asked whether showing everything is possible now; it is
    // never executed here.
    CktApplyFilterCommand command(document, true);
    command.SetMode(CktApplyFilterCommand::kModeShowAll);
    return command.CanExecute();
}

void CktMacBottomToolbarController::OnDocumentEvent(CktEvent*, void* context)
{
    // The context is the pointer given as the subscriber in the constructor.
    auto* self = static_cast<CktMacBottomToolbarController*>(context);
    self->m_owner->SetRemoveFilterButtonEnabled(CanRemoveFilter(self->m_pDocument));
}
