/*
 * Creates the interaction helpers of one map view, ends what they are doing when the view goes,
 * and answers which object is being edited. Inline editing has two sources: an object recorded by
 * id through SetInlineEditingObject, and the inline editor itself, which takes precedence while it
 * is active. The document pointer serves to turn the recorded id back into an object.
 */
#include "CktMapViewInteractionManagers.h"

#include "CktAssert.h"
#include "CktDataModelObject.h"
#include "CktDeleteOwned.h"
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

#include <utility>

IMPLEMENT_RUNTIME_CLASS(CktMapViewInteractionManagers, CObject)

CktMapViewInteractionManagers::CktMapViewInteractionManagers(CktMapViewController* controller)
    : m_pInlineEditor(std::make_unique<CktInlineEditor>(controller != nullptr ? controller->GetDocument() : nullptr, nullptr)),
      m_pImageEditor(std::make_unique<CktMapViewImageEditor>(controller, controller)),
      m_pVisualHintsManager(std::make_unique<CktMapViewVisualHintsManager>(controller, controller)),
      m_pInteractiveObjectsManager(std::make_unique<CktMapViewInteractiveObjectsManager>(controller)),
      m_pDndManager(std::make_unique<CktMapViewDndManager>(controller)),
      m_pRelationshipEditor(std::make_unique<CktMapViewRelationshipEditor>(controller, controller)),
      m_pTopicSizeEditor(std::make_unique<CktMapViewTopicSizeEditor>(controller, controller)),
      m_pRubberBandManager(std::make_unique<CktMapViewRubberBandManager>(controller, controller)),
      m_pUnaryObjectInserter(std::make_unique<CktMapViewUnaryObjectInserter>(controller, controller)),
      m_pPaintingManager(std::make_unique<CktMapViewPaintingManager>(controller, controller)),
      m_pTopicBusinessDataEditor(std::make_unique<CktMapViewTopicBusinessDataEditor>(controller)),
      m_pBusinessDataResizeEditor(std::make_unique<CktMapViewBusinessDataResizeEditor>(controller, controller)),
      m_pDocument(controller != nullptr ? controller->GetDocument() : nullptr)
{
}

// The order matters: running interactions are ended while all the helpers still exist, then the
// two editors are told to end, and the deleting starts after that. Ending one after a helper it
// works with has been deleted could reach into freed memory.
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
    // Each goes before those made earlier.
    CktDeleteOwned(m_pBusinessDataResizeEditor);
    CktDeleteOwned(m_pTopicBusinessDataEditor);
    CktDeleteOwned(m_pPaintingManager);
    CktDeleteOwned(m_pUnaryObjectInserter);
    CktDeleteOwned(m_pRubberBandManager);
    CktDeleteOwned(m_pTopicSizeEditor);
    CktDeleteOwned(m_pRelationshipEditor);
    CktDeleteOwned(m_pDndManager);
    CktDeleteOwned(m_pInteractiveObjectsManager);
    CktDeleteOwned(m_pVisualHintsManager);
    CktDeleteOwned(m_pImageEditor);
    CktDeleteOwned(m_pInlineEditor);
}

void CktMapViewInteractionManagers::SetInteractiveObjectsManager(std::unique_ptr<CktMapViewInteractiveObjectsManager> manager)
{
    // The replacement must not be null, because the hit tests of the layout manager fetch this
    // manager and call it without a check.
    TL_ASSERT(manager != nullptr);
    m_pInteractiveObjectsManager = std::move(manager);
}

void CktMapViewInteractionManagers::SetDndManager(std::unique_ptr<CktMapViewDndManager> manager)
{
    TL_ASSERT(manager != nullptr);
    m_pDndManager = std::move(manager);
}

void CktMapViewInteractionManagers::SetInlineEditingObject(CktDataModelObject* object)
{
    // The flag is kept beside the id, so that an empty id need not serve as the sign for nothing
    // being edited.
    m_inlineEditing = object != nullptr;
    m_inlineEditingId = object != nullptr ? object->GetObjectId() : CktId();
}

bool CktMapViewInteractionManagers::IsEditingImageOf(const CktTopic* topic) const
{
    // The active test comes first because GetTopic answers null for an inactive editor, and a null
    // argument would then compare equal.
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
    // Without a document there is nothing to look the id up in, so the answer is null although
    // IsInlineEditing may still answer true.
    if (!m_inlineEditing || m_pDocument == nullptr)
        return nullptr;
    return m_pDocument->FindDataModelObjectById(m_inlineEditingId);
}
