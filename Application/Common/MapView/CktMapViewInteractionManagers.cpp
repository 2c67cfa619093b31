#include "CktMapViewInteractionManagers.h"

#include "CktDataModelObject.h"
#include "CktDocument.h"
#include "CktFloatPoint.h"
#include "CktInlineEditor.h"
#include "CktTopic.h"
#include "CktMapViewController.h"
#include "CktMapViewBusinessDataResizeEditor.h"
#include "CktMapViewDndManager.h"
#include "CktMapViewImageEditor.h"
#include "CktMapViewInteractiveObjectsManager.h"
#include "CktMapViewPaintingManager.h"
#include "CktMapViewRelationshipEditor.h"
#include "CktMapViewRubberBandManager.h"
#include "CktMapViewTopicBusinessDataEditor.h"
#include "CktMapViewTopicSizeEditor.h"
#include "CktMapViewUnaryObjectInserter.h"
#include "CktMapViewVisualHintsManager.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewInteractionManagers, CObject)

CktMapViewInteractionManagers::CktMapViewInteractionManagers(CktMapViewController* controller)
    : m_pInlineEditor(new CktInlineEditor(controller != nullptr ? controller->GetDocument() : nullptr, nullptr)),
      m_pImageEditor(new CktMapViewImageEditor(controller, controller)),
      m_pVisualHintsManager(new CktMapViewVisualHintsManager(controller, controller)),
      m_pInteractiveObjectsManager(new CktMapViewInteractiveObjectsManager(controller)),
      m_pDndManager(new CktMapViewDndManager(controller)),
      m_pRelationshipEditor(new CktMapViewRelationshipEditor(controller, controller)),
      m_pTopicSizeEditor(new CktMapViewTopicSizeEditor(controller, controller)),
      m_pRubberBandManager(new CktMapViewRubberBandManager(controller, controller)),
      m_pUnaryObjectInserter(new CktMapViewUnaryObjectInserter(controller, controller)),
      m_pPaintingManager(new CktMapViewPaintingManager(controller, controller)),
      m_pTopicBusinessDataEditor(new CktMapViewTopicBusinessDataEditor(controller)),
      m_pBusinessDataResizeEditor(new CktMapViewBusinessDataResizeEditor(controller, controller)),
      m_pDocument(controller != nullptr ? controller->GetDocument() : nullptr)
{
}

CktMapViewInteractionManagers::~CktMapViewInteractionManagers()
{
    // Wind down what runs: a band is cancelled, an insertion ends without inserting.
    if (m_pRubberBandManager->IsActive())
        m_pRubberBandManager->Cancel();
    if (m_pUnaryObjectInserter->IsInserting())
        m_pUnaryObjectInserter->Finish(CktFloatPoint(), false);
    if (m_pTopicBusinessDataEditor->IsActive())
        m_pTopicBusinessDataEditor->End();
    if (m_pBusinessDataResizeEditor->IsActive())
        m_pBusinessDataResizeEditor->EndEdit();
    // The editors forget what they edit without telling the view, which is going.
    m_pRelationshipEditor->End();
    m_pTopicSizeEditor->End();
    delete m_pBusinessDataResizeEditor;
    m_pBusinessDataResizeEditor = nullptr;
    delete m_pTopicBusinessDataEditor;
    m_pTopicBusinessDataEditor = nullptr;
    delete m_pPaintingManager;
    m_pPaintingManager = nullptr;
    delete m_pUnaryObjectInserter;
    m_pUnaryObjectInserter = nullptr;
    delete m_pRubberBandManager;
    m_pRubberBandManager = nullptr;
    delete m_pTopicSizeEditor;
    m_pTopicSizeEditor = nullptr;
    delete m_pRelationshipEditor;
    m_pRelationshipEditor = nullptr;
    delete m_pDndManager;
    m_pDndManager = nullptr;
    delete m_pInteractiveObjectsManager;
    m_pInteractiveObjectsManager = nullptr;
    delete m_pVisualHintsManager;
    m_pVisualHintsManager = nullptr;
    delete m_pImageEditor;
    m_pImageEditor = nullptr;
    delete m_pInlineEditor;
    m_pInlineEditor = nullptr;
}

void CktMapViewInteractionManagers::SetInteractiveObjectsManager(CktMapViewInteractiveObjectsManager* manager)
{
    if (manager == m_pInteractiveObjectsManager)
        return;
    delete m_pInteractiveObjectsManager;
    m_pInteractiveObjectsManager = manager;
}

void CktMapViewInteractionManagers::SetDndManager(CktMapViewDndManager* manager)
{
    if (manager == m_pDndManager)
        return;
    delete m_pDndManager;
    m_pDndManager = manager;
}

void CktMapViewInteractionManagers::SetInlineEditingObject(CktDataModelObject* object)
{
    m_inlineEditing = object != nullptr;
    m_inlineEditingId = object != nullptr ? object->GetObjectId() : CktId();
}

bool CktMapViewInteractionManagers::IsEditingImageOf(const CktTopic* topic) const
{
    return m_pImageEditor->IsActive() && m_pImageEditor->GetTopic() == topic;
}

bool CktMapViewInteractionManagers::IsInlineEditing() const
{
    return m_inlineEditing || m_pInlineEditor->IsActive();
}

CktDataModelObject* CktMapViewInteractionManagers::GetInlineEditingObject() const
{
    if (m_pInlineEditor->IsActive())
        return m_pInlineEditor->GetTopic();
    if (!m_inlineEditing || m_pDocument == nullptr)
        return nullptr;
    return m_pDocument->FindDataModelObjectById(m_inlineEditingId);
}
