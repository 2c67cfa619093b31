/*
 * Passes the notes commands on to the notes pane of whichever window m_mainWindow answers at the
 * moment of the call; without a window the commands do nothing and CanPaste answers false.
 */
#include "OktNotesManager.h"

#include "OktMapDocument.h"
#include "OktMapWindowController.h"
#include "OktNotesViewController.h"

OktNotesManager::OktNotesManager(std::function<OktMapWindowController*()> mainWindow) : m_mainWindow(std::move(mainWindow)) {}

OktNotesManager::~OktNotesManager() = default;

void OktNotesManager::SetCurrentTopic(CktTopic* topic)
{
    // The pane and the document are taken from the same window, so the topic has to belong to that
    // window's map.
    if (OktMapWindowController* window = m_mainWindow())
        window->GetNotesViewController()->ShowTopic(window->GetDocument()->GetInternalDocument(), topic);
}

void OktNotesManager::CopyAllNotes()
{
    if (OktMapWindowController* window = m_mainWindow())
        window->GetNotesViewController()->CopyAll();
}

void OktNotesManager::PasteAtEnd()
{
    if (OktMapWindowController* window = m_mainWindow())
        window->GetNotesViewController()->PasteAtEnd();
}

bool OktNotesManager::CanPaste()
{
    OktMapWindowController* window = m_mainWindow();
    return window != nullptr && window->GetNotesViewController()->CanPaste();
}
