/*
 * Ties a text label to a document object by id and keeps its measured geometry in step with the
 * view. Refresh looks the object up, takes its present rectangle from the view according to its
 * type, and has the view measure the label for it. While rectangle, zoom and measuring view are
 * unchanged, the last result is reused and nothing is measured.
 */
#include "CktVisualHint.h"

#include "CktBoundary.h"
#include "CktBoundaryMapViewCache.h"
#include "CktDataModelObject.h"
#include "CktDocument.h"
#include "CktMapViewRendererHost.h"
#include "CktMapViewTopicManager.h"
#include "CktMapViewZoom.h"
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
    // A default id is what the constructor stores for a null object, so there is nothing to look
    // up.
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
    CktFloatRect anchor;
    if (topic != nullptr)
        anchor = controller->GetTopicManager()->GetTopicShapeBounds(topic);
    else if (auto* relationship = dynamic_cast<CktRelationship*>(object))
        anchor = controller->GetRelationshipViewCache(relationship)->m_bounds;
    else if (auto* boundary = dynamic_cast<CktBoundary*>(object))
        anchor = controller->GetBoundaryViewCache(boundary)->m_bounds;
    else
        return false;
    // The label follows from the anchor, the zoom and the text alone: as measured last, it stands.
    const float zoom = CktMapViewZoom::GetZoomFactor(controller);
    // The floats are compared exactly, so the slightest move or zoom measures anew; another view
    // does not reuse this geometry either.
    if (m_pMeasuredBy == controller && m_measuredZoom == zoom && anchor.x == m_anchorRect.x && anchor.y == m_anchorRect.y &&
        anchor.width == m_anchorRect.width && anchor.height == m_anchorRect.height)
        return true;
    m_anchorRect = anchor;
    const bool measured = controller->MeasureVisualHint(m_anchorRect, m_text, m_bounds, m_anchorFrame, m_labelBox, m_textOrigin);
    // A failed measurement clears the measurer, so the next refresh cannot return early and
    // measures again.
    m_pMeasuredBy = measured ? controller : nullptr;
    m_measuredZoom = zoom;
    return measured;
}
