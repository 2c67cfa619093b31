/*
 * Ties a subscription to selection changes to the handler's lifetime and sends commands to the
 * document's processor.
 */
#include "CktUiCommandHandler.h"

#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"

IMPLEMENT_RUNTIME_CLASS(CktUiCommandHandler, CObject)

CktUiCommandHandler::CktUiCommandHandler(CktDocument* document) : m_pDocument(document)
{
    // The handler passes itself as the context, which the static callback casts back.
    m_pDocument->GetEventPublisher()->Subscribe(this, &CktUiCommandHandler::OnSelectionChanged, kEventSelectionChanged);
}

CktUiCommandHandler::~CktUiCommandHandler()
{
    // The publisher is reached through the document, so the document must outlive the handler.
    m_pDocument->GetEventPublisher()->Unsubscribe(this, &CktUiCommandHandler::OnSelectionChanged);
}

void CktUiCommandHandler::OnSelectionChanged(CktEvent*, void* context)
{
    static_cast<CktUiCommandHandler*>(context)->m_state = false;
}

void CktUiCommandHandler::ProcessCommand(CktCommand* command)
{
    // Views belong to one document here, so the active view's document is the handler's.
    m_pDocument->GetCommandProcessor()->ProcessCommand(command);
}
