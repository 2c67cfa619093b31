#include "CktMapViewLayoutManager.h"

#include "CktBoundary.h"
#include "CktBoundaryMapViewCache.h"
#include "CktBoundaryProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktExternalTopicCache.h"
#include "CktHostView.h"
#include "CktMapViewController.h"
#include "CktRelationship.h"
#include "CktRelationshipCollection.h"
#include "CktRelationshipMapViewCache.h"
#include "CktTooltipManager.h"
#include "CktTopic.h"
#include "CktTopicCache.h"
#include "CktTopicCollection.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewCache.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_RUNTIME_CLASS(CktMapViewLayoutManager, CObject)

CktMapViewLayoutManager::CktMapViewLayoutManager(CktMapViewController* controller)
    : m_pController(controller), m_pPendingRelationships(new CktRelationshipCollection())
{
}

CktMapViewLayoutManager::~CktMapViewLayoutManager()
{
    delete m_pPendingRelationships;
    m_pPendingRelationships = nullptr;
    m_pController = nullptr;
}

void CktMapViewLayoutManager::Layout()
{
    CktTopic* central = m_pController->GetCentralTopic();
    if (central == nullptr)
        return;
    MarkSubtreeFlags();
    Measure(central);
    Arrange();
}

void CktMapViewLayoutManager::Measure(CktTopic*)
{
    // The topics keep the sizes and offsets their records hold: nothing is measured here yet.
}

void CktMapViewLayoutManager::Arrange()
{
    CktHostView* host = m_pController->GetHostView();
    CktTooltipManager* tooltips = host != nullptr ? host->GetTooltipManager() : nullptr;
    if (tooltips != nullptr)
        tooltips->RemoveAllTooltips();
    m_pPendingRelationships->RemoveAll();
    CktTopic* central = m_pController->GetCentralTopic();
    CktFloatRect bounds;
    if (central != nullptr) {
        // The topics keep the positions their records hold: only the map bounds are completed.
        CompleteMapBounds(central, bounds);
        if (tooltips != nullptr)
            tooltips->RegisterTopicTooltips(central);
    }
    m_mapBounds = bounds;
}

namespace CktMapViewLayoutManagerSupport {

// The topic rectangle widened by the selection margins.
CktFloatRect SelectionRect(const CktTopicMapViewCache* record)
{
    const CktFloatRect& rect = record->m_topicRect;
    const CktFloatMargin& margins = record->m_selectionMargins;
    return CktFloatRect(rect.x - margins.left, rect.y - margins.top, rect.width + margins.left + margins.right,
                        rect.height + margins.top + margins.bottom);
}

}  // namespace CktMapViewLayoutManagerSupport

CktFloatRect CktMapViewLayoutManager::GetObjectBounds(CktDataModelObject* object)
{
    if (auto* topic = dynamic_cast<CktTopic*>(object))
        return CktMapViewLayoutManagerSupport::SelectionRect(m_pController->GetTopicViewCache(topic));
    if (auto* relationship = dynamic_cast<CktRelationship*>(object))
        return m_pController->GetRelationshipViewCache(relationship)->m_bounds;
    if (auto* boundary = dynamic_cast<CktBoundary*>(object))
        return m_pController->GetBoundaryViewCache(boundary)->m_bounds;
    return CktFloatRect();
}

CktFloatRect CktMapViewLayoutManager::InvalidateObject(CktDataModelObject* object)
{
    CktFloatRect rect;
    auto* topic = dynamic_cast<CktTopic*>(object);
    if (topic != nullptr) {
        const CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
        rect = m_pController->IsWholeSubtreeRedraw() ? record->m_outerRect : GetObjectBounds(topic);
        // Side extensions taller than the rectangle reach above it.
        const float extension = std::max(record->m_firstSideExtension.height, record->m_secondSideExtension.height);
        if (extension > rect.height)
            rect.Offset(0.0f, rect.height - extension);
    } else {
        rect = GetObjectBounds(object);
    }
    rect = m_pController->GetInvalidRect(rect);
    AddInvalidRect(rect);
    return rect;
}

void CktMapViewLayoutManager::InvalidateObjects(CktDataModelObjectCollection* objects)
{
    if (objects == nullptr)
        return;
    for (POSITION position = objects->GetHeadPosition(); position != nullptr;)
        InvalidateObject(objects->GetNext(position));
}

void CktMapViewLayoutManager::MoveTopicBy(CktTopic* topic, float dx, float dy)
{
    CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
    record->m_anchorPoint.x += dx;
    record->m_anchorPoint.y += dy;
    record->m_topicRect.Offset(dx, dy);
    record->m_connectionRect.Offset(dx, dy);
    record->m_outerRect.Offset(dx, dy);
}

void CktMapViewLayoutManager::CompleteMapBounds(CktTopic* centralTopic, CktFloatRect& bounds)
{
    CktTopicMapViewCache* record = m_pController->GetTopicViewCache(centralTopic);
    CktDocument* document = m_pController->GetDocument();
    if (m_pController->IsTopicVisible(centralTopic, false) && (document == nullptr || !document->IsMapPartDocument()))
        bounds.Union(CktMapViewLayoutManagerSupport::SelectionRect(record));
    record->m_outerRect = bounds;
}

void CktMapViewLayoutManager::MarkSubtreeFlags()
{
    CktDocument* document = m_pController->GetDocument();
    CktTopic* first = document != nullptr ? document->GetFirstVisibleTopic(m_pController) : nullptr;
    if (first != nullptr)
        MarkTopicSubtree(first);
}

bool CktMapViewLayoutManager::MarkTopicSubtree(CktTopic* topic)
{
    CktTopicViewCache* cache = m_pController->GetTopicViewCache(topic);
    if (!m_pController->IsObjectVisible(topic, false)) {
        cache->SetSubtreeExternal(false);
        return false;
    }
    CktDocument* document = m_pController->GetDocument();
    const bool external = document->GetTopicCache(topic)->GetExternalTopicCache()->GetExternalTopicData() != 0;
    bool any = false;
    if (CktBoundaryProperty* holder = topic->GetBoundaryProperty()) {
        CktBoundary* boundary = holder->GetBoundary();
        CktTopic* summary = boundary != nullptr ? boundary->GetSummaryTopic() : nullptr;
        if (summary != nullptr)
            any = MarkTopicSubtree(summary) || any;
    }
    std::vector<CktDataModelObject*> seen;
    any = MarkRelationshipSubtree(topic, seen) || any;
    bool subTopics = false;
    CktTopicCollection* children = topic->GetSubTopics();
    for (POSITION position = children->GetHeadPosition(); position != nullptr;)
        subTopics = MarkTopicSubtree(children->GetNext(position)) || subTopics;
    CktTopicCollection* floating = topic->GetFloatingTopics();
    for (POSITION position = floating->GetHeadPosition(); position != nullptr;)
        any = MarkTopicSubtree(floating->GetNext(position)) || any;
    cache->SetSubtreeExternal(external || subTopics);
    return external || subTopics || any;
}

bool CktMapViewLayoutManager::MarkRelationshipSubtree(CktDataModelObject* object, std::vector<CktDataModelObject*>& seen)
{
    bool any = false;
    CktRelationshipCollection* relationships = object->GetRelationships();
    if (relationships == nullptr)
        return false;
    for (POSITION position = relationships->GetHeadPosition(); position != nullptr;) {
        CktRelationship* relationship = relationships->GetNext(position);
        if (std::find(seen.begin(), seen.end(), relationship) != seen.end())
            continue;
        seen.push_back(relationship);
        any = MarkRelationshipSubtree(relationship, seen) || any;
        CktTopicCollection* callouts = relationship->GetFloatingTopics();
        for (POSITION at = callouts->GetHeadPosition(); at != nullptr;)
            any = MarkTopicSubtree(callouts->GetNext(at)) || any;
    }
    return any;
}
