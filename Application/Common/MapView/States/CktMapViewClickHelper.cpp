/*
 * Remembers which element the pointer is on and turns a click on it into a document command. The
 * constructor subscribes to four consecutive UI events; the static OnEvent passes them to the
 * instance, where entering stores the element, leaving clears it and clicking acts on what is
 * stored. Events are ignored unless this view is the document's active one. The controller must
 * outlive the helper, because the destructor reaches the publisher through it.
 */
#include "CktMapViewClickHelper.h"

#include "CktAttachmentGroupProperty.h"
#include "CktBookmarkProperty.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktCommand.h"
#include "CktCommandFactory.h"
#include "CktDataModelProperty.h"
#include "CktDocument.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktIconsProperty.h"
#include "CktMapViewStateHost.h"
#include "CktTaskProperty.h"
#include "CktTopic.h"
#include "CktUiEvent.h"

#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktMapViewClickHelper, CObject)

CktMapViewClickHelper::CktMapViewClickHelper(CktMapViewStateHost* controller) : m_pController(controller)
{
    CktDocument* document = controller != nullptr ? controller->GetDocument() : nullptr;
    // Without a document or publisher the helper is still valid but hears no events, so it never
    // holds an element.
    if (document == nullptr || document->GetEventPublisher() == nullptr)
        return;
    for (uint32_t id = kEventUiFirst; id <= kEventUiFirst + 3; ++id)
        document->GetEventPublisher()->Subscribe(this, &CktMapViewClickHelper::OnEvent, id);
}

CktMapViewClickHelper::~CktMapViewClickHelper()
{
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    if (document != nullptr && document->GetEventPublisher() != nullptr)
        document->GetEventPublisher()->Unsubscribe(this, &CktMapViewClickHelper::OnEvent);
    m_pController = nullptr;
}

void CktMapViewClickHelper::OnEvent(CktEvent* event, void* context)
{
    auto* helper = static_cast<CktMapViewClickHelper*>(context);
    switch (event->GetId()) {
    case kEventUiFirst:
    // The third event carries the element as well and stores it afresh, so a following click uses
    // the latest report.
    case kEventUiFirst + 2:
        helper->OnElementEntered(event);
        break;
    case kEventUiFirst + 1:
        helper->OnElementLeft();
        break;
    case kEventUiFirst + 3:
        helper->OnElementClicked();
        break;
    default:
        break;
    }
}

bool CktMapViewClickHelper::IsActiveView() const
{
    // Compares by identity, so of several views on one document only the active one reacts to the
    // shared publisher's events.
    return m_pController != nullptr && m_pController->GetDocument() != nullptr &&
           m_pController->GetDocument()->GetActiveView() == m_pController;
}

void CktMapViewClickHelper::OnElementEntered(CktEvent* event)
{
    auto* ui = dynamic_cast<CktUiEvent*>(event);
    if (ui == nullptr || !IsActiveView())
        return;
    auto* object = dynamic_cast<CktDataModelObject*>(ui->GetObject());
    m_hasElement = object != nullptr;
    // Keeps the id rather than the pointer, so an object deleted while the pointer rests on it is
    // looked up again and found missing instead of being used.
    m_elementId = object != nullptr ? object->GetObjectId() : CktId();
    // Kept as a bare pointer and only ever compared with the topic's current properties, never
    // dereferenced.
    m_pElementProperty = dynamic_cast<CktDataModelProperty*>(ui->GetPart());
    m_index = ui->GetFirst();
    m_hitKind = ui->GetSecond();
}

void CktMapViewClickHelper::OnElementLeft()
{
    if (!IsActiveView())
        return;
    m_hasElement = false;
    m_elementId = CktId();
    m_pElementProperty = nullptr;
    m_hitKind = 0;
    m_index = 0;
}

CktDataModelObject* CktMapViewClickHelper::GetElementObject() const
{
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    return m_hasElement && document != nullptr ? document->FindDataModelObjectById(m_elementId) : nullptr;
}

// Looks the topic up anew, finds which of its properties was hit and builds at most one command.
// Shift reverses the direction of the stepping commands.
void CktMapViewClickHelper::OnElementClicked()
{
    if (!IsActiveView())
        return;
    auto* topic = dynamic_cast<CktTopic*>(GetElementObject());
    // The property is trusted only while it is still the topic's.
    if (topic == nullptr || m_pElementProperty == nullptr)
        return;
    CktDocument* document = m_pController->GetDocument();
    const bool backwards = m_pController->IsShiftKeyDown();
    CktCommandFactory* factory = CktCommandFactory::Get();
    std::unique_ptr<CktCommand> command;
    // The stored property is known to be non-null here, so a property the topic lacks, returned as
    // null, can't match. Within the task, hit kind 0 steps the priority and 1 the percentage;
    // other values create no command.
    if (m_pElementProperty == topic->FindTaskProperty()) {
        if (m_hitKind == 0)
            command = factory->CreateToggleTaskPriorityCommand(document, topic, backwards);
        else if (m_hitKind == 1)
            command = factory->CreateToggleTaskPercentageCommand(document, topic, backwards);
    } else if (m_pElementProperty == topic->FindIconsProperty()) {
        command = factory->CreateToggleTopicIconCommand(document, topic, m_hitKind, backwards);
    } else if (m_pElementProperty == topic->FindBookmarkProperty()) {
        // Shows the bookmarks panel once it exists; until then a click does nothing.
    }
    if (m_pElementProperty == topic->FindAttachmentGroupProperty()) {
        // Unlike the toggles, this command takes no direction, so Shift makes no difference.
        command = factory->CreateEditAttachmentCommand(document, topic);
    } else if (m_pElementProperty == topic->FindBusinessDataGroupProperty() && (m_hitKind & 28) == 16) {
        // The business-data indicator shows or hides the topic's data.
        command = factory->CreateToggleBusinessDataVisibilityCommand(document, topic);
    }
    if (command != nullptr)
        CktCommand::ProcessInDocument(command.get());
}
