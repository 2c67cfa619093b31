#include "CktMapViewInteractionManagers.h"

#include "CktMapViewController.h"
#include "CktMapViewImageEditor.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewInteractionManagers, CObject)

CktMapViewInteractionManagers::CktMapViewInteractionManagers(CktMapViewController* controller)
    : m_pImageEditor(new CktMapViewImageEditor(controller != nullptr ? controller->GetDocument() : nullptr))
{
}

CktMapViewInteractionManagers::~CktMapViewInteractionManagers()
{
    delete m_pImageEditor;
    m_pImageEditor = nullptr;
}
