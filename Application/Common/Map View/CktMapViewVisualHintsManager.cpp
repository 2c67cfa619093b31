/*
 * Remembers one hint target as an object id plus a property pointer. Each query looks the object
 * up again in the document, so visibility and property follow what the document holds at that
 * moment.
 */
#include "CktMapViewVisualHintsManager.h"

#include "CktDataModelObject.h"
#include "CktDocument.h"
#include "CktTopic.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewVisualHintsManager, CObject)

CktMapViewVisualHintsManager::CktMapViewVisualHintsManager(CktDocument* document) : m_pDocument(document)
{
}

CktMapViewVisualHintsManager::~CktMapViewVisualHintsManager() = default;

void CktMapViewVisualHintsManager::SetHint(CktDataModelObject* object, CktDataModelProperty* property)
{
    m_objectId = object != nullptr ? object->GetObjectId() : CktId();
    // The property is dropped together with the object, so a cleared hint keeps no pointer.
    m_pProperty = object != nullptr ? property : nullptr;
}

CktDataModelObject* CktMapViewVisualHintsManager::GetHintObject() const
{
    // A default id means no hint, so the document is not searched.
    if (m_pDocument == nullptr || m_objectId == CktId())
        return nullptr;
    return m_pDocument->FindDataModelObjectById(m_objectId);
}

CktDataModelProperty* CktMapViewVisualHintsManager::GetHintProperty() const
{
    return GetHintObject() != nullptr ? m_pProperty : nullptr;
}

bool CktMapViewVisualHintsManager::IsHintVisible() const
{
    if (m_hidden || dynamic_cast<CktTopic*>(GetHintObject()) == nullptr)
        return false;
    return m_viewOption.has_value() ? *m_viewOption : m_applicationOption;
}
