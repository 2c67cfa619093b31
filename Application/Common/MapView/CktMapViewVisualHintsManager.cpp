/*
 * Remembers which object, property and sub-item a hint belongs to, and decides whether the hint
 * and the highlight are drawn. The object is kept by id and looked up on each query, so both
 * disappear once it is deleted. It also owns the list of hint objects.
 */
#include "CktMapViewVisualHintsManager.h"

#include "CktDataModelObject.h"
#include "CktDocument.h"
#include "CktTopic.h"
#include "CktVisualHint.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewVisualHintsManager, CObject)

CktMapViewVisualHintsManager::CktMapViewVisualHintsManager(CktDocument* document) : m_pDocument(document)
{
}

CktMapViewVisualHintsManager::~CktMapViewVisualHintsManager() = default;

void CktMapViewVisualHintsManager::SetHint(CktDataModelObject* object, CktDataModelProperty* property)
{
    m_objectId = object != nullptr ? object->GetObjectId() : CktId();
    m_pProperty = object != nullptr ? property : nullptr;
    // A new target forgets the former item, so SetHintItem has to be called after SetHint.
    m_subItem = -1;
    m_pItemObject = nullptr;
}

void CktMapViewVisualHintsManager::SetHintItem(int32_t subItem, const CObject* itemObject)
{
    m_subItem = subItem;
    m_pItemObject = itemObject;
}

CktDataModelObject* CktMapViewVisualHintsManager::GetHintObject() const
{
    // A default id means that no hint is set.
    if (m_pDocument == nullptr || m_objectId == CktId())
        return nullptr;
    return m_pDocument->FindDataModelObjectById(m_objectId);
}

CktDataModelProperty* CktMapViewVisualHintsManager::GetHintProperty() const
{
    // The property pointer is handed out only while its object is still found in the document.
    return GetHintObject() != nullptr ? m_pProperty : nullptr;
}

bool CktMapViewVisualHintsManager::IsShownOnTopic(const std::optional<bool>& viewOption, bool applicationOption) const
{
    // The cast gives null both for a missing object and for one that is not a topic.
    if (m_hidden || dynamic_cast<CktTopic*>(GetHintObject()) == nullptr)
        return false;
    // An option set on the view wins even when it is false: view false with application true hides
    // the hint.
    return viewOption.has_value() ? *viewOption : applicationOption;
}

bool CktMapViewVisualHintsManager::IsHintVisible() const
{
    return IsShownOnTopic(m_viewOption, m_applicationOption);
}

bool CktMapViewVisualHintsManager::IsHighlightVisible() const
{
    return IsShownOnTopic(m_viewHighlightOption, m_applicationHighlightOption);
}

void CktMapViewVisualHintsManager::AddHint(std::unique_ptr<CktVisualHint> hint)
{
    if (hint != nullptr)
        m_hints.push_back(std::move(hint));
}

void CktMapViewVisualHintsManager::RemoveAllHints()
{
    m_hints.clear();
}
