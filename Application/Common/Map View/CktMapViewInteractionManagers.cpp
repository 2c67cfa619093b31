/*
 * Creates the managers of a map view as one set and deletes them with it. Two of them can be
 * swapped later for an object supplied by the caller, which then belongs to this class.
 */
#include "CktMapViewInteractionManagers.h"

#include "CktMapViewController.h"
#include "CktMapViewDndManager.h"
#include "CktMapViewImageEditor.h"
#include "CktMapViewInteractiveObjectsManager.h"
#include "CktMapViewVisualHintsManager.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewInteractionManagers, CObject)

CktMapViewInteractionManagers::CktMapViewInteractionManagers(CktMapViewController* controller)
    : m_pImageEditor(new CktMapViewImageEditor(controller != nullptr ? controller->GetDocument() : nullptr)),
      m_pVisualHintsManager(new CktMapViewVisualHintsManager(controller != nullptr ? controller->GetDocument() : nullptr)),
      m_pInteractiveObjectsManager(new CktMapViewInteractiveObjectsManager(controller)),
      m_pDndManager(new CktMapViewDndManager(controller))
{
}

CktMapViewInteractionManagers::~CktMapViewInteractionManagers()
{
    // Deletion runs in the reverse order of construction, so a manager is gone before those
    // created ahead of it.
    delete m_pDndManager;
    m_pDndManager = nullptr;
    delete m_pInteractiveObjectsManager;
    m_pInteractiveObjectsManager = nullptr;
    delete m_pVisualHintsManager;
    m_pVisualHintsManager = nullptr;
    delete m_pImageEditor;
    m_pImageEditor = nullptr;
}

void CktMapViewInteractionManagers::SetInteractiveObjectsManager(CktMapViewInteractiveObjectsManager* manager)
{
    // Setting the manager already held must do nothing: otherwise it would be deleted and the
    // dangling pointer stored again.
    if (manager == m_pInteractiveObjectsManager)
        return;
    delete m_pInteractiveObjectsManager;
    m_pInteractiveObjectsManager = manager;
}

void CktMapViewInteractionManagers::SetDndManager(CktMapViewDndManager* manager)
{
    // Same guard as above against deleting the manager that is about to be kept.
    if (manager == m_pDndManager)
        return;
    delete m_pDndManager;
    m_pDndManager = manager;
}
