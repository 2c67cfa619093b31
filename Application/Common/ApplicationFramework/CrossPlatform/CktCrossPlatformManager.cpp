/*
 * Subscribes one manager object to the event publisher of each document and turns two kinds of
 * event into command runs. A value change in chart data or settings marks the topic's table cache
 * and sets one pending flag; the next processed command clears that flag and renews the previews.
 * A document about to be stored gets both commands whatever the flag says. The flag belongs to the
 * manager, not to a document, while the marks belong to the topics, so the flag says when to look
 * and the marks say what to draw.
 */
#include "CktCrossPlatformManager.h"

#include "CktBeforeDocumentStoredEvent.h"
#include "CktBusinessDataProperty.h"
#include "CktChartAxesOptionsProperty.h"
#include "CktChartSeriesShapesOptionsProperty.h"
#include "CktCommand.h"
#include "CktDocument.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktGeneralChartOptionsProperty.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTopic.h"
#include "CktTopicBusinessDataCache.h"
#include "CktTopicCache.h"
#include "CktTopicTableCache.h"
#include "CktUpdateAlternateImagesCommand.h"
#include "CktUpdateChartPreviewImagesCommand.h"

#include <algorithm>

IMPLEMENT_RUNTIME_CLASS(CktCrossPlatformManager, CObject)

CktCrossPlatformManager* CktCrossPlatformManager::s_pManager = nullptr;

// The newest manager becomes the one the static entry points use. Documents made before it are not
// picked up here, since only OnDocumentCreated attaches them.
CktCrossPlatformManager::CktCrossPlatformManager()
{
    s_pManager = this;
}

CktCrossPlatformManager::~CktCrossPlatformManager()
{
    // Detach erases its document from the list before anything else, so each turn shortens the
    // list and the loop ends.
    while (!m_documents.empty())
        Detach(m_documents.back());
    // A later manager may have taken the pointer over; it is cleared only when it still names this
    // one.
    if (s_pManager == this)
        s_pManager = nullptr;
}

void CktCrossPlatformManager::OnDocumentCreated(CktDocument* document)
{
    if (s_pManager != nullptr)
        s_pManager->Attach(document);
}

void CktCrossPlatformManager::OnDocumentDeleted(CktDocument* document)
{
    if (s_pManager != nullptr)
        s_pManager->Detach(document);
}

void CktCrossPlatformManager::Attach(CktDocument* document)
{
    CktEventPublisher* publisher = document->GetEventPublisher();
    // A second subscription would make each handler run twice per event, so a document already in
    // the list is left alone.
    if (publisher == nullptr || std::find(m_documents.begin(), m_documents.end(), document) != m_documents.end())
        return;
    // The handlers are static; they get the manager back through the context argument, which is
    // the first argument given here.
    publisher->Subscribe(this, &CktCrossPlatformManager::OnBeforeDocumentStored, kEventBeforeDocumentStored);
    publisher->Subscribe(this, &CktCrossPlatformManager::OnCommandProcessed, kEventCommandProcessed);
    publisher->Subscribe(this, &CktCrossPlatformManager::OnValuePropertyModified, kEventValuePropertyModified);
    m_documents.push_back(document);
}

void CktCrossPlatformManager::Detach(CktDocument* document)
{
    const auto found = std::find(m_documents.begin(), m_documents.end(), document);
    if (found == m_documents.end())
        return;
    m_documents.erase(found);
    // The publisher must still exist at this point, which is why the document's destructor reports
    // its end before it deletes the publisher.
    if (CktEventPublisher* publisher = document->GetEventPublisher()) {
        publisher->Unsubscribe(this, &CktCrossPlatformManager::OnBeforeDocumentStored);
        publisher->Unsubscribe(this, &CktCrossPlatformManager::OnCommandProcessed);
        publisher->Unsubscribe(this, &CktCrossPlatformManager::OnValuePropertyModified);
    }
}

void CktCrossPlatformManager::OnBeforeDocumentStored(CktEvent* event, void*)
{
    auto* stored = dynamic_cast<CktBeforeDocumentStoredEvent*>(event);
    CktDocument* document = stored != nullptr ? stored->GetDocument() : nullptr;
    if (document == nullptr)
        return;
    CktUpdateAlternateImagesCommand images(document);
    CktCommand::ProcessInDocument(&images);
    CktUpdateChartPreviewImagesCommand previews(document);
    CktCommand::ProcessInDocument(&previews);
}

void CktCrossPlatformManager::OnCommandProcessed(CktEvent* event, void* context)
{
    auto* manager = static_cast<CktCrossPlatformManager*>(context);
    auto* command = dynamic_cast<CktCommand*>(event->GetObject());
    if (!manager->m_chartPreviewsPending || command == nullptr)
        return;
    // Cleared first: the renewal is a command too.
    manager->m_chartPreviewsPending = false;
    if (CktDocument* document = command->GetDocument()) {
        CktUpdateChartPreviewImagesCommand previews(document);
        CktCommand::ProcessInDocument(&previews);
    }
}

void CktCrossPlatformManager::OnValuePropertyModified(CktEvent* event, void* context)
{
    // Asked at every value change: the runtime classes answer faster than dynamic casts.
    CObject* object = event->GetObject();
    // The test also makes the static cast further down valid, because only value properties get
    // past it.
    if (object == nullptr || !object->IsKindOf(CktDataModelValueProperty::GetThisClass()))
        return;
    const bool chartData = object->IsKindOf(CktTableBusinessDataProperty::GetThisClass())
                           || object->IsKindOf(CktGeneralChartOptionsProperty::GetThisClass())
                           || object->IsKindOf(CktChartAxesOptionsProperty::GetThisClass())
                           || object->IsKindOf(CktChartSeriesShapesOptionsProperty::GetThisClass())
                           || object->IsKindOf(CktBusinessDataProperty::GetThisClass());
    auto* property = static_cast<CktDataModelValueProperty*>(object);
    if (!chartData || property->IsReflector())
        return;
    auto* topic = dynamic_cast<CktTopic*>(property->GetContainingObject());
    auto* document = topic != nullptr ? dynamic_cast<CktDocument*>(topic->GetHost()) : nullptr;
    if (document == nullptr || !CktUpdateChartPreviewImagesCommand::HasChart(topic))
        return;
    // GetTopicCache makes the cache if the topic has none, so the mark has a place to stay until
    // the preview command has drawn the chart and clears it.
    document->GetTopicCache(topic)->GetBusinessDataCache()->GetTableCache()->SetPreview(true);
    static_cast<CktCrossPlatformManager*>(context)->m_chartPreviewsPending = true;
}
