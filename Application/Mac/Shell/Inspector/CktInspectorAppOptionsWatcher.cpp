/*
 * Listens for changed application options for as long as the object lives and passes each one on
 * to the inspector, which then updates its measurement units. Without an application object
 * nothing is subscribed.
 */
#include "CktInspectorAppOptionsWatcher.h"

#include "CktApplication.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "OktInspectorController.h"

CktInspectorAppOptionsWatcher::CktInspectorAppOptionsWatcher()
{
    if (CktApplication* application = CktApplication::Instance())
        application->GetEventPublisher()->Subscribe(this, &CktInspectorAppOptionsWatcher::OnOptionsModified, kEventApplicationOptionsModified);
}

CktInspectorAppOptionsWatcher::~CktInspectorAppOptionsWatcher()
{
    if (CktApplication* application = CktApplication::Instance())
        application->GetEventPublisher()->Unsubscribe(this, &CktInspectorAppOptionsWatcher::OnOptionsModified);
}

void CktInspectorAppOptionsWatcher::OnOptionsModified(CktEvent*, void*)
{
    // Asks only for an inspector that already exists; with none, the event is dropped.
    if (OktInspectorController* inspector = OktInspectorController::Existing())
        inspector->UpdateMeasurementUnits();
}
