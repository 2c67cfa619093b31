/*
 * Turns events of the application and of one document into calls on a selection proxy. The
 * constructor subscribes two static callbacks with the watcher as their context, and the
 * destructor takes both off again. Each callback gets back to the proxy through that context and
 * does nothing when the proxy is null.
 */
#include "CktSelProxyNotificationsWatcher.h"

#include "CktApplication.h"
#include "CktDocument.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "OktSelectionProxy.h"

CktSelProxyNotificationsWatcher::CktSelProxyNotificationsWatcher(OktSelectionProxy* proxy, CktDocument* document)
    : m_proxy(proxy), m_document(document)
{
    if (CktApplication* application = CktApplication::Instance())
        application->GetEventPublisher()->Subscribe(this, &CktSelProxyNotificationsWatcher::OnApplicationEvent,
                                                    kEventApplicationOptionsModified);
    // A null document is allowed: the watcher then hears only the application's options.
    if (m_document == nullptr)
        return;
    CktEventPublisher* publisher = m_document->GetEventPublisher();
    for (uint32_t id : {kEventSelectionChanged, kEventValuePropertyModified, kEventDocumentStored, kEventRubberBandStarted,
                        kEventRubberBandEnded})
        publisher->Subscribe(this, &CktSelProxyNotificationsWatcher::OnDocumentEvent, id);
}

CktSelProxyNotificationsWatcher::~CktSelProxyNotificationsWatcher()
{
    if (CktApplication* application = CktApplication::Instance())
        application->GetEventPublisher()->Unsubscribe(this, &CktSelProxyNotificationsWatcher::OnApplicationEvent);
    // The document is used once more here, so it must still exist when the watcher is destroyed.
    if (m_document != nullptr)
        m_document->GetEventPublisher()->Unsubscribe(this, &CktSelProxyNotificationsWatcher::OnDocumentEvent);
    m_proxy = nullptr;
}

void CktSelProxyNotificationsWatcher::OnApplicationEvent(CktEvent*, void* context)
{
    auto* self = static_cast<CktSelProxyNotificationsWatcher*>(context);
    if (self->m_proxy != nullptr)
        self->m_proxy->AppOptionsChanged();
}

void CktSelProxyNotificationsWatcher::OnDocumentEvent(CktEvent* event, void* context)
{
    OktSelectionProxy* proxy = static_cast<CktSelProxyNotificationsWatcher*>(context)->m_proxy;
    if (proxy == nullptr)
        return;
    switch (event->GetId()) {
    case kEventSelectionChanged:
        proxy->SelectionChanged();
        break;
    case kEventValuePropertyModified:
        // The only event whose object is passed on, so the proxy learns what was modified.
        proxy->PropertyChanged(event->GetObject());
        break;
    case kEventDocumentStored:
        proxy->DocumentStateChanged();
        break;
    // Fidelity is reduced from the start of a rubber band until its end, so the two events have to
    // come in pairs.
    case kEventRubberBandStarted:
        proxy->SetReducedUIFidelity(true);
        break;
    case kEventRubberBandEnded:
        proxy->SetReducedUIFidelity(false);
        break;
    default:
        break;
    }
}
