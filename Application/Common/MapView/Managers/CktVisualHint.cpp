#include "CktVisualHint.h"

#include "CktBoundary.h"
#include "CktBoundaryMapViewCache.h"
#include "CktDataModelObject.h"
#include "CktDocument.h"
#include "CktMapViewRendererHost.h"
#include "CktMapViewTopicManager.h"
#include "CktRelationship.h"
#include "CktRelationshipMapViewCache.h"
#include "CktTopic.h"

#include <typeinfo>

CktVisualHint::CktVisualHint(CktDocument* document, CktDataModelObject* object, const CString& text, int32_t kind)
    : m_text(text), m_kind(kind), m_objectId(object != nullptr ? object->GetObjectId() : CktId()), m_pDocument(document)
{
}

CktDataModelObject* CktVisualHint::GetObject() const
{
    if (m_pDocument == nullptr || m_objectId == CktId())
        return nullptr;
    return m_pDocument->FindDataModelObjectById(m_objectId);
}

bool CktVisualHint::Refresh(CktMapViewRendererHost* controller)
{
    CktDataModelObject* object = GetObject();
    if (object == nullptr || controller == nullptr)
        return false;
    // Hints are mostly of topics: the exact type answers before the cast.
    auto* topic = typeid(*object) == typeid(CktTopic) ? static_cast<CktTopic*>(object) : dynamic_cast<CktTopic*>(object);
    if (topic != nullptr)
        m_anchorRect = controller->GetTopicManager()->GetTopicShapeBounds(topic);
    else if (auto* relationship = dynamic_cast<CktRelationship*>(object))
        m_anchorRect = controller->GetRelationshipViewCache(relationship)->m_bounds;
    else if (auto* boundary = dynamic_cast<CktBoundary*>(object))
        m_anchorRect = controller->GetBoundaryViewCache(boundary)->m_bounds;
    else
        return false;
    return controller->MeasureVisualHint(m_anchorRect, m_text, m_bounds, m_anchorFrame, m_labelBox, m_textOrigin);
}
