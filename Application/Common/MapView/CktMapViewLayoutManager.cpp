/*
 * Computes where the topics, boundaries and relationships of a map stand, and answers hit tests,
 * drop targets and neighbour searches from the stored result. Layout works in two passes:
 * measuring stores sizes and offsets relative to the parent, and arranging turns them into map
 * coordinates, with y growing downwards. Both write into cache records per object, and a stamp
 * tells which records still hold, so that a change to one topic measures again just the path above
 * it. The queries read those records and so need a layout to have run before them.
 */
#include "CktMapViewLayoutManager.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktBoundary.h"
#include "CktBoundaryMapViewCache.h"
#include "CktBoundaryProperty.h"
#include "CktBoundaryShapeProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktExternalTopicCache.h"
#include "CktHitTestDropZoneResult.h"
#include "CktHitTestResult.h"
#include "CktHostView.h"
#include "CktLineStyleProperty.h"
#include "CktMap.h"
#include "CktMapViewBoundaryManager.h"
#include "CktMapViewController.h"
#include "CktMapViewGroupProperty.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewInteractiveObjectsManager.h"
#include "CktMapViewMetrics.h"
#include "CktMapViewRelationshipManager.h"
#include "CktMapViewStructureManager.h"
#include "CktMapViewTopicManager.h"
#include "CktMapViewVisualHintsManager.h"
#include "CktOffsetProperty.h"
#include "CktRelationship.h"
#include "CktRelationshipCollection.h"
#include "CktRelationshipMapViewCache.h"
#include "CktRelationshipsProperty.h"
#include "CktSelectionProperty.h"
#include "CktStructureProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTooltipManager.h"
#include "CktTopic.h"
#include "CktTopicCache.h"
#include "CktTopicCollection.h"
#include "CktTopicIteratorOptions.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewCache.h"
#include "CktViewCache.h"
#include "CktVisibleTopicsIterator.h"
#include "CktXmlFloatAttribute.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <utility>
#include <vector>

IMPLEMENT_RUNTIME_CLASS(CktMapViewLayoutManager, CObject)

namespace CktLayoutStamps {
// Stamps are never reused, so that no record carries a valid one from another layout manager.
uint32_t Next()
{
    // One counter serves all layout managers. After 0xFFFFFFFF the first increment wraps to 0 and
    // the second moves on to 1, so the caller is not handed 0.
    static uint32_t last = 0;
    // 0 marks a record that something changed below.
    if (++last == 0)
        ++last;
    return last;
}
}  // namespace CktLayoutStamps

CktMapViewLayoutManager::CktMapViewLayoutManager(CktMapViewController* controller)
    : m_pController(controller), m_pPendingRelationships(new CktRelationshipCollection())
{
    m_stamp = CktLayoutStamps::Next();
}

CktMapViewLayoutManager::~CktMapViewLayoutManager()
{
    // The collection of pending relationships belongs to this object and is deleted here; the
    // controller is merely referenced and outlives the call.
    delete m_pPendingRelationships;
    m_pPendingRelationships = nullptr;
    m_pController = nullptr;
}

// Runs a complete layout: it compares the current settings with those of the last run, marks the
// subtree flags, measures from the central topic downwards and arranges the result. Without a
// central topic it returns at once, and the map bounds of the previous layout stay as they were.
void CktMapViewLayoutManager::Layout()
{
    CktTopic* central = m_pController->GetCentralTopic();
    if (central == nullptr)
        return;
    // These settings can alter the size or visibility of many topics at once, for example the
    // sibling spacing or the hiding of callouts. Any difference from the last layout therefore
    // outdates all records instead of looking for the topics concerned.
    const SktLayoutInputs inputs = ReadLayoutInputs();
    if (!(inputs == m_inputs)) {
        InvalidateLayout();
        m_inputs = inputs;
    }
    // A layout after a change it was told of keeps what it can; otherwise every record is new.
    m_afresh = m_stamp != m_laidOutStamp;
    // The stamp is remembered after the comparison above. InvalidateLayoutOf on a single topic
    // clears stamps in the records but usually leaves m_stamp alone, so the next layout finds the
    // two equal, m_afresh is false and the untouched records are reused. InvalidateLayout changes
    // m_stamp and makes the next layout a fresh one.
    m_laidOutStamp = m_stamp;
    // Sets the flag for this scope and clears it on every way out, exceptions included.
    // IsMeasureKept trusts records just while the flag is set, and Measure, Arrange and
    // MoveTopicBy discard the kept records when they run without it, so a flag left standing would
    // keep stale geometry alive.
    struct SktInLayout {
        explicit SktInLayout(bool& flag) : m_flag(flag) { m_flag = true; }
        ~SktInLayout() { m_flag = false; }
        bool& m_flag;
    } inLayout(m_inLayout);
    // Marking has to come before measuring. A changed topic is recognised by its cleared measure
    // stamp, which Measure renews; in the other order MarkTopicSubtree would find the measure
    // stamp current and accept a mark that dates from before the change.
    MarkSubtreeFlags();
    Measure(central);
    Arrange();
}

bool CktMapViewLayoutManager::IsMeasureKept(const CktTopicMapViewCache* record) const
{
    // Outside a layout the answer is false whatever the stamps say, so single calls to Measure or
    // to the reach methods compute their values anew.
    return m_inLayout && record->m_measureStamp == m_stamp;
}

void CktMapViewLayoutManager::InvalidateLayout()
{
    // Validity is an equality test against m_stamp, so taking a new stamp outdates all the records
    // at once without walking the map.
    m_stamp = CktLayoutStamps::Next();
}

// Outdates the topic and each topic above it up to the central one, because a changed size alters
// the extent of the subtrees that contain it, while siblings and their subtrees keep their
// records. A boundary counts as the topic it belongs to. Anything else that is not a topic, such
// as a relationship or null, outdates the whole layout.
void CktMapViewLayoutManager::InvalidateLayoutOf(CktDataModelObject* object, bool subtree)
{
    if (auto* boundary = dynamic_cast<CktBoundary*>(object))
        object = boundary->GetContainingTopic();
    auto* topic = dynamic_cast<CktTopic*>(object);
    if (topic == nullptr) {
        InvalidateLayout();
        return;
    }
    CktTopic* central = m_pController->GetCentralTopic();
    if (subtree && topic == central) {
        // Below the central topic lies everything: no need to walk it.
        InvalidateLayout();
        return;
    }
    // Values a topic does not set itself come from the topics above it.
    if (subtree)
        InvalidateSubtree(topic);
    else
        GetRecord(topic)->m_measureStamp = 0;
    // Climbs by the data model parent and steps from a boundary to its containing topic, since a
    // summary topic hangs from the boundary but is part of the containing topic's measured
    // subtree. For the central topic itself the loop does not run, and its own record is all that
    // is cleared.
    while (topic != central) {
        CktDataModelObject* parent = topic->GetParentDataModelObject();
        if (auto* boundary = dynamic_cast<CktBoundary*>(parent))
            parent = boundary->GetContainingTopic();
        topic = dynamic_cast<CktTopic*>(parent);
        if (topic == nullptr) {
            // Relationship callouts and topics outside the central tree: no cheaper way.
            InvalidateLayout();
            return;
        }
        GetRecord(topic)->m_measureStamp = 0;
    }
}

// Goes down the three branches that measuring follows: sub-topics, floating topics and the summary
// topic of the boundary. Visibility and collapsing are not asked here, so hidden parts are
// outdated as well and do not come back with old sizes when they are shown again.
void CktMapViewLayoutManager::InvalidateSubtree(CktTopic* topic)
{
    GetRecord(topic)->m_measureStamp = 0;
    CktTopicCollection* children = topic->GetSubTopics();
    for (POSITION position = children->GetHeadPosition(); position != nullptr;)
        InvalidateSubtree(children->GetNext(position));
    CktTopicCollection* floating = topic->GetFloatingTopics();
    for (POSITION position = floating->GetHeadPosition(); position != nullptr;)
        InvalidateSubtree(floating->GetNext(position));
    CktBoundaryProperty* holder = topic->GetBoundaryProperty();
    CktBoundary* boundary = holder != nullptr ? holder->GetBoundary() : nullptr;
    if (CktTopic* summary = boundary != nullptr ? boundary->GetSummaryTopic() : nullptr)
        InvalidateSubtree(summary);
}

// Gives the shown topics their map coordinates from the sizes already measured, and collects the
// bounds of the whole map. Layout calls it after Measure. Run on its own it relies on an earlier
// measure pass; without a central topic the bounds become empty.
void CktMapViewLayoutManager::Arrange()
{
    CktHostView* host = m_pController->GetHostView();
    CktTooltipManager* tooltips = host != nullptr ? host->GetTooltipManager() : nullptr;
    // All tooltips are dropped before the topics register theirs again. That is why a subtree
    // whose arrangement is kept still has to go through RegisterSubtreeTooltips: without it, its
    // tooltips would vanish with the first layout that reuses it.
    if (tooltips != nullptr)
        tooltips->RemoveAllTooltips();
    // The list holds relationships met once so far in this run. A leftover from an earlier run
    // would be taken for a second meeting, and ArrangeRelationships would measure that
    // relationship before its other end has its place.
    m_pPendingRelationships->RemoveAll();
    CktTopic* central = m_pController->GetCentralTopic();
    CktFloatRect bounds;
    if (central != nullptr) {
        ArrangeMap(bounds);
        if (tooltips != nullptr)
            tooltips->RegisterTopicTooltips(central);
    }
    m_mapBounds = bounds;
    // Positions set outside a layout leave nothing to keep.
    if (!m_inLayout)
        InvalidateLayout();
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

// Topics answer with the selection margins included, computed from the record; relationships and
// boundaries answer with the bounds stored by the last arrangement. Any other object, and null,
// gives the empty default rectangle.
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

// Finds the area the object covers, lets the controller turn it into the area to redraw, adds that
// to the invalid area and answers it. When the view redraws whole subtrees, a topic counts with
// its outer rectangle instead of its own, so everything hanging from it is included.
CktFloatRect CktMapViewLayoutManager::InvalidateObject(CktDataModelObject* object)
{
    CktFloatRect rect;
    auto* topic = dynamic_cast<CktTopic*>(object);
    if (topic != nullptr) {
        const CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
        rect = m_pController->IsWholeSubtreeRedraw() ? record->m_outerRect : GetObjectBounds(topic);
        // Side extensions taller than the rectangle reach above it.
        const float extension = std::max(record->m_firstSideExtension.height, record->m_secondSideExtension.height);
        // The difference is negative here, so the rectangle moves towards smaller y: a height of
        // 10 with an extension of 14 shifts it by -4.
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

// Shifts the record of this one topic: its anchor, its rectangles and the outer rectangle of its
// subtree. The records of the topics below are not touched and keep their old coordinates, so the
// caller has to arrange the subtree again afterwards, as ArrangeMapOriented does in its second
// pass and MoveFloatingTopic at once.
void CktMapViewLayoutManager::MoveTopicBy(CktTopic* topic, float dx, float dy)
{
    if (!m_inLayout)
        InvalidateLayout();
    CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
    record->m_anchorPoint.x += dx;
    record->m_anchorPoint.y += dy;
    record->m_topicRect.Offset(dx, dy);
    record->m_connectionRect.Offset(dx, dy);
    record->m_outerRect.Offset(dx, dy);
}

// Adds the central topic's own rectangle to the bounds and stores the total as its outer
// rectangle. Tree walks such as HitTestTopicTree and CollectTopicTreeInRect give up when the outer
// rectangle misses, so this has to be done before PlaceFloatingTopics searches the map for
// obstacles, and once more at the end when the bounds are complete.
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

// Yields two results. The answer tells whether the topic or anything hanging from it has external
// data; the flag stored in the record covers the topic and its sub-topics. External data found on
// the topic's own callouts, summary topic or relationships thus goes into the answer and reaches
// the parent's flag, but does not set the flag of the topic itself.
bool CktMapViewLayoutManager::MarkTopicSubtree(CktTopic* topic)
{
    CktTopicMapViewCache* cache = m_pController->GetTopicViewCache(topic);
    if (!m_pController->IsObjectVisible(topic, false)) {
        cache->SetSubtreeExternal(false);
        return false;
    }
    // Both results of an earlier run are packed into m_markedAny: bit 1 is the answer and bit 2
    // the stored flag. A value of 3 means both, while 1 means that external data was found just on
    // what hangs beside the sub-topics.
    if (IsMeasureKept(cache) && cache->m_markStamp == m_stamp) {
        cache->SetSubtreeExternal((cache->m_markedAny & 2) != 0);
        return (cache->m_markedAny & 1) != 0;
    }
    // The counter grows with each non-empty relationship list that is walked. If it still has this
    // value at the end, the walk passed no relationship and its result depends on nothing but this
    // subtree, so it may be kept under the current stamp.
    const uint32_t lists = m_relationshipLists;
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
    // The call stands to the left of the or, so that it runs even when any is already true. In the
    // other order the first hit would cut the walk short, and the remaining subtrees would keep
    // outdated flags.
    any = MarkRelationshipSubtree(topic, seen) || any;
    bool subTopics = false;
    CktTopicCollection* children = topic->GetSubTopics();
    for (POSITION position = children->GetHeadPosition(); position != nullptr;)
        subTopics = MarkTopicSubtree(children->GetNext(position)) || subTopics;
    CktTopicCollection* floating = topic->GetFloatingTopics();
    for (POSITION position = floating->GetHeadPosition(); position != nullptr;)
        any = MarkTopicSubtree(floating->GetNext(position)) || any;
    cache->SetSubtreeExternal(external || subTopics);
    // Relationships reach topics elsewhere: such an answer is found again every time.
    cache->m_markStamp = lists == m_relationshipLists ? m_stamp : 0;
    cache->m_markedAny = (external || subTopics || any ? 1 : 0) | (external || subTopics ? 2 : 0);
    return external || subTopics || any;
}

// Walks the relationships of an object, the relationships attached to those, and their callouts.
// The same relationship can be reached from either of its ends; the seen list, passed through the
// whole recursion, lets each be walked once and ends circles of relationships that refer to each
// other.
bool CktMapViewLayoutManager::MarkRelationshipSubtree(CktDataModelObject* object, std::vector<CktDataModelObject*>& seen)
{
    bool any = false;
    CktRelationshipCollection* relationships = object->GetRelationships();
    if (relationships == nullptr)
        return false;
    if (relationships->GetHeadPosition() != nullptr)
        ++m_relationshipLists;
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

// ---- shared helpers of the two passes

namespace CktLayoutPasses {

float ValueOrZero(const CktDataModelDirectValueSimple<float, CktXmlFloatAttribute>& value)
{
    return value.IsNull() ? 0.0f : value.GetValue();
}

bool IsCentral(CktTopic* topic)
{
    return (topic->GetTopicKind() & TopicKindRoot) != 0;
}

bool IsCallout(CktTopic* topic)
{
    return topic->GetTopicKind() >= 0x1000;
}

bool IsLabel(CktTopic* topic)
{
    return (topic->GetTopicKind() & TopicKindLabel) != 0;
}

uint32_t PriorityOf(CktTopic* topic)
{
    return topic->GetOffsetProperty()->GetOffsetPriority();
}

// Stack curves across the parent's growth; |y|/h' is clamped to 1 and h' = 0 gives dist.
float StackCurve(int32_t shape, float extent, int32_t alignment, float dist, float widthFactor, float y, float recentred)
{
    // With centre alignment, extent 40, widthFactor 0.5 and dist 10, depth is 20 and half is 20.
    // Shape 2 then gives 30 at y 0 and 10 at y 20, so the middle of the stack stands farthest out;
    // shape 3 gives 10 in the middle and 30 at the ends. Shape 4 falls in a straight line from 30
    // to 10.
    const float depth = extent * widthFactor;
    const float half = alignment == kSubTopicsAlignmentCenter ? extent / 2.0f : extent;
    const float ratio = half > 0.0f ? std::min(1.0f, std::fabs(y) / half) : 0.0f;
    const bool flat = !(half > 0.0f);
    switch (shape) {
    case 1:
        return dist;
    case 2:
        return flat ? dist : dist + depth * std::sqrt(1.0f - ratio * ratio);
    case 3:
        return flat ? dist : dist + depth - depth * std::sqrt(1.0f - ratio * ratio);
    case 4:
        return flat ? dist : dist + depth * (1.0f - ratio);
    case 5:
        return flat ? dist : dist + depth * (1.0f + ratio);
    // Shapes 6 and 7 lean to one end. The recentred y runs from minus half the extent to plus
    // half, so shape 6 goes from the full depth down to nothing, and shape 7 from nothing up to
    // the full depth.
    case 6:
        return extent > 0.0f ? dist + depth * (0.5f - recentred / extent) : dist;
    case 7:
        return extent > 0.0f ? dist + depth * (0.5f + recentred / extent) : dist;
    default:
        return 0.0f;
    }
}

}  // namespace CktLayoutPasses

CktTopicMapViewCache* CktMapViewLayoutManager::GetRecord(CktTopic* topic)
{
    return m_pController->GetTopicViewCache(topic);
}

bool CktMapViewLayoutManager::IsMapPart()
{
    CktDocument* document = m_pController->GetDocument();
    return document != nullptr && document->IsMapPartDocument();
}

namespace CktLayoutPasses {
CktStructureProperty* StructureOf(CktMapViewController* controller)
{
    CktDocument* document = controller->GetDocument();
    CktMap* map = document != nullptr ? document->GetMap() : nullptr;
    CktStyleGroupProperty* style = map != nullptr ? map->GetStyleGroupProperty() : nullptr;
    return style != nullptr ? style->GetStructureProperty() : nullptr;
}
}  // namespace CktLayoutPasses

float CktMapViewLayoutManager::GetSiblingSpacing()
{
    CktStructureProperty* structure = CktLayoutPasses::StructureOf(m_pController);
    return structure != nullptr ? CktLayoutPasses::ValueOrZero(structure->m_siblingSpacing) : 0.0f;
}

float CktMapViewLayoutManager::GetParentChildSpacing()
{
    CktStructureProperty* structure = CktLayoutPasses::StructureOf(m_pController);
    return structure != nullptr ? CktLayoutPasses::ValueOrZero(structure->m_parentChildSpacing) : 0.0f;
}

// Collects the settings whose change must outdate all records. A setting that influences sizes,
// sides or visibility and does not otherwise reach InvalidateLayout has to be added here, or a
// layout after its change would go on reusing the old records.
CktMapViewLayoutManager::SktLayoutInputs CktMapViewLayoutManager::ReadLayoutInputs()
{
    static_assert(kViewHidingCount <= sizeof(SktLayoutInputs::hidden));
    SktLayoutInputs inputs;
    inputs.central = m_pController->GetCentralTopic();
    inputs.mapPart = IsMapPart();
    CktApplicationOptions* options = CktApplication::GetOptions();
    inputs.balance = options != nullptr && options->GetFlag(kOptionFlagBalanceNewMainTopics) && !m_pController->IsPreviewView();
    CktViewCache* cache = m_pController->GetViewCache();
    for (int i = 0; i < kViewHidingCount; ++i)
        inputs.hidden[i] = cache->IsHidden(static_cast<EktViewHiding>(i)) ? 1 : 0;
    // The three switches share one entry: 1 for callouts, 2 for labels and 4 for relationships, so
    // hidden callouts and relationships together give 5.
    inputs.hidden[kViewHidingCount] = (m_pController->AreCalloutTopicsHidden() ? 1 : 0) | (m_pController->AreLabelTopicsHidden() ? 2 : 0) |
                                      (m_pController->AreRelationshipsHidden() ? 4 : 0);
    inputs.siblingSpacing = GetSiblingSpacing();
    inputs.parentChildSpacing = GetParentChildSpacing();
    if (CktStructureProperty* structure = CktLayoutPasses::StructureOf(m_pController)) {
        inputs.minimumMainTopicsHeight = CktLayoutPasses::ValueOrZero(structure->m_minimumMainTopicsHeight);
        // An unset value is kept apart as -1 from off (0) and on (1), so that a change from unset
        // to off also counts as a difference.
        inputs.useAutoLayout = structure->m_useAutoLayout.IsNull() ? -1 : (structure->m_useAutoLayout.GetValue() ? 1 : 0);
    }
    return inputs;
}

// Sides are numbered 0 left, 1 right, 2 upper and 3 lower, the same numbers that GetTopicSide
// answers. The function of the same name in CktMapViewLayoutManagerSupport takes a direction
// instead, where 0 is right and 1 is left, so the two must not be mixed up.
void CktMapViewLayoutManager::CollectSide(CktTopic* topic, uint32_t side, CktTopicCollection& topics)
{
    switch (side) {
    case 0:
        CktMapViewTopicManager::CollectLeftSubTopics(topic, m_pController, topics);
        break;
    case 1:
        CktMapViewTopicManager::CollectRightSubTopics(topic, m_pController, topics);
        break;
    case 2:
        CktMapViewTopicManager::CollectUpperSubTopics(topic, m_pController, topics);
        break;
    default:
        CktMapViewTopicManager::CollectLowerSubTopics(topic, m_pController, topics);
        break;
    }
}

// ---- measure pass

void CktMapViewLayoutManager::Measure(CktTopic* topic)
{
    // A kept record vouches for the whole subtree: a change reported for anything below would have
    // cleared this stamp too, as InvalidateLayoutOf climbs to the central topic. Stopping here is
    // what makes a layout after a small change cheap.
    if (IsMeasureKept(GetRecord(topic)))
        return;
    if (topic->IsTopicHorizontal())
        MeasureHorizontal(topic);
    else
        MeasureVertical(topic);
    // Sizes set outside a layout leave nothing to keep.
    if (!m_inLayout)
        InvalidateLayout();
}

// Answers the size of the topic alone, without anything hanging from it, and measures the content
// again if it is marked dirty. The two dirty marks are independent of the layout stamp, so
// outdating the layout does not by itself cause the texts and pictures to be measured again.
CktFloatSize CktMapViewLayoutManager::GetTopicSize(CktTopic* topic)
{
    CktTopicMapViewCache* record = GetRecord(topic);
    if (record->m_contentDirty == 0 && !record->IsSizeDirty())
        return record->m_measuredSize;
    CktMapViewTopicManager* topics = m_pController->GetTopicManager();
    topics->MeasureContent(topic, record->m_contentSize);
    topics->MeasureRightExtension(topic, record->m_firstSideExtension);
    topics->MeasureLeftExtension(topic, record->m_secondSideExtension);
    CktFloatMargin margins;
    GetStructureMargins(topic, margins);
    record->m_structureMargins = margins;
    // Both side extensions widen the topic but do not count in its height. An extension taller
    // than the content therefore sticks out of the measured rectangle, a case that
    // InvalidateObject deals with when it works out what to redraw.
    record->m_measuredSize.width = margins.left + margins.right + record->m_contentSize.width + record->m_firstSideExtension.width +
                                   record->m_secondSideExtension.width;
    record->m_measuredSize.height = margins.top + margins.bottom + record->m_contentSize.height;
    record->m_contentDirty = 0;
    record->SetSizeDirty(false);
    return record->m_measuredSize;
}

void CktMapViewLayoutManager::MeasureHorizontal(CktTopic* topic)
{
    MeasureOriented(topic, true);
}

void CktMapViewLayoutManager::MeasureVertical(CktTopic* topic)
{
    MeasureOriented(topic, false);
}

// Measures one topic with all that hangs from it. For topics other than the central one the origin
// is the topic's lower right corner, so the topic covers -W to 0 and -H to 0, and the stacks,
// callouts and boundary are united with it in that frame. The resulting m_subtreeRect only has to
// be shifted to the placed corner later. The central topic's subtree is centred on the origin
// instead.
void CktMapViewLayoutManager::MeasureOriented(CktTopic* topic, bool horizontal)
{
    CktTopicMapViewCache* record = GetRecord(topic);
    const CktFloatSize size = GetTopicSize(topic);
    const float W = size.width;
    const float H = size.height;
    const bool central = CktLayoutPasses::IsCentral(topic);
    CktTopicCollection first;   // right (lower)
    CktTopicCollection second;  // left (upper)
    CollectSide(topic, horizontal ? 1 : 3, first);
    CollectSide(topic, horizontal ? 0 : 2, second);
    const bool hasChildren = first.GetCount() > 0 || second.GetCount() > 0;

    // The central topic starts from an empty rectangle, because its extent is composed from the
    // two stacks further down. All others start from their own box, to which the parts are added
    // one by one.
    CktFloatRect subtree = central ? CktFloatRect() : CktFloatRect(-W, -H, W, H);
    CktFloatRect withCallouts = subtree;
    float minimum = 0.0f;
    if (central && !IsMapPart()) {
        CktStructureProperty* structure = CktLayoutPasses::StructureOf(m_pController);
        minimum = structure != nullptr ? CktLayoutPasses::ValueOrZero(structure->m_minimumMainTopicsHeight) : 0.0f;
    }
    const CktFloatMargin lower = m_pController->GetTopicManager()->GetLowerExtension(topic, subtree);
    subtree = CktFloatRect(subtree.x - lower.left, subtree.y - lower.top, subtree.width + lower.left + lower.right,
                           subtree.height + lower.top + lower.bottom);

    CktFloatRect r;
    CktFloatRect l;
    if (!m_pController->IsTopicCollapsedInView(topic)) {
        // A collapsed topic does not get here, so both stacks stay empty and its subtree is no
        // more than the topic, its lower extension, its callouts and its boundary.
        r = MeasureSubTopics(topic, first, true, minimum, minimum);
        l = MeasureSubTopics(topic, second, true, minimum, minimum);
        // Both stacks come back as if they grew to the right or downwards. The one on the second
        // side is mirrored to the other side of the topic: with W 50, a stack from 10 to 40 moves
        // to -(10 + 50 + 30) = -90 and ends at -60, which is 10 to the left of the topic's left
        // edge at -50.
        if (!central && !l.IsEmpty()) {
            if (horizontal)
                l.x = -(l.x + W + l.width);
            else
                l.y = -(l.y + H + l.height);
        }
        if (hasChildren) {
            if (!r.IsEmpty())
                subtree.Union(r);
            if (!l.IsEmpty())
                subtree.Union(l);
        } else if (!central) {
            // Room for external topics is reserved where there are no sub-topics at all to take
            // the space; once a topic has sub-topics on either side, their stacks decide the
            // extent.
            CktFloatRect area = GetExternalTopicArea(topic);
            if (!area.IsEmpty()) {
                if (horizontal)
                    area.Offset(-area.width, -area.height);
                else
                    area.Offset(-area.width / 2.0f, 0.0f);
                subtree.Union(area);
            }
        }
    }
    CktFloatRect stacks = r;
    stacks.Union(l);
    // This has to be stored before the callouts are measured below, because PlaceCalloutHorizontal
    // and PlaceCalloutVertical read it from the parent's record to keep callouts clear of the
    // sub-topics.
    record->m_subTopicsRect = stacks;

    if (central) {
        // Each stack counts from the middle of the central topic, so half the topic's width is
        // taken off it. With W 40 and stacks 100 and 30 wide, the width is 40 + 80 + 10 = 130; a
        // stack narrower than 20 would add nothing.
        const float width = W + std::max(0.0f, r.width - W / 2.0f) + std::max(0.0f, l.width - W / 2.0f);
        const float height = std::max({H, r.height, l.height});
        subtree = CktFloatRect(-width / 2.0f, -height / 2.0f, width, height);
        // The floating topics of the central topic are measured so that their sizes are known when
        // they are arranged, but the rectangle they return is dropped: they do not enlarge the
        // central subtree.
        if (!m_pController->AreLabelTopicsHidden())
            MeasureFloatingTopics(*topic->GetFloatingTopics(), horizontal);
        record->m_topicWithCalloutsRect = withCallouts;
    } else {
        if (!m_pController->AreCalloutTopicsHidden()) {
            const CktFloatRect callouts = MeasureFloatingTopics(*topic->GetFloatingTopics(), horizontal);
            if (!callouts.IsEmpty()) {
                subtree.Union(callouts);
                withCallouts.Union(callouts);
            }
        }
        record->m_topicWithCalloutsRect = withCallouts;
        CktBoundaryProperty* holder = topic->GetBoundaryProperty();
        // The boundary is handled last because it surrounds everything gathered so far, callouts
        // included. First the summary topic beyond the outline gets its room, then the padding for
        // the outline itself is added around the whole.
        if (CktBoundary* boundary = holder != nullptr ? holder->GetBoundary() : nullptr) {
            MeasureBoundary(boundary, subtree);
            if (horizontal)
                GetBoundaryPaddingHorizontal(boundary, subtree);
            else
                GetBoundaryPaddingVertical(boundary, subtree);
        }
    }
    record->m_subtreeRect = subtree;
    record->m_subtreeSize = CktFloatSize{subtree.width, subtree.height};
    // New sizes make everything derived from the old ones invalid: both kept arrangements, and the
    // placement data with the reaches stored under it. The measure stamp is written after the
    // children are done, so the record counts as kept only with its final values.
    record->m_measureStamp = m_stamp;
    record->m_arranged[0].stamp = 0;
    record->m_arranged[1].stamp = 0;
    record->m_placementStamp = 0;
}

CktFloatRect CktMapViewLayoutManager::MeasureSubTopics(CktTopic* parent, CktTopicCollection& topics, bool stack, float verticalMinimum,
                                                       float horizontalMinimum)
{
    if (topics.GetCount() == 0)
        return CktFloatRect();
    for (POSITION position = topics.GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = topics.GetNext(position);
        if (!m_pController->IsTopicVisible(topic, true))
            continue;
        Measure(topic);
        const CktOffsetProperty* offset = topic->GetOffsetProperty();
        // A starting value taken from the stored offset, with x stripped of its sign because the
        // side is applied when the anchor is computed. For stacked topics PlaceInStack replaces it
        // with the offset of their slot.
        GetRecord(topic)->m_offsetFromParent = CktFloatPoint{std::fabs(offset->GetCX()), offset->GetCY()};
    }
    if (!stack)
        return CktFloatRect();
    return StackTopics(parent, topics, verticalMinimum, horizontalMinimum);
}

// Adds the room a summary topic needs to the subtree of its containing topic. The outline is not
// placed yet at this point, so the method estimates where the arrange pass will attach the summary
// topic and unites the summary's subtree at those places. Without a visible summary topic the
// subtree stays as it is.
void CktMapViewLayoutManager::MeasureBoundary(CktBoundary* boundary, CktFloatRect& subtree)
{
    CktTopic* summary = boundary->GetSummaryTopic();
    if (summary == nullptr || !m_pController->IsTopicVisible(summary, true))
        return;
    const CktFloatSize size = GetTopicSize(summary);
    CktTopic* containing = boundary->GetContainingTopic();
    CktFloatPoint offset;
    switch (containing != nullptr ? containing->GetSummaryTopicSide() : 4u) {
    case 0:
        offset = CktFloatPoint{-2.0f, size.height / 2.0f - 1.75f};
        break;
    case 1:
        offset = CktFloatPoint{2.0f, size.height / 2.0f - 2.0f};
        break;
    case 2:
        offset = CktFloatPoint{size.width / 2.0f, -2.0f};
        break;
    case 3:
        offset = CktFloatPoint{size.width / 2.0f, size.height + 2.0f};
        break;
    default:
        break;
    }
    // MeasureCallouts takes the offset of a summary topic from its record and not from its offset
    // property, so the offset has to be stored before MeasureFloatingTopics is called.
    GetRecord(summary)->m_offsetFromParent = offset;
    CktTopicCollection one;
    one.AddTail(summary);
    const CktFloatRect rect = MeasureFloatingTopics(one, summary->IsTopicHorizontal());
    const CktFloatRect around = subtree;
    subtree.Union(rect);

    // Room for the summary topic where the arrange pass hangs it: beyond the outline, which lies
    // up to its margin and half its line (and a summary bracket) past the topics, on the
    // containing topic's centre line, or anywhere along a summary bracket.
    const uint32_t side = containing != nullptr ? containing->GetSummaryTopicSide() : 4u;
    if (side > 3)
        return;
    const CktTopicMapViewCache* record = GetRecord(containing);
    const float w = record->m_measuredSize.width;
    const float h = record->m_measuredSize.height;
    const bool bracket = IsSummaryBoundary(boundary);
    const float beyond = 2.5f + boundary->GetLineStyleProperty()->m_lineWidth.Get() / 2.0f + (bracket ? 4.25f : 0.0f);
    CktFloatRect spread(-w, -h, w, h);
    if (bracket)
        spread.Union(record->m_subTopicsRect);
    const bool across = side == 0 || side == 1;
    CktFloatPoint first;
    CktFloatPoint last;
    // The two points are the extremes of where the summary topic can be attached. Without a
    // bracket they coincide on the middle of the containing topic: in this frame the topic runs
    // from -h to 0, so a height of 20 puts both at y -10.
    if (across) {
        first.x = last.x = side == 1 ? around.GetMaxX() + beyond : around.GetMinX() - beyond;
        first.y = bracket ? spread.GetMinY() : -h / 2.0f;
        last.y = bracket ? spread.GetMaxY() : -h / 2.0f;
    } else {
        first.y = last.y = side == 3 ? around.GetMaxY() + beyond : around.GetMinY() - beyond;
        first.x = bracket ? spread.GetMinX() : -w / 2.0f;
        last.x = bracket ? spread.GetMaxX() : -w / 2.0f;
    }
    // Uniting the subtree at both extremes covers the places between them as well, since a union
    // is again a rectangle. The exact attach point is therefore not needed while measuring.
    subtree.Union(GetSummarySubtreeAt(summary, first));
    subtree.Union(GetSummarySubtreeAt(summary, last));
}

void CktMapViewLayoutManager::GetBoundaryPaddingHorizontal(CktBoundary* boundary, CktFloatRect& subtree)
{
    const float across = IsSummaryBoundary(boundary) ? 1.0f : 5.0f;
    CktTopic* containing = boundary->GetContainingTopic();
    const uint32_t side = containing != nullptr ? containing->GetTopicSide() : 4u;
    // The side facing the parent gets no padding. A topic to the right of its parent (side 1) with
    // a subtree 100 wide becomes 105 wide, with the extra 5 on the right; a side that is neither 0
    // nor 1 gets 5 on both.
    const float before = side == 1 ? 0.0f : 5.0f;
    const float after = side == 0 ? 0.0f : 5.0f;
    subtree = CktFloatRect(subtree.x - before, subtree.y - across, subtree.width + before + after, subtree.height + 2.0f * across);
}

void CktMapViewLayoutManager::GetBoundaryPaddingVertical(CktBoundary* boundary, CktFloatRect& subtree)
{
    const float across = IsSummaryBoundary(boundary) ? 1.0f : 5.0f;
    CktTopic* containing = boundary->GetContainingTopic();
    const uint32_t side = containing != nullptr ? containing->GetTopicSide() : 4u;
    const float above = side == 3 ? 0.0f : 5.0f;
    const float below = side == 2 ? 0.0f : 5.0f;
    subtree = CktFloatRect(subtree.x - across, subtree.y - above, subtree.width + 2.0f * across, subtree.height + above + below);
}

CktFloatRect CktMapViewLayoutManager::GetExternalTopicArea(CktTopic* topic)
{
    // The reserved area has one fixed size, whatever amount of external data there is, and is
    // granted to topics that are not collapsed.
    CktDocument* document = m_pController->GetDocument();
    if (document == nullptr || m_pController->IsTopicCollapsedInView(topic))
        return CktFloatRect();
    if (document->GetTopicCache(topic)->GetExternalTopicCache()->GetExternalTopicData() == 0)
        return CktFloatRect();
    return CktFloatRect(0.0f, 0.0f, 25.0f, 8.0f);
}

namespace CktLayoutPasses {
bool AnyShown(CktView* view, CktTopicCollection* topics)
{
    for (POSITION position = topics->GetHeadPosition(); position != nullptr;)
        if (view->IsTopicVisible(topics->GetNext(position), true))
            return true;
    return false;
}
}  // namespace CktLayoutPasses

// Tells how far the sub-topics or the floating topics extend past the topic on the two sides of an
// axis: below and above when alongY is set, otherwise left and right. Values for sub-topics are
// stored in the record, a pair for each axis, with one bit in m_reachKnown telling which pair is
// filled. Values for floating topics are computed on each call.
void CktMapViewLayoutManager::GetReach(CktTopic* topic, bool floating, bool alongY, float& first, float& second)
{
    if (!floating) {
        CktTopicMapViewCache* record = GetPlacedRecord(topic);
        const uint8_t known = alongY ? 1 : 2;
        float* reach = record->m_subTopicReach + (alongY ? 0 : 2);
        if ((record->m_reachKnown & known) == 0) {
            ComputeReach(topic, false, alongY, reach[0], reach[1]);
            // The pair is marked as known just when the placement data itself is valid for the
            // current stamp. Outside a layout the placement stamp is 0, the bit stays clear and
            // the next call computes again.
            record->m_reachKnown |= record->m_placementStamp != 0 ? known : 0;
        }
        first = reach[0];
        second = reach[1];
        return;
    }
    ComputeReach(topic, true, alongY, first, second);
}

// Across the growth axis the reach is read from the subtree rectangle, because the stack spreads
// to both sides of the topic there. Along the growth axis it is the farthest extent of a child on
// each side. Without a shown topic in the list both values are 0.
void CktMapViewLayoutManager::ComputeReach(CktTopic* topic, bool floating, bool alongY, float& first, float& second)
{
    first = second = 0.0f;
    CktTopicCollection* topics = floating ? topic->GetFloatingTopics() : topic->GetSubTopics();
    if (!CktLayoutPasses::AnyShown(m_pController, topics))
        return;
    const CktTopicMapViewCache* record = GetRecord(topic);
    const CktFloatRect& S = record->m_subtreeRect;
    const float W = record->m_measuredSize.width;
    const float H = record->m_measuredSize.height;
    const bool horizontal = topic->IsTopicHorizontal();
    // The topic runs from -H to 0, so what lies past 0 is below and what lies past -H is above.
    // With H 20 and a subtree from -60 to 30, 30 are below and 40 above.
    if (alongY && horizontal) {
        first = std::fabs(S.GetMaxY());
        second = std::fabs(H + S.GetMinY());
        return;
    }
    if (!alongY && !horizontal) {
        first = std::fabs(S.GetMinX()) - W;
        second = std::fabs(S.GetMaxX());
        return;
    }
    // Callouts take their side from their own growth, not from where they hang: along the
    // growth axis their reach is read from the topic-with-callouts rectangle.
    const CktFloatRect& A = record->m_topicWithCalloutsRect;
    if (floating && !CktLayoutPasses::IsCentral(topic) && !A.IsEmpty()) {
        first = alongY ? std::fabs(A.GetMaxY()) : std::fabs(A.GetMinX()) - W;
        second = alongY ? std::fabs(H + A.GetMinY()) : std::fabs(A.GetMaxX());
        return;
    }
    // Over the shown topics by side: (below, above) or (left, right).
    for (POSITION position = topics->GetHeadPosition(); position != nullptr;) {
        CktTopic* sub = topics->GetNext(position);
        if (!m_pController->IsTopicVisible(sub, true))
            continue;
        // A child's reach is the size of its subtree plus its distance from the parent: 60 wide at
        // an offset of 10 reaches 70. The largest value on each side counts, so the two sides are
        // independent of each other.
        const CktTopicMapViewCache* child = GetRecord(sub);
        const uint32_t side = sub->GetTopicSide();
        const float reach = alongY ? std::fabs(child->m_subtreeSize.height) + std::fabs(child->m_offsetFromParent.y)
                                   : std::fabs(child->m_subtreeSize.width) + std::fabs(child->m_offsetFromParent.x);
        if (side == (alongY ? 3u : 0u))
            first = std::max(first, reach);
        else if (side == (alongY ? 2u : 1u))
            second = std::max(second, reach);
    }
}

void CktMapViewLayoutManager::GetVerticalSubTopicReach(CktTopic* topic, float& below, float& above)
{
    GetReach(topic, false, true, below, above);
}

void CktMapViewLayoutManager::GetHorizontalSubTopicReach(CktTopic* topic, float& left, float& right)
{
    GetReach(topic, false, false, left, right);
}

void CktMapViewLayoutManager::GetVerticalFloatingReach(CktTopic* topic, float& below, float& above)
{
    GetReach(topic, true, true, below, above);
}

void CktMapViewLayoutManager::GetHorizontalFloatingReach(CktTopic* topic, float& left, float& right)
{
    GetReach(topic, true, false, left, right);
}

void CktMapViewLayoutManager::GetVerticalReach(CktTopic* topic, float& below, float& above)
{
    GetCombinedReach(topic, true, below, above);
}

void CktMapViewLayoutManager::GetHorizontalReach(CktTopic* topic, float& left, float& right)
{
    GetCombinedReach(topic, false, left, right);
}

void CktMapViewLayoutManager::GetCombinedReach(CktTopic* topic, bool alongY, float& first, float& second)
{
    float floatingFirst = 0.0f;
    float floatingSecond = 0.0f;
    GetReach(topic, false, alongY, first, second);
    GetReach(topic, true, alongY, floatingFirst, floatingSecond);
    first = std::max(first, floatingFirst);
    second = std::max(second, floatingSecond);
}

// ---- sibling stacking

CktFloatRect CktMapViewLayoutManager::StackTopics(CktTopic* parent, CktTopicCollection& topics, float, float)
{
    return parent->IsTopicHorizontal() ? StackHorizontal(parent, topics) : StackVertical(parent, topics);
}

// Reduces the shape to one of the two styles that the stacking and anchor code tell apart: 3 for
// shape 2 of a sub-topic or shape 10 of a floating topic, and 2 for all others. In
// StackHorizontal, a non-central parent of style 3 aligns a centred stack on its bottom margin,
// where style 2 takes half the height.
int32_t CktMapViewLayoutManager::GetTopicAnchorStyle(CktTopic* topic)
{
    if (topic->IsFloatingTopic())
        return static_cast<int32_t>(CktMapViewTopicManager::GetLabelFloatingTopicShape(topic)) == 10 ? 3 : 2;
    return static_cast<int32_t>(CktMapViewTopicManager::GetSubTopicShape(topic)) == 2 ? 3 : 2;
}

// Answers by how much the first or last topic of a stack shifts the reference line, so that the
// alignment goes by a point on that topic instead of by the edge of its slot. A main topic of
// style 2 with height 20 gives 10 for alignment 2, -10 for alignment 1 and 0 otherwise.
float CktMapViewLayoutManager::GetFirstSlotAlignmentCorrection(CktTopic* topic, int32_t anchorStyle, int32_t alignment,
                                                               int32_t effective)
{
    const CktTopicMapViewCache* record = GetRecord(topic);
    const float h = record->m_measuredSize.height;
    const float mb = record->m_structureMargins.bottom;
    const bool main = topic->IsMainTopic();
    if (anchorStyle == 2) {
        if (main)
            return alignment == 2 ? h / 2.0f : alignment == 1 ? -h / 2.0f : 0.0f;
        if (effective == 3)
            return alignment == 2 ? h / 2.0f : alignment == 1 ? -h / 2.0f : 0.0f;
        return 0.0f;
    }
    if (anchorStyle == 3) {
        if (main)
            return alignment == 3 ? h / 2.0f : 0.0f;
        if (alignment == 3)
            return h / 2.0f;
        if (effective == 3)
            return alignment == 2 ? h - mb : alignment == 1 ? -mb : 0.0f;
    }
    return 0.0f;
}

float CktMapViewLayoutManager::GetStackCurveOffsetHorizontal(int32_t shape, float extent, int32_t alignment, float dist,
                                                             float widthFactor, float y)
{
    // Brings y into the range from minus to plus half the extent, as shapes 6 and 7 need it.
    // Alignment 2 lets the stack start at 0 and alignment 1 lets it end there: with extent 40, y
    // 10 becomes -10 in the first case and y -10 becomes 10 in the second.
    const float recentred = alignment == 2 ? y - extent / 2.0f : alignment == 1 ? y + extent / 2.0f : y;
    return CktLayoutPasses::StackCurve(shape, extent, alignment, dist, widthFactor, y, recentred);
}

float CktMapViewLayoutManager::GetStackCurveOffsetVertical(int32_t shape, float extent, int32_t alignment, float dist,
                                                           float widthFactor, float y)
{
    const float recentred = alignment == 1 ? y - extent / 2.0f : alignment == 2 ? y + extent / 2.0f : y;
    return CktLayoutPasses::StackCurve(shape, extent, alignment, dist, widthFactor, y, recentred);
}

namespace CktLayoutPasses {
// Numbers the fractions of the placed topics: those before the reference line from 0 to 0.5,
// the others from 0.5 to 1.
void SetConnectionFractions(const std::vector<CktTopicMapViewCache*>& placed)
{
    // The fractions spread the topics evenly over both halves. With two topics before the line and
    // two after it, the values are 0, 0.25, 0.75 and 1. Counting starts at 0 in the first half but
    // at 1 in the second, so the outermost topics get exactly 0 and 1.
    size_t withFlag = 0;
    for (const CktTopicMapViewCache* record : placed)
        withFlag += record->m_above != 0 ? 1 : 0;
    const size_t without = placed.size() - withFlag;
    size_t k = 0;
    size_t m = 0;
    bool before = true;
    for (CktTopicMapViewCache* record : placed) {
        if (before && record->m_above != 0) {
            record->m_connectionFraction = withFlag == 0 ? 0.0f : static_cast<float>(k) / (2.0f * static_cast<float>(withFlag));
            ++k;
            continue;
        }
        // Once a topic without the mark has been met, the rest is numbered in the second half,
        // whatever its own mark says, so the order along the stack is preserved.
        before = false;
        ++m;
        record->m_connectionFraction = without == 0 ? 0.0f : 0.5f + static_cast<float>(m) / (2.0f * static_cast<float>(without));
    }
}

bool ShowsSubTopics(CktView* view, CktTopic* topic)
{
    return topic->GetFirstSubTopic() != nullptr && !view->IsTopicCollapsedInView(topic);
}

// Stores the topic's offset and side of the reference line; its subtree joins the stack.
void PlaceInStack(CktTopicMapViewCache* record, const CktFloatPoint& offset, bool above, CktFloatRect& stack,
                  std::vector<CktTopicMapViewCache*>& placed)
{
    record->m_offsetFromParent = offset;
    const CktFloatRect rect(offset.x, offset.y, record->m_subtreeSize.width, record->m_subtreeSize.height);
    // The first topic starts the rectangle by itself. Uniting it with the default rectangle would
    // make the result depend on how an empty rectangle at the origin is treated.
    if (placed.empty())
        stack = rect;
    else
        stack.Union(rect);
    record->m_above = above ? 1 : 0;
    placed.push_back(record);
}

// The shown topics of a stack with the start of each one's slot; answers the sum of the gaps and
// the subtree extents. Two neighbours that both show sub-topics keep the wide gap.
float LayOutSlots(CktMapViewController* controller, CktTopicCollection& topics, bool central, float gap, float wide, bool alongY,
                  std::vector<CktTopic*>& shown, std::vector<float>& slots)
{
    // With a gap of 5, a wide gap of 10 and subtrees of 20, 30 and 10, of which the first two show
    // sub-topics, the slots start at 0, 30 and 65 and the sum is 75. The first topic has no gap
    // before it, and below the central topic the wide gap is not used.
    float p = 0.0f;
    bool previousShows = false;
    for (POSITION position = topics.GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = topics.GetNext(position);
        if (!controller->IsTopicVisible(topic, true))
            continue;
        const bool shows = ShowsSubTopics(controller, topic);
        const float g = shown.empty() ? 0.0f : (!central && previousShows && shows ? wide : gap);
        previousShows = shows;
        const CktFloatSize size = controller->GetTopicViewCache(topic)->m_subtreeSize;
        shown.push_back(topic);
        slots.push_back(p + g);
        p += g + (alongY ? size.height : size.width);
    }
    return p;
}
}  // namespace CktLayoutPasses

// Stacks the sub-topics of a horizontally growing parent on top of one another and stores in each
// record the offset of its subtree from the parent. The slots come from the measured subtree
// heights, the parent's reference line and the alignment decide where the stack begins, and the
// shape curve gives the horizontal distance. The children must have been measured before.
CktFloatRect CktMapViewLayoutManager::StackHorizontal(CktTopic* parent, CktTopicCollection& topics)
{
    const size_t n = topics.GetCount();
    if (n < 1)
        return CktFloatRect();
    const bool central = CktLayoutPasses::IsCentral(parent);
    CktSubTopicsShapeProperty* attributes = parent->GetSubTopicsShapeProperty();
    const float gap = CktMapViewTopicManager::GetDistanceBetweenSiblings(parent) + GetSiblingSpacing();
    const float wide = central ? gap : 2.0f * gap;
    const float dist = CktMapViewTopicManager::GetDistanceFromParent(parent) + GetParentChildSpacing();
    const float widthFactor = attributes->m_subTopicsShapeWidthFactor.Get();
    const int32_t shape = static_cast<int32_t>(attributes->m_subTopicsShape.Get());
    const int32_t alignment = static_cast<int32_t>(CktMapViewTopicManager::GetSubTopicsAlignment(parent));
    const int32_t effective = static_cast<int32_t>(CktMapViewTopicManager::GetEffectiveSubTopicsAlignment(parent));

    std::vector<CktTopic*> shown;
    std::vector<float> slots;
    const float sum = CktLayoutPasses::LayOutSlots(m_pController, topics, central, gap, wide, true, shown, slots);
    // The correction of the first (or last) slot.
    float correction = 0.0f;
    // For alignments 2 and 3 the first shown topic sets the correction; for alignment 1 it is the
    // last of the list. The counter i runs over the shown topics, while index runs over all of
    // them.
    size_t index = 0;
    size_t i = 0;
    for (POSITION position = topics.GetHeadPosition(); position != nullptr; ++index) {
        CktTopic* topic = topics.GetNext(position);
        if (!m_pController->IsTopicVisible(topic, true))
            continue;
        if ((i == 0 && (alignment == 2 || alignment == 3)) || (index == n - 1 && alignment == 1))
            correction = GetFirstSlotAlignmentCorrection(topic, GetTopicAnchorStyle(topic), alignment, effective);
        ++i;
    }
    // A single centred topic is given an extra wide gap as room: with a sum of 20 and a wide gap
    // of 10, h is 30 and the slot starts 15 before the reference line.
    const float extra = n == 1 && alignment == 3 ? wide : 0.0f;
    const float h = extra + sum;

    // The parent's reference line.
    const CktTopicMapViewCache* parentRecord = GetRecord(parent);
    float signTop = 0.0f;
    float signBottom = 0.0f;
    GetCollapseSignMargins(parent, signTop, signBottom);
    const float Hp = parentRecord->m_measuredSize.height - signTop - signBottom;
    const float mb = parentRecord->m_structureMargins.bottom;
    const float sb = parentRecord->m_selectionMargins.bottom;
    // s is the height of the reference line above the parent's bottom edge. Effective alignment 1
    // puts it a gap above the parent, 2 a gap below it, and 3 within it. For a centred stack of
    // height 60 beside a style 2 parent with Hp 20, s is 10 and the offsets run from -40 to 20,
    // which is centred on the parent's middle at -10.
    float s = 0.0f;
    if (GetTopicAnchorStyle(parent) == 2) {
        if (effective == 1)
            s = gap + (central ? Hp / 2.0f : Hp);
        else if (effective == 2)
            s = -((central ? Hp / 2.0f : 0.0f) + gap + sb);
        else if (effective == 3)
            s = Hp / 2.0f;
    } else if (effective == 1) {
        s = gap + Hp;
    } else if (effective == 2) {
        s = -(gap + sb);
    } else if (effective == 3) {
        s = central ? Hp / 2.0f : mb;
    }
    const float base = s + correction;

    float fromLeft = 0.0f;
    float fromRight = 0.0f;
    GetTreeLineOffsets(parent, fromLeft, fromRight);
    const float a = alignment == 1 ? h : alignment == 3 ? h / 2.0f : 0.0f;
    CktFloatRect result;
    std::vector<CktTopicMapViewCache*> placed;
    for (size_t k = 0; k < shown.size(); ++k) {
        CktTopic* topic = shown[k];
        CktTopicMapViewCache* record = GetRecord(topic);
        const float slot = slots[k];
        const CktFloatSize subtree = record->m_subtreeSize;
        // a is the part of the stack that lies before the reference line: all of it for alignment
        // 1, half for 3 and nothing for 2. Together with base it turns a slot position into an
        // offset from the parent's bottom edge.
        const float y = slot - (base + a);
        float x;
        // A main topic keeps the horizontal distance stored in its offset property. Other topics
        // get theirs from the curve, evaluated at the middle of their subtree, less what the tree
        // lines need on their side.
        if (topic->IsMainTopic())
            x = std::fabs(topic->GetOffsetProperty()->GetCX());
        else
            x = GetStackCurveOffsetHorizontal(shape, h, alignment, dist, widthFactor, slot - a + subtree.height / 2.0f) -
                (topic->GetTopicSide() == 0 ? fromLeft : fromRight);
        // base + y equals slot - a, so a topic counts as above when its slot starts before the
        // reference line. In a centred stack of height 60, slots at 0 and 25 are above and one at
        // 35 is not.
        CktLayoutPasses::PlaceInStack(record, CktFloatPoint{x, y}, base + y < 0.0f, result, placed);
    }
    // The height is set to h because the united subtrees do not include the extra room given to a
    // single topic.
    result.height = h;
    CktLayoutPasses::SetConnectionFractions(placed);
    return result;
}

// The counterpart of StackHorizontal for a parent that grows up or down: the topics stand side by
// side, slots are taken from subtree widths, x comes from the alignment and y from the curve.
// Offsets in x are relative to the parent's right edge. There is no correction for the first or
// last slot here.
CktFloatRect CktMapViewLayoutManager::StackVertical(CktTopic* parent, CktTopicCollection& topics)
{
    const size_t n = topics.GetCount();
    if (n < 1)
        return CktFloatRect();
    const bool central = CktLayoutPasses::IsCentral(parent);
    CktSubTopicsShapeProperty* attributes = parent->GetSubTopicsShapeProperty();
    const float gap = attributes->m_verticalDistanceBetweenSiblings.Get() + GetSiblingSpacing();
    const float wide = central ? gap : 2.0f * gap;
    const float widthFactor = attributes->m_subTopicsShapeWidthFactor.Get();
    const int32_t shape = static_cast<int32_t>(attributes->m_subTopicsShape.Get());
    const int32_t alignment = static_cast<int32_t>(attributes->m_subTopicsVerticalAlignment.Get());

    std::vector<CktTopic*> shown;
    std::vector<float> slots;
    const float sum = CktLayoutPasses::LayOutSlots(m_pController, topics, central, gap, wide, false, shown, slots);
    const float extra = n == 1 && alignment == 3 ? wide : 0.0f;
    const float w = extra + sum;

    const CktTopicMapViewCache* parentRecord = GetRecord(parent);
    const float Wp = parentRecord->m_measuredSize.width;
    // s is measured leftwards from the parent's right edge. For a centred row 100 wide under a
    // parent 40 wide without side extensions, s is 20 and the offsets run from -70 to 30, centred
    // on the parent's middle at -20.
    const float s = alignment == 1 ? 0.0f : alignment == 2 ? Wp : alignment == 3 ? Wp / 2.0f : 0.0f;
    const float base = s + parentRecord->m_firstSideExtension.width / 2.0f;
    const float a = alignment == 1 ? w : alignment == 3 ? w / 2.0f : 0.0f;
    float d = attributes->m_verticalDistanceFromParent.Get();

    CktFloatRect result;
    std::vector<CktTopicMapViewCache*> placed;
    for (size_t k = 0; k < shown.size(); ++k) {
        CktTopic* topic = shown[k];
        CktTopicMapViewCache* record = GetRecord(topic);
        const float slot = slots[k];
        const CktFloatSize subtree = record->m_subtreeSize;
        const float x = slot - (base + a);
        // Below the parent the parent's lower column, above it the topic's own keeps the lines clear.
        const float margin = topic->GetTopicSide() == 3 ? parentRecord->m_selectionMargins.bottom : record->m_selectionMargins.bottom;
        // d keeps its largest value along the loop, so a topic with a big margin also sets the
        // least distance of the topics after it, while those before it stay closer.
        d = std::max(d, margin);
        float y;
        if (topic->IsMainTopic())
            y = std::fabs(topic->GetOffsetProperty()->GetCY()) + margin;
        else
            y = GetStackCurveOffsetVertical(shape, w, alignment, d, widthFactor, slot - a + subtree.width / 2.0f);
        CktLayoutPasses::PlaceInStack(record, CktFloatPoint{x, y}, base + x < 0.0f, result, placed);
    }
    result.width = w;
    CktLayoutPasses::SetConnectionFractions(placed);
    return result;
}

// ---- arrange pass

void CktMapViewLayoutManager::ArrangeMap(CktFloatRect& bounds)
{
    CktTopic* central = m_pController->GetCentralTopic();
    if (central == nullptr)
        return;
    if (central->IsTopicHorizontal())
        ArrangeMapHorizontal(central, bounds);
    else
        ArrangeMapVertical(central, bounds);
}

void CktMapViewLayoutManager::ArrangeMapHorizontal(CktTopic* central, CktFloatRect& bounds)
{
    ArrangeMapOriented(central, bounds, true);
}

void CktMapViewLayoutManager::ArrangeMapVertical(CktTopic* central, CktFloatRect& bounds)
{
    ArrangeMapOriented(central, bounds, false);
}

// Arranges the whole map around the central topic, whose middle is the origin. The main topics are
// first placed with their subtrees but without relationships, so that their outer rectangles are
// known. Then stored offsets, overlaps with the central topic and the alignment move the main
// topics. Finally the subtrees are arranged again from the corrected places, this time with
// relationships, followed by the floating topics.
void CktMapViewLayoutManager::ArrangeMapOriented(CktTopic* central, CktFloatRect& bounds, bool horizontal)
{
    CktTopicMapViewCache* record = GetRecord(central);
    const CktFloatSize size = record->m_measuredSize;
    record->m_topicRect = CktFloatRect(-size.width / 2.0f, -size.height / 2.0f, size.width, size.height);
    record->m_anchorPoint = CktFloatPoint{0.0f, 0.0f};
    // Left before right; below before above.
    CktTopicCollection first;
    CktTopicCollection second;
    CollectSide(central, horizontal ? 0 : 3, first);
    CollectSide(central, horizontal ? 1 : 2, second);
    float minimum = 0.0f;
    if (horizontal && !IsMapPart()) {
        CktStructureProperty* structure = CktLayoutPasses::StructureOf(m_pController);
        if (structure != nullptr && !structure->m_useAutoLayout.IsNull() && structure->m_useAutoLayout.GetValue())
            minimum = CktLayoutPasses::ValueOrZero(structure->m_minimumMainTopicsHeight);
    }
    const CktFloatPoint origin{0.0f, 0.0f};
    CktFloatRect sides;
    ArrangeTopics(first, origin, sides, bounds, true, false, false, 0.0f, minimum);
    ArrangeTopics(second, origin, sides, bounds, true, false, false, 0.0f, minimum);
    // The three steps build on each other: stored positions come first, then overlaps they may
    // have caused are removed, then the stacks are aligned. They shift the records of the main
    // topics without their sub-topics, whose places are outdated until the second pass below.
    PlaceMainTopicsWithOffsets(central);
    ResolveCentralOverlaps();
    AlignMainTopicStacks();
    // The subtrees again from the corrected main topics, now with relationships.
    ArrangeSubtrees(first, sides, bounds, true, false);
    ArrangeSubtrees(second, sides, bounds, true, false);
    if (!m_pController->AreLabelTopicsHidden()) {
        ArrangeTopics(*central->GetFloatingTopics(), origin, sides, bounds, true, true, false, 0.0f, 0.0f);
        CompleteMapBounds(central, bounds);
        PlaceFloatingTopics(central, bounds);
    }
    // The central topic's own relationships come after the subtrees and floating topics, so a
    // relationship that joins it to one of them has been met at the other end by now and is
    // measured straight away.
    if (!m_pController->AreRelationshipsHidden())
        ArrangeRelationships(central->GetRelationships(), bounds, false);
    CompleteMapBounds(central, bounds);
}

// Places the topics of one list and then, with recurse set, all that hangs from them. The
// accumulator collects the outer rectangle of the parent, bounds that of the whole map. With
// relationships false the relationships are merely counted; with immediate true they are measured
// at the first meeting. All topics of the list are placed before any subtree is entered.
void CktMapViewLayoutManager::ArrangeTopics(CktTopicCollection& topics, const CktFloatPoint& parentPoint, CktFloatRect& accumulator,
                                            CktFloatRect& bounds, bool recurse, bool relationships, bool immediate,
                                            float verticalMinimum, float horizontalMinimum)
{
    CktHostView* host = m_pController->GetHostView();
    CktTooltipManager* tooltips = host != nullptr ? host->GetTooltipManager() : nullptr;
    for (POSITION position = topics.GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = topics.GetNext(position);
        if (!IsShownInArrangement(topic))
            continue;
        CktTopicMapViewCache* record = GetRecord(topic);
        record->m_anchorPoint = GetTopicAnchor(topic, topics, parentPoint, verticalMinimum, horizontalMinimum);
        SetTopicRect(topic);
        record->m_connectionRect = GetConnectionRect(topic);
        // A provisional value covering the topic alone; ArrangeTopic replaces it with the extent
        // of the whole subtree once everything below has its place.
        record->m_outerRect = CktMapViewLayoutManagerSupport::SelectionRect(record);
        bounds.Union(record->m_outerRect);
        accumulator.Union(record->m_outerRect);
        if (tooltips != nullptr)
            tooltips->RegisterTopicTooltips(topic);
    }
    if (recurse)
        ArrangeSubtrees(topics, accumulator, bounds, relationships, immediate);
}

void CktMapViewLayoutManager::ArrangeSubtrees(CktTopicCollection& topics, CktFloatRect& accumulator, CktFloatRect& bounds,
                                              bool relationships, bool immediate)
{
    for (POSITION position = topics.GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = topics.GetNext(position);
        if (IsShownInArrangement(topic))
            ArrangeTopic(topic, accumulator, bounds, relationships, immediate);
    }
}

// Arranges what hangs from a topic that already has its own place. Callouts and sub-topics come
// first, the boundary after them because its outline goes around what has been placed, and the
// relationships last. The rectangle gathered on the way becomes the topic's outer rectangle and is
// passed on to the parent through the accumulator.
void CktMapViewLayoutManager::ArrangeTopic(CktTopic* topic, CktFloatRect& accumulator, CktFloatRect& bounds, bool relationships,
                                           bool immediate)
{
    if (KeepArrangedSubtree(topic, accumulator, bounds, relationships, immediate))
        return;
    CktTopicMapViewCache* record = GetRecord(topic);
    const CktFloatPoint anchor = record->m_anchorPoint;
    const CktFloatRect rect = record->m_topicRect;
    // Both counters are compared with their later values. A change in the first means that
    // relationships were arranged below, so this arrangement depends on other parts of the map and
    // may not be reused; a change in the second means that the pass without relationships left
    // some out.
    const uint32_t lists = m_relationshipLists;
    const uint32_t held = m_heldRelationshipLists;
    CktFloatRect outer = CktMapViewLayoutManagerSupport::SelectionRect(record);
    const CktFloatPoint centre = GetTopicCenter(topic);
    record->m_childConnectionPoint = GetCollapseSignCenter(topic);
    if (!m_pController->AreCalloutTopicsHidden())
        ArrangeTopics(*topic->GetFloatingTopics(), centre, outer, bounds, true, relationships, immediate, 0.0f, 0.0f);
    if ((GetPlacedRecord(topic)->m_placementFlags & 4) == 0)
        ArrangeTopics(*topic->GetSubTopics(), record->m_childConnectionPoint, outer, bounds, true, relationships, immediate, 0.0f,
                      0.0f);
    CktBoundaryProperty* holder = topic->GetBoundaryProperty();
    CktBoundary* boundary = holder != nullptr ? holder->GetBoundary() : nullptr;
    if (boundary != nullptr && m_pController->IsBoundaryVisible(boundary, true))
        ArrangeBoundary(boundary, outer, bounds, relationships, immediate);
    if (relationships)
        ArrangeRelationships(topic->GetRelationships(), bounds, immediate);
    else
        CountHeldRelationships(topic->GetRelationships());
    record->m_outerRect = outer;
    record->m_connectionRect = GetConnectionRect(topic);
    bounds.Union(outer);
    accumulator.Union(outer);
    // The records below now hold this arrangement. One without relationships (the first pass
    // over the main topics' subtrees) is kept for its outer rectangle alone: the second pass
    // places everything below again before anything reads it.
    CktTopicMapViewCache::SktArrangedSubtree& kept = record->m_arranged[relationships ? 1 : 0];
    // Entry 1 belongs to arrangements with relationships, entry 0 to those without. A stamp of 0
    // forbids reuse; it is written when a relationship list was met below or when the sizes are
    // not those of the current stamp. The anchor and the rectangle are stored because the
    // arrangement is valid for exactly this place.
    kept.stamp = lists == m_relationshipLists && record->m_measureStamp == m_stamp ? m_stamp : 0;
    kept.anchor = anchor;
    kept.topicRect = rect;
    kept.outerRect = outer;
    kept.immediate = immediate ? 1 : 0;
    kept.holdsRelationships = held != m_heldRelationshipLists ? 1 : 0;
    if (!relationships) {
        // With no relationship below, the second pass from the same place would arrange the same.
        // A fresh layout unites every part into the bounds again, as it always has.
        record->m_arranged[1] = kept;
        if (held != m_heldRelationshipLists || m_afresh)
            record->m_arranged[1].stamp = 0;
    }
}

namespace CktLayoutPasses {
bool SamePlace(const CktFloatPoint& a, const CktFloatPoint& b, const CktFloatRect& r, const CktFloatRect& s)
{
    // The comparison is exact: a topic shifted by even the smallest amount is arranged again,
    // since the coordinates stored below it are absolute.
    return a.x == b.x && a.y == b.y && r.x == s.x && r.y == s.y && r.width == s.width && r.height == s.height;
}
}  // namespace CktLayoutPasses

// Reuses the arrangement of a subtree when nothing below it has changed and the topic stands where
// it stood before. The records below then already hold the right coordinates, so the topic's own
// record, the tooltips, the rectangles and the counter of held relationships are all that is
// brought up to date. A difference in any of the tests leads to a full arrangement.
bool CktMapViewLayoutManager::KeepArrangedSubtree(CktTopic* topic, CktFloatRect& accumulator, CktFloatRect& bounds, bool relationships,
                                                  bool immediate)
{
    if (!m_inLayout)
        return false;
    CktTopicMapViewCache* record = GetRecord(topic);
    const CktTopicMapViewCache::SktArrangedSubtree& kept = record->m_arranged[relationships ? 1 : 0];
    if (kept.stamp != m_stamp || record->m_measureStamp != m_stamp || kept.immediate != (immediate ? 1 : 0) ||
        !CktLayoutPasses::SamePlace(kept.anchor, record->m_anchorPoint, kept.topicRect, record->m_topicRect))
        return false;
    CktHostView* host = m_pController->GetHostView();
    if (CktTooltipManager* tooltips = host != nullptr ? host->GetTooltipManager() : nullptr)
        RegisterSubtreeTooltips(tooltips, topic);
    // An arrangement would have counted the relationships it left out. Since the walk is skipped,
    // the count is passed on here, so that the topics above still learn that their first pass was
    // incomplete.
    if (kept.holdsRelationships != 0)
        ++m_heldRelationshipLists;
    record->m_childConnectionPoint = GetCollapseSignCenter(topic);
    record->m_outerRect = kept.outerRect;
    record->m_connectionRect = GetConnectionRect(topic);
    bounds.Union(kept.outerRect);
    accumulator.Union(kept.outerRect);
    return true;
}

// Stores the side, the orientation and the collapsed state of the topic in its record, so that the
// anchor, rectangle and reach methods need not ask the model for them repeatedly. The values hold
// for the current stamp; outside a layout they are read anew at each call.
CktTopicMapViewCache* CktMapViewLayoutManager::GetPlacedRecord(CktTopic* topic)
{
    CktTopicMapViewCache* record = GetRecord(topic);
    if (IsMeasureKept(record) && record->m_placementStamp == m_stamp)
        return record;
    CktTopic* parent = topic->GetParentTopic();
    record->m_placementSide = static_cast<uint8_t>(topic->GetTopicSide());
    // Bit 1 tells that the anchor is computed horizontally, by the parent's orientation or the
    // topic's own without a parent; bit 2 that a parent exists and grows vertically; bit 4 that
    // the topic is collapsed.
    record->m_placementFlags = static_cast<uint8_t>(((parent != nullptr ? parent : topic)->IsTopicHorizontal() ? 1 : 0) |
                                                    (parent != nullptr && parent->IsTopicVertical() ? 2 : 0) |
                                                    (m_pController->IsTopicCollapsedInView(topic) ? 4 : 0));
    // Reaches computed under the old side and orientation must not survive the refresh, so they
    // are forgotten together.
    record->m_reachKnown = 0;
    record->m_placementStamp = IsMeasureKept(record) ? m_stamp : 0;
    return record;
}

bool CktMapViewLayoutManager::IsShownInArrangement(CktTopic* topic)
{
    // A measured topic was shown; what hides it since would have had it measured again. A
    // relationship's callout goes with the relationship's ends, which may change elsewhere.
    if ((topic->GetTopicKind() & TopicKindRelationshipCallout) == 0 && IsMeasureKept(GetRecord(topic)))
        return true;
    return m_pController->IsTopicVisible(topic, true);
}

// Registers what an arrangement of the subtree would have registered, for a subtree that is kept.
// The topic itself is left out, because ArrangeTopics registers it when it places the list.
// Floating topics, sub-topics and the summary topic follow the same conditions of visibility and
// collapsing.
void CktMapViewLayoutManager::RegisterSubtreeTooltips(CktTooltipManager* tooltips, CktTopic* topic)
{
    // In the order an arrangement registers them: a list's topics, then what lies below each.
    const auto list = [&](CktTopicCollection& topics) {
        for (POSITION position = topics.GetHeadPosition(); position != nullptr;) {
            CktTopic* shown = topics.GetNext(position);
            if (m_pController->IsTopicVisible(shown, true))
                tooltips->RegisterTopicTooltips(shown);
        }
        for (POSITION position = topics.GetHeadPosition(); position != nullptr;) {
            CktTopic* shown = topics.GetNext(position);
            if (m_pController->IsTopicVisible(shown, true))
                RegisterSubtreeTooltips(tooltips, shown);
        }
    };
    if (!m_pController->AreCalloutTopicsHidden())
        list(*topic->GetFloatingTopics());
    if (!m_pController->IsTopicCollapsedInView(topic))
        list(*topic->GetSubTopics());
    CktBoundaryProperty* holder = topic->GetBoundaryProperty();
    CktBoundary* boundary = holder != nullptr ? holder->GetBoundary() : nullptr;
    CktTopic* summary = boundary != nullptr ? boundary->GetSummaryTopic() : nullptr;
    if (summary != nullptr && m_pController->IsBoundaryVisible(boundary, true)) {
        CktTopicCollection one;
        one.AddTail(summary);
        list(one);
    }
}

void CktMapViewLayoutManager::ArrangeBoundary(CktBoundary* boundary, CktFloatRect& accumulator, CktFloatRect& bounds,
                                              bool relationships, bool immediate)
{
    const CktFloatRect inner = accumulator;
    // The outline is built now because it needs the final places of the surrounded topics. The
    // accumulator is widened by it afterwards, while inner keeps the extent without the outline
    // for the summary topic's test below.
    const CktFloatRect rect = BuildBoundaryOutline(boundary, accumulator);
    m_pController->GetBoundaryViewCache(boundary)->m_bounds = rect;
    bounds.Union(rect);
    accumulator.Union(rect);
    if (relationships)
        ArrangeRelationships(boundary->GetRelationships(), bounds, false);
    else
        CountHeldRelationships(boundary->GetRelationships());
    if (CktTopic* summary = boundary->GetSummaryTopic()) {
        CktTopicCollection one;
        one.AddTail(summary);
        CktFloatPoint point = GetSummaryAttachPoint(boundary);
        // Callouts reach past the outline: a summary topic that would meet them hangs 2.0 beyond.
        CktTopic* containing = boundary->GetContainingTopic();
        const CktFloatRect placed = GetSummarySubtreeAt(summary, point);
        CktFloatRect overlap;
        const uint32_t side = containing != nullptr ? containing->GetSummaryTopicSide() : 4u;
        if (side <= 3 && CktFloatRect::Intersect(overlap, placed, inner) && overlap.width > 0.0f && overlap.height > 0.0f) {
            // Moves the attach point outwards until the summary subtree starts 2.0 beyond the
            // topics. On the right, with inner ending at 100 and the subtree starting at 95, the
            // point moves by 100 + 2 - 95 = 7.
            if (side == 0 || side == 1)
                point.x += side == 1 ? inner.GetMaxX() + 2.0f - placed.GetMinX() : inner.GetMinX() - 2.0f - placed.GetMaxX();
            else
                point.y += side == 3 ? inner.GetMaxY() + 2.0f - placed.GetMinY() : inner.GetMinY() - 2.0f - placed.GetMaxY();
        }
        ArrangeTopics(one, point, accumulator, bounds, true, relationships, immediate, 0.0f, 0.0f);
    }
}

// Works out where the subtree of a summary topic would lie for a given attach point, without
// writing its anchor or rectangle. Measuring uses it to reserve room and arranging to look for
// overlaps, so both rely on the same anchor rule. The summary topic must have been measured.
CktFloatRect CktMapViewLayoutManager::GetSummarySubtreeAt(CktTopic* summary, const CktFloatPoint& attach)
{
    CktTopicCollection one;
    one.AddTail(summary);
    const CktTopicMapViewCache* record = GetRecord(summary);
    const CktFloatPoint anchor = GetTopicAnchor(summary, one, attach, 0.0f, 0.0f);
    const CktFloatSize size = record->m_measuredSize;
    // As SetTopicRect places a topic without a parent topic; the subtree hangs from its
    // lower right corner.
    const float right = summary->GetTopicSide() == 1 ? anchor.x + size.width : anchor.x;
    CktFloatRect subtree = record->m_subtreeRect;
    subtree.Offset(right, anchor.y);
    return subtree;
}

void CktMapViewLayoutManager::CountHeldRelationships(CktRelationshipCollection* relationships)
{
    if (relationships != nullptr && relationships->GetHeadPosition() != nullptr)
        ++m_heldRelationshipLists;
}

// A relationship appears in the lists of both objects it joins. At the first meeting it goes to
// the pending list, at the second it is taken out and measured, since by then both ends have their
// places. With immediate set it does not wait, which is right when the rest of the map is already
// in place.
void CktMapViewLayoutManager::ArrangeRelationships(CktRelationshipCollection* relationships, CktFloatRect& bounds, bool immediate)
{
    if (relationships == nullptr)
        return;
    if (relationships->GetHeadPosition() != nullptr)
        ++m_relationshipLists;
    for (POSITION position = relationships->GetHeadPosition(); position != nullptr;) {
        CktRelationship* relationship = relationships->GetNext(position);
        if (POSITION pending = m_pPendingRelationships->Find(relationship)) {
            m_pPendingRelationships->RemoveAt(pending);
            ArrangeRelationship(relationship, bounds);
        } else if (immediate) {
            ArrangeRelationship(relationship, bounds);
        } else {
            m_pPendingRelationships->AddTail(relationship);
        }
    }
}

void CktMapViewLayoutManager::ArrangeRelationship(CktRelationship* relationship, CktFloatRect& bounds)
{
    const bool callouts = !m_pController->AreCalloutTopicsHidden();
    if (callouts)
        MeasureFloatingTopics(*relationship->GetFloatingTopics(), true);
    if (!m_pController->IsRelationshipVisible(relationship, false))
        return;
    CktRelationshipMapViewCache* cache = m_pController->GetRelationshipViewCache(relationship);
    // The order is fixed: measuring fills the curve points, attached relationships need the
    // finished curve, and the callouts hang from its middle. The callouts add to the map's bounds,
    // while local merely takes up the parent extent, for which a relationship has no use.
    cache->m_bounds = MeasureRelationship(relationship, bounds);
    ArrangeRelationships(relationship->GetRelationships(), bounds, false);
    if (callouts) {
        CktFloatRect local;
        const CktFloatPoint point = cache->m_curvePoints[CktRelationshipMapViewCache::CurveMiddle];
        ArrangeTopics(*relationship->GetFloatingTopics(), point, local, bounds, true, true, false, 0.0f, 0.0f);
    }
}

namespace CktLayoutPasses {
// The offset, size and side (as placed) of a topic and its parent's rectangle (the parent point
// without a parent topic).
// The side is the positive direction (right or down) when it is the given one.
struct AnchorInputs {
    AnchorInputs(CktTopic* topic, const CktTopicMapViewCache* record, const CktTopicMapViewCache* parent, const CktFloatPoint& point,
                 uint32_t positiveSide)
        : ox(record->m_offsetFromParent.x), oy(record->m_offsetFromParent.y), W(record->m_measuredSize.width),
          H(record->m_measuredSize.height), P(parent != nullptr ? parent->m_topicRect : CktFloatRect(point.x, point.y, 0.0f, 0.0f)),
          positive(record->m_placementSide == positiveSide), s(positive ? 1.0f : -1.0f), floating(topic->IsFloatingTopic()),
          main(topic->IsMainTopic())
    {
    }
    // The members are initialised in the order of their declaration, and s is computed from
    // positive, so positive has to stay in front of it.
    float ox, oy, W, H;
    CktFloatRect P;
    bool positive;
    float s;
    bool floating;
    bool main;
};
}  // namespace CktLayoutPasses

CktFloatPoint CktMapViewLayoutManager::GetTopicAnchor(CktTopic* topic, CktTopicCollection& topics, const CktFloatPoint& parentPoint,
                                                      float verticalMinimum, float horizontalMinimum)
{
    // The parent's orientation, or the topic's own without a parent.
    if ((GetPlacedRecord(topic)->m_placementFlags & 1) != 0)
        return GetTopicAnchorHorizontal(topic, topics, parentPoint, verticalMinimum, horizontalMinimum);
    return GetTopicAnchorVertical(topic, topics, parentPoint, verticalMinimum);
}

// Computes the topic's lower corner on the side facing the parent: the lower left corner for a
// topic on the right, the lower right corner for one on the left. SetTopicRect builds the
// rectangle from it. The offset stored by the stacker is applied to the parent's edge, and then
// main topics, labels and callouts get their own corrections.
CktFloatPoint CktMapViewLayoutManager::GetTopicAnchorHorizontal(CktTopic* topic, CktTopicCollection& topics,
                                                                const CktFloatPoint& parentPoint, float, float horizontalMinimum)
{
    const CktTopicMapViewCache* record = GetPlacedRecord(topic);
    CktTopic* parent = topic->GetParentTopic();
    const CktLayoutPasses::AnchorInputs in(topic, record, parent != nullptr ? GetRecord(parent) : nullptr, parentPoint, 1);
    const float ox = in.ox, oy = in.oy, W = in.W, H = in.H, s = in.s;
    const CktFloatRect& P = in.P;
    const bool right = in.positive, floating = in.floating, main = in.main;

    float x = floating ? (right ? P.x + ox + P.width : P.x + ox) : (right ? P.x + P.width + ox : P.x - ox);
    // Sub-topics of this topic may grow back towards the parent. The topic moves out by their
    // reach, so that its subtree, not the topic itself, keeps the distance to the parent.
    if (!main) {
        float left = 0.0f;
        float rightReach = 0.0f;
        GetHorizontalSubTopicReach(topic, left, rightReach);
        x = right ? x + left : x - rightReach;
    }
    // The stored y belongs to the top of the subtree, while the anchor is the bottom of the topic.
    // With the parent's bottom at 0, an offset of -40 and a subtree reaching up to -50, the anchor
    // is at 10 and the subtree starts at -40 as wanted.
    float y = P.y + P.height + oy;
    if (!floating)
        y += std::fabs(record->m_subtreeRect.GetMinY());

    // For a main topic x counts from the middle of the central topic, so half its width is taken
    // back: with the central topic centred on 0 and an offset of 100, a right-hand topic starts at
    // 100, however wide the central topic is.
    if (main) {
        x -= s * P.width / 2.0f;
        if (IsMapPart()) {
            // In a map part document the main topic goes to the origin, whatever offset it has
            // stored.
            x = y = 0.0f;
        } else if (horizontalMinimum > 0.0f && CktLayoutPasses::PriorityOf(topic) == CktOffsetProperty::NoOffsetPriority) {
            CktTopic* central = m_pController->GetCentralTopic();
            const int32_t a = central != nullptr ? static_cast<int32_t>(CktMapViewTopicManager::GetSubTopicsAlignment(central)) : 0;
            // Spreads a side over the minimum height: the head is raised to -m or higher and the
            // tail lowered to v or lower. With alignment 3 and a minimum of 60, m is 30. Since y
            // is the bottom edge, style 2 adds the topic's height for the tail, so that its top
            // lies at 30. Topics with a stored priority are left out, because their own offset
            // places them.
            const float m = a == 1 || a == 2 ? horizontalMinimum : a == 3 ? horizontalMinimum / 2.0f : 0.0f;
            const float v = GetTopicAnchorStyle(topic) == 2 ? m + H : m;
            const size_t n = topics.GetCount();
            if (topic == topics.GetHead() && a != 2) {
                bool changed = false;
                CktApplicationOptions* options = CktApplication::GetOptions();
                const bool balance = options != nullptr && options->GetFlag(kOptionFlagBalanceNewMainTopics) &&
                                     !m_pController->IsPreviewView();
                if (n > 1 || right || balance) {
                    const float raised = std::min(y, -m);
                    changed = raised != y;
                    y = raised;
                }
                if (!changed && n == 1 && !right && a == 3)
                    y = std::max(y, v);
            } else if (topic == topics.GetTail() && a != 1) {
                y = std::max(y, v);
            }
        }
    }
    // Offsets of labels and callouts count from the parent's middle, so the edge terms are taken
    // back. Apart from the reach correction, a label gets its left edge at the middle plus ox on
    // both sides, and a callout gets its own middle at the parent's middle plus the offset.
    if (CktLayoutPasses::IsLabel(topic)) {
        x -= s * P.width / 2.0f + (right ? 0.0f : -W);
        y -= P.height / 2.0f;
    } else if (CktLayoutPasses::IsCallout(topic)) {
        x -= s * (P.width / 2.0f + W / 2.0f);
        y -= P.height / 2.0f - H / 2.0f;
    }
    return CktFloatPoint{x, y};
}

// The counterpart for a topic whose parent grows up or down. The anchor's y is still the topic's
// bottom edge, but x is now its left edge, or the right edge for a callout, which is how
// SetTopicRect reads it under a vertical parent.
CktFloatPoint CktMapViewLayoutManager::GetTopicAnchorVertical(CktTopic* topic, CktTopicCollection&, const CktFloatPoint& parentPoint,
                                                              float)
{
    const CktTopicMapViewCache* record = GetPlacedRecord(topic);
    CktTopic* parent = topic->GetParentTopic();
    const CktLayoutPasses::AnchorInputs in(topic, record, parent != nullptr ? GetRecord(parent) : nullptr, parentPoint, 3);
    const float ox = in.ox, oy = in.oy, W = in.W, H = in.H, s = in.s;
    const CktFloatRect& P = in.P;
    const bool down = in.positive, floating = in.floating, main = in.main;

    float y;
    if (floating) {
        y = down ? P.y + P.height + oy : P.y + oy;
        if (!down && CktLayoutPasses::IsCallout(topic) && parent != nullptr && CktLayoutPasses::IsLabel(parent))
            y -= H;
        if (down && (topic->GetTopicKind() & 0x8000) != 0)
            y += H;
    } else {
        // Downwards the topic's own height is added because the anchor is its bottom edge: with
        // the parent's bottom at 0, an offset of 15 and a height of 20, y is 35 and the topic
        // covers 15 to 35. Upwards the bottom edge itself lies the offset above the parent.
        y = down ? P.y + P.height + oy + H : P.y - oy;
        if (!main) {
            // Callouts towards the parent count as well: the stacker left room for the whole subtree.
            float below = 0.0f;
            float above = 0.0f;
            GetVerticalReach(topic, below, above);
            y = down ? y + above : y - below;
        }
    }
    float x = P.x + P.width + ox;
    if (!floating)
        x += std::fabs(record->m_subtreeRect.GetMinX()) - W;
    if (main) {
        y -= s * P.height / 2.0f;
        if (IsMapPart())
            x = y = 0.0f;
    }
    if (CktLayoutPasses::IsLabel(topic)) {
        y -= s * P.height / 2.0f + (down ? 0.0f : -H);
        x -= P.width / 2.0f;
    } else if (CktLayoutPasses::IsCallout(topic)) {
        y -= s * (P.height / 2.0f + H / 2.0f);
        x -= P.width / 2.0f - W / 2.0f;
    }
    return CktFloatPoint{x, y};
}

void CktMapViewLayoutManager::SetTopicRect(CktTopic* topic)
{
    // Which edge the anchor stands for depends on the parent. Under a vertical parent it is the
    // left edge, except for callouts; otherwise it is the left edge for topics on the right and
    // the right edge for all others. In y it is the bottom in each case.
    CktTopicMapViewCache* record = GetPlacedRecord(topic);
    bool right;
    if ((record->m_placementFlags & 2) != 0)
        right = !CktLayoutPasses::IsCallout(topic);
    else
        right = record->m_placementSide == 1;
    const CktFloatSize size = record->m_measuredSize;
    const CktFloatPoint anchor = record->m_anchorPoint;
    record->m_topicRect = CktFloatRect(right ? anchor.x : anchor.x - size.width, anchor.y - size.height, size.width, size.height);
}

void CktMapViewLayoutManager::SortByOffsetPriority(CktTopicCollection& source, CktTopicCollection& target)
{
    if (target.GetCount() == 0) {
        // Into an empty list the insertions amount to a stable sort; each priority is read once.
        std::vector<std::pair<uint32_t, CktTopic*>> sorted;
        sorted.reserve(source.GetCount());
        for (POSITION position = source.GetHeadPosition(); position != nullptr;) {
            CktTopic* topic = source.GetNext(position);
            sorted.emplace_back(CktLayoutPasses::PriorityOf(topic), topic);
        }
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [priority, topic] : sorted)
            target.AddTail(topic);
        return;
    }
    for (POSITION position = source.GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = source.GetNext(position);
        const uint32_t priority = CktLayoutPasses::PriorityOf(topic);
        POSITION before = nullptr;
        // The topic goes before the first one with a larger priority, which keeps equal priorities
        // in their order of arrival: into 1, 3, 3 a new 2 goes after the 1, and a new 3 goes to
        // the end.
        for (POSITION at = target.GetHeadPosition(); at != nullptr;) {
            POSITION here = at;
            if (CktLayoutPasses::PriorityOf(target.GetNext(at)) > priority) {
                before = here;
                break;
            }
        }
        if (before != nullptr)
            target.InsertBefore(before, topic);
        else
            target.AddTail(topic);
    }
}

// Moves the main topics with a stored position to that position, lowest priority number first.
// MoveMainTopicAlong does not push neighbours with a lower number than the mover's, so a topic
// that has its place is not pushed away by one that comes later with a higher number.
void CktMapViewLayoutManager::PlaceMainTopicsWithOffsets(CktTopic* central)
{
    CktTopicCollection sorted;
    SortByOffsetPriority(*central->GetSubTopics(), sorted);
    const bool horizontal = central->IsTopicHorizontal();
    for (POSITION position = sorted.GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = sorted.GetNext(position);
        const uint32_t priority = CktLayoutPasses::PriorityOf(topic);
        // Topics without a priority sort to the end, so the first of them ends the loop. This
        // relies on NoOffsetPriority being larger than each real priority.
        if (priority == CktOffsetProperty::NoOffsetPriority)
            break;
        // A hidden topic was not placed: it has nothing to move.
        if (!m_pController->IsTopicVisible(topic, true))
            continue;
        const CktTopicMapViewCache* record = GetRecord(topic);
        const CktOffsetProperty* offset = topic->GetOffsetProperty();
        if (horizontal) {
            const float dy = offset->GetCY() - record->m_anchorPoint.y;
            if (dy != 0.0f)
                MoveMainTopicVertically(topic, priority, dy, true);
        } else {
            // The stored x is the middle of the topic, while the anchor is its left edge under a
            // vertical parent, hence the half width. In the horizontal case the stored y is
            // compared with the anchor directly.
            const float dx = offset->GetCX() - record->m_anchorPoint.x - record->m_topicRect.width / 2.0f;
            if (dx != 0.0f)
                MoveMainTopicHorizontally(topic, priority, dx, true);
        }
    }
}

float CktMapViewLayoutManager::MoveMainTopicVertically(CktTopic* topic, uint32_t priority, float distance, bool settle)
{
    return MoveMainTopicAlong(topic, true, priority, distance, settle);
}

float CktMapViewLayoutManager::MoveMainTopicHorizontally(CktTopic* topic, uint32_t priority, float distance, bool settle)
{
    return MoveMainTopicAlong(topic, false, priority, distance, settle);
}

namespace CktLayoutPasses {
float MinOf(const CktFloatRect& rect, bool alongY)
{
    return alongY ? rect.GetMinY() : rect.GetMinX();
}

float MaxOf(const CktFloatRect& rect, bool alongY)
{
    return alongY ? rect.GetMaxY() : rect.GetMaxX();
}
}  // namespace CktLayoutPasses

void CktMapViewLayoutManager::MoveMainTopic(CktTopic* topic, bool alongY, float distance)
{
    if (alongY)
        MoveTopicBy(topic, 0.0f, distance);
    else
        MoveTopicBy(topic, distance, 0.0f);
}

// Moves a main topic by d along one axis and answers the distance it really moved. If the
// neighbour ahead is too close it is pushed first, which may push further neighbours in turn. A
// neighbour with a lower priority number than the mover's stays where it is, and the topic then
// stops one gap before it.
float CktMapViewLayoutManager::MoveMainTopicAlong(CktTopic* topic, bool alongY, uint32_t priority, float d, bool settle)
{
    using CktLayoutPasses::MaxOf;
    using CktLayoutPasses::MinOf;
    CktTopic* parent = topic->GetParentTopic();
    const float gap = (parent != nullptr ? CktMapViewTopicManager::GetDistanceBetweenSiblings(parent) : 0.0f) + GetSiblingSpacing();
    const CktFloatRect T = GetRecord(topic)->m_outerRect;
    float moved = 0.0f;
    if (d > 0.0f) {
        CktTopic* neighbour = GetPushedNeighbour(topic, alongY, true);
        if (neighbour == nullptr) {
            moved = d;
        } else {
            const CktFloatRect N = GetRecord(neighbour)->m_outerRect;
            // Example with a gap of 5, the topic ending at 100, the neighbour starting at 115 and
            // d 30: the room is 10 and the neighbour is pushed by 5 + 30 + 100 - 115 = 20. If it
            // yields in full the topic moves 30, if it does not yield the topic moves 10.
            const float room = std::max(0.0f, MinOf(N, alongY) - (MaxOf(T, alongY) + gap));
            if (room >= d) {
                moved = d;
            } else {
                const float push = gap + d + MaxOf(T, alongY) - MinOf(N, alongY);
                const float pushed =
                    CktLayoutPasses::PriorityOf(neighbour) >= priority ? MoveMainTopicAlong(neighbour, alongY, priority, push, false) : 0.0f;
                moved = room + pushed;
            }
        }
    } else if (d < 0.0f) {
        CktTopic* neighbour = GetPushedNeighbour(topic, alongY, false);
        if (neighbour == nullptr) {
            moved = d;
        } else {
            const CktFloatRect N = GetRecord(neighbour)->m_outerRect;
            const float room = std::max(0.0f, MinOf(T, alongY) - (MaxOf(N, alongY) + gap));
            if (room >= -d) {
                moved = d;
            } else {
                // The same sum mirrored, with a negative result. With a gap of 5, the topic
                // starting at 100, the neighbour ending at 85 and d -30, the room is 10 and the
                // push is 100 - 35 - 85 = -20.
                const float push = MinOf(T, alongY) - (gap - d) - MaxOf(N, alongY);
                const float pushed =
                    CktLayoutPasses::PriorityOf(neighbour) >= priority ? MoveMainTopicAlong(neighbour, alongY, priority, push, false) : 0.0f;
                moved = -(room + std::fabs(pushed));
            }
        }
    }
    if (moved != 0.0f)
        MoveMainTopic(topic, alongY, moved);
    // Just the outermost call settles. The recursive calls pass false, so the neighbours are
    // tidied up once, after the whole chain has come to rest.
    if (settle) {
        // With nothing left to move, the neighbours still overlapping the topic are pushed off.
        const CktFloatRect now = GetRecord(topic)->m_outerRect;
        if (CktTopic* after = GetPushedNeighbour(topic, alongY, true)) {
            const float push = gap + MaxOf(now, alongY) - MinOf(GetRecord(after)->m_outerRect, alongY);
            if (push > 0.0f && CktLayoutPasses::PriorityOf(after) >= priority)
                MoveMainTopicAlong(after, alongY, priority, push, false);
        }
        if (CktTopic* before = GetPushedNeighbour(topic, alongY, false)) {
            const float push = MinOf(now, alongY) - gap - MaxOf(GetRecord(before)->m_outerRect, alongY);
            if (push < 0.0f && CktLayoutPasses::PriorityOf(before) >= priority)
                MoveMainTopicAlong(before, alongY, priority, push, false);
        }
    }
    return moved;
}

// Moves main topics outwards where they, their subtrees or their callouts would cover the central
// topic. The tests run one after the other for each topic, and each starts from the place the
// earlier ones left it at. Only the position along the growth axis of the central topic changes,
// so the order within a stack is preserved. Map parts are left alone.
void CktMapViewLayoutManager::ResolveCentralOverlaps()
{
    CktTopic* central = m_pController->GetCentralTopic();
    if (central == nullptr || IsMapPart())
        return;
    const bool horizontal = central->IsTopicHorizontal();
    const CktTopicMapViewCache* centralRecord = GetRecord(central);
    // A copy, widened along the axis of movement to leave some air beside the central topic, and
    // lengthened below by the selection margin, so that the stored record stays as it is.
    CktFloatRect c = centralRecord->m_topicRect;
    if (horizontal)
        c.Inflate(2.0f, 0.0f);
    else
        c.Inflate(0.0f, 4.0f);
    c.height += centralRecord->m_selectionMargins.bottom;
    const float cx = c.GetMidX();
    const float cy = c.GetMidY();
    CktTopicCollection* subTopics = central->GetSubTopics();
    for (POSITION position = subTopics->GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = subTopics->GetNext(position);
        if (!m_pController->IsTopicVisible(topic, true))
            continue;
        CktTopicMapViewCache* record = GetRecord(topic);
        const uint32_t side = topic->GetTopicSide();
        const CktFloatPoint anchorBefore = record->m_anchorPoint;
        // record refers to the live cache entry, so each move shows at once in the rectangles that
        // the following tests read.
        auto move = [&](float distance) {
            if (distance != 0.0f) {
                if (horizontal)
                    MoveTopicBy(topic, distance, 0.0f);
                else
                    MoveTopicBy(topic, 0.0f, distance);
            }
        };
        if (horizontal) {
            if (c.Intersects(record->m_topicRect))
                move(side == 1 ? c.GetMaxX() - record->m_topicRect.GetMinX() : c.GetMinX() - record->m_topicRect.GetMaxX());
            // The subtree has to stay on its own half of the map. With the middle at 0, a
            // right-hand topic whose outer rectangle starts at -12 is moved 12 to the right. The
            // half is judged by the anchor from before any move.
            if (anchorBefore.x >= 0.0f && cx >= record->m_outerRect.GetMinX())
                move(cx - record->m_outerRect.GetMinX());
            else if (anchorBefore.x < 0.0f && record->m_outerRect.GetMaxX() >= cx)
                move(cx - record->m_outerRect.GetMaxX());
            float left = 0.0f;
            float right = 0.0f;
            GetHorizontalReach(topic, left, right);
            if (c.Intersects(record->m_outerRect)) {
                // v is how far the topic's sub-topics come back towards the centre. With the
                // anchor at 90 and a reach of 50 to the left, v is 40; if the widened central
                // rectangle ends at 60, the topic moves 20 further out. On the left the same holds
                // with the signs exchanged.
                if (side == 1 && left != 0.0f) {
                    const float v = std::fabs(record->m_anchorPoint.x) - left;
                    if (c.GetMaxX() > v)
                        move(c.GetMaxX() - v);
                } else if (side != 1 && right != 0.0f) {
                    const float v = right - std::fabs(record->m_anchorPoint.x);
                    if (v > c.GetMinX())
                        move(c.GetMinX() - v);
                }
            }
            if (c.Intersects(record->m_outerRect)) {
                const CktFloatRect& mr = record->m_topicRect;
                const CktFloatRect& mo = record->m_outerRect;
                // A topic that grows horizontally leads its sub-topics away from the centre, so
                // just the part of the outer rectangle beyond the topic's own width is tested. All
                // other topics are tested by their outgoing connection points, and only if
                // something reaches past them at all.
                const bool growing = !topic->IsTopicGrowthTree() &&
                                     topic->GetSubTopicsShapeProperty()->GetSubTopicsGrowth() == kSubTopicsGrowthHorizontal;
                if (growing) {
                    const CktFloatRect part = side == 1 ? CktFloatRect(mo.GetMinX() + mr.width, mo.GetMinY(), mo.width - mr.width, mo.height)
                                                        : CktFloatRect(mo.GetMinX(), mo.GetMinY(), mo.width - mr.width, mo.height);
                    if (c.Intersects(part))
                        move(side == 1 ? c.GetMaxX() - mr.GetMinX() : c.GetMinX() - mr.GetMaxX());
                } else {
                    float below = 0.0f;
                    float above = 0.0f;
                    GetVerticalReach(topic, below, above);
                    if ((side == 1 ? left : right) != 0.0f || below != 0.0f || above != 0.0f) {
                        CktFloatPoint a;
                        CktFloatPoint b;
                        GetOutgoingConnectionPoints(topic, a, b);
                        if (side == 1 && c.GetMaxX() > b.x)
                            move(c.GetMaxX() - b.x);
                        else if (side != 1 && a.x > c.GetMinX())
                            move(c.GetMinX() - a.x);
                    }
                }
            }
            // A callout hanging above or below the main topic may still reach into the central
            // topic: the main topic moves out until its callouts, placed from where it is now,
            // clear it.
            CktTopicCollection* callouts = m_pController->AreCalloutTopicsHidden() ? nullptr : topic->GetFloatingTopics();
            // Collects the largest shift that any callout needs, positive to the right and
            // negative to the left. It is applied once after the loop; moving inside the loop
            // would put the callouts already tested at outdated places.
            float clear = 0.0f;
            for (POSITION at = callouts != nullptr ? callouts->GetHeadPosition() : nullptr; at != nullptr;) {
                CktTopic* callout = callouts->GetNext(at);
                if (!m_pController->IsTopicVisible(callout, true))
                    continue;
                CktTopicMapViewCache* placed = GetRecord(callout);
                placed->m_anchorPoint = GetTopicAnchor(callout, *callouts, GetTopicCenter(topic), 0.0f, 0.0f);
                SetTopicRect(callout);
                CktFloatRect co = placed->m_subtreeRect;
                co.Offset(placed->m_topicRect.GetMaxX(), placed->m_topicRect.GetMaxY());
                if (c.Intersects(co))
                    clear = side == 1 ? std::max(clear, c.GetMaxX() - co.GetMinX()) : std::min(clear, c.GetMinX() - co.GetMaxX());
            }
            move(clear);
            // A vertically growing main topic hangs its sub-topics around its centre, past the
            // outgoing point: it moves out until its whole subtree clears the central topic.
            const CktFloatRect& mo = record->m_outerRect;
            if (topic->IsTopicVertical() && c.Intersects(mo))
                move(side == 1 ? c.GetMaxX() - mo.GetMinX() : c.GetMinX() - mo.GetMaxX());
        } else {
            // The vertical map goes through a shorter row of the same tests: the topic itself, the
            // half it belongs to, and the reach of what hangs from it.
            if (c.Intersects(record->m_topicRect))
                move(side == 2 ? c.GetMinY() - record->m_topicRect.GetMaxY() : c.GetMaxY() - record->m_topicRect.GetMinY());
            if (anchorBefore.y < 0.0f) {
                if (record->m_outerRect.GetMaxY() >= cy)
                    move(cy - record->m_outerRect.GetMaxY());
            } else if (cy >= record->m_outerRect.GetMinY()) {
                move(cy - record->m_outerRect.GetMinY());
            }
            if (c.Intersects(record->m_outerRect)) {
                float below = 0.0f;
                float above = 0.0f;
                GetVerticalReach(topic, below, above);
                if (side == 2) {
                    const float v = record->m_anchorPoint.y + std::fabs(below);
                    if (v > c.GetMinY())
                        move(c.GetMinY() - v);
                } else {
                    // The anchor is the bottom of the topic, so its top and the reach above it are
                    // taken off: an anchor of 100, a height of 20 and a reach of 30 above put the
                    // nearest point at 50.
                    const float v = record->m_anchorPoint.y - std::fabs(above) - record->m_topicRect.height;
                    if (c.GetMaxY() > v)
                        move(c.GetMaxY() - v);
                }
            }
        }
    }
}

// With alignment 1 each stack has to end before the central topic, and with alignment 2 it has to
// begin after it. It is enough to move one topic, the tail or the head, because MoveMainTopicAlong
// pushes the others ahead of it. Other alignments need no correction.
void CktMapViewLayoutManager::AlignMainTopicStacks()
{
    CktTopic* central = m_pController->GetCentralTopic();
    if (central == nullptr)
        return;
    const bool horizontal = central->IsTopicHorizontal();
    const int32_t a = horizontal ? static_cast<int32_t>(CktMapViewTopicManager::GetSubTopicsAlignment(central))
                                 : static_cast<int32_t>(central->GetSubTopicsShapeProperty()->m_subTopicsVerticalAlignment.Get());
    if (a != 1 && a != 2)
        return;
    const CktFloatRect c = GetRecord(central)->m_topicRect;
    for (uint32_t side : {horizontal ? 1u : 2u, horizontal ? 0u : 3u}) {
        CktTopicCollection topics;
        CollectSide(central, side, topics);
        if (topics.GetCount() == 0)
            continue;
        CktTopic* topic = a == 1 ? topics.GetTail() : topics.GetHead();
        const CktFloatRect o = GetRecord(topic)->m_outerRect;
        if (horizontal) {
            // Priority 0 is the lowest possible number, so no neighbour counts as placed earlier
            // and the whole stack gives way, topics with stored positions included.
            if (a == 1 && o.GetMaxY() > c.GetMinY())
                MoveMainTopicVertically(topic, 0, c.GetMinY() - o.GetMaxY(), false);
            else if (a == 2 && c.GetMaxY() > o.GetMinY())
                MoveMainTopicVertically(topic, 0, c.GetMaxY() - o.GetMinY(), false);
        } else {
            if (a == 1 && o.GetMaxX() > c.GetMinX())
                MoveMainTopicHorizontally(topic, 0, c.GetMinX() - o.GetMaxX(), false);
            else if (a == 2 && c.GetMaxX() > o.GetMinX())
                MoveMainTopicHorizontally(topic, 0, c.GetMaxX() - o.GetMinX(), false);
        }
    }
}

// ---- seams: the structure, boundary and relationship geometry comes from the controller's
// managers; floating topics and navigation neighbours keep their plain answers here

void CktMapViewLayoutManager::GetStructureMargins(CktTopic* topic, CktFloatMargin& margins)
{
    margins = CktFloatMargin();
    m_pController->GetStructureManager()->GetStructureMargins(topic, margins, true);
}

void CktMapViewLayoutManager::GetCollapseSignMargins(CktTopic* topic, float& top, float& bottom)
{
    CktFloatMargin room;
    m_pController->GetStructureManager()->GetCollapseSignMargins(topic, room);
    top = room.top;
    bottom = room.bottom;
}

void CktMapViewLayoutManager::GetTreeLineOffsets(CktTopic* topic, float& fromLeft, float& fromRight)
{
    m_pController->GetStructureManager()->GetTreeLineOffsets(topic, fromLeft, fromRight);
}

CktFloatRect CktMapViewLayoutManager::GetConnectionRect(CktTopic* topic)
{
    CktFloatRect rect;
    m_pController->GetStructureManager()->GetConnectionRect(topic, rect);
    return rect;
}

CktFloatPoint CktMapViewLayoutManager::GetTopicCenter(CktTopic* topic)
{
    CktFloatPoint point;
    m_pController->GetStructureManager()->GetTopicCenter(topic, point);
    return point;
}

CktFloatPoint CktMapViewLayoutManager::GetCollapseSignCenter(CktTopic* topic)
{
    CktFloatPoint point;
    m_pController->GetStructureManager()->GetCollapseSignCenter(topic, point);
    return point;
}

void CktMapViewLayoutManager::GetOutgoingConnectionPoints(CktTopic* topic, CktFloatPoint& first, CktFloatPoint& second)
{
    m_pController->GetStructureManager()->GetOutgoingConnectionPoints(topic, first, second, 1.0f);
}

CktFloatRect CktMapViewLayoutManager::MeasureFloatingTopics(CktTopicCollection& topics, bool horizontal)
{
    return horizontal ? MeasureCalloutsHorizontal(topics) : MeasureCalloutsVertical(topics);
}

// Looks for free places for the floating topics that have a priority, one after the other, and
// then moves those without one off the central topic. It needs the central topic's outer rectangle
// from CompleteMapBounds, because the search for obstacles starts there.
void CktMapViewLayoutManager::PlaceFloatingTopics(CktTopic* central, CktFloatRect& bounds)
{
    // Topics with an offset priority go to a free place, lowest priority first; equal
    // priorities keep their order.
    CktTopicCollection pending;
    CktTopicCollection* floating = central->GetFloatingTopics();
    for (POSITION position = floating->GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = floating->GetNext(position);
        const uint32_t priority = topic->GetOffsetProperty()->GetOffsetPriority();
        if (priority == CktOffsetProperty::NoOffsetPriority)
            continue;
        POSITION at = pending.GetHeadPosition();
        while (at != nullptr && pending.GetAt(at)->GetOffsetProperty()->GetOffsetPriority() <= priority)
            pending.GetNext(at);
        if (at != nullptr)
            pending.InsertBefore(at, topic);
        else
            pending.AddTail(topic);
    }
    // The topic leaves the list after it has its place. Until then PlaceFloatingTopic ignores it
    // and the topics still waiting, which have no final position; topics placed before it do count
    // as obstacles.
    while (!pending.IsEmpty()) {
        PlaceFloatingTopic(pending.GetHead(), pending, bounds);
        pending.RemoveHead();
    }
    PushFreeFloatingTopicsOffCentral(bounds);
}

CktFloatRect CktMapViewLayoutManager::BuildBoundaryOutline(CktBoundary* boundary, const CktFloatRect&)
{
    CktMapViewBoundaryManager::Points outline;
    const CktFloatRect rect = m_pController->GetBoundaryManager()->BuildBoundaryOutline(boundary, outline);
    m_pController->GetBoundaryViewCache(boundary)->SetOutline(outline.data(), outline.size());
    return rect;
}

CktFloatPoint CktMapViewLayoutManager::GetSummaryAttachPoint(CktBoundary* boundary)
{
    return m_pController->GetBoundaryManager()->GetSummaryAttachPoint(boundary);
}

bool CktMapViewLayoutManager::IsSummaryBoundary(CktBoundary* boundary)
{
    return m_pController->GetBoundaryManager()->IsSummaryBoundary(boundary);
}

CktFloatRect CktMapViewLayoutManager::MeasureRelationship(CktRelationship* relationship, CktFloatRect& bounds)
{
    // The ends are prepared before the curve is measured between them. Of the two rectangles, the
    // one of the line becomes the relationship's bounds, and that of the curve is dropped.
    m_pController->GetRelationshipManager()->PrepareRelationshipEnds(relationship);
    CktFloatRect curveRect;
    CktFloatRect lineRect;
    m_pController->GetRelationshipManager()->MeasureRelationship(relationship, bounds, curveRect, lineRect);
    return lineRect;
}

CktTopic* CktMapViewLayoutManager::GetPushedNeighbour(CktTopic* topic, bool alongY, bool positive)
{
    // Only the map's structure decides which topic a moving main topic pushes.
    CktTopic* parent = topic->GetParentTopic();
    if (alongY && topic->IsMainTopic() && parent != nullptr && parent->IsTopicHorizontal()) {
        // The neighbour in the stack of the topic's own side: the central topic's whole list
        // mixes both sides.
        CktTopicCollection side;
        CollectSide(parent, topic->GetTopicSide() == 1 ? 1u : 0u, side);
        return GetShownSibling(&side, topic, positive);
    }
    if (alongY)
        return positive ? GetNeighbourTowardsMaxY(topic, true) : GetNeighbourTowardsMinY(topic, true);
    return positive ? GetRightNeighbour(topic, true) : GetLeftNeighbour(topic, true);
}

namespace CktMapViewLayoutManagerSupport {

bool CollectionHolds(CktDataModelObjectCollection* objects, CktDataModelObject* object)
{
    return objects != nullptr && objects->Find(object) != nullptr;
}

CktRelationshipCollection* MapRelationships(CktDocument* document)
{
    CktMap* map = document != nullptr ? document->GetMap() : nullptr;
    if (map == nullptr || !map->HasRelationshipsProperty())
        return nullptr;
    return map->GetRelationshipsProperty()->GetRelationshipCollection();
}

}  // namespace CktMapViewLayoutManagerSupport

bool CktMapViewLayoutManager::AreFloatingTopicsShown(CktTopic* topic)
{
    if (topic == m_pController->GetCentralTopic())
        return !m_pController->AreLabelTopicsHidden();
    return !m_pController->AreCalloutTopicsHidden();
}

bool CktMapViewLayoutManager::IsTopicSelected(CktTopic* topic)
{
    CktMapViewGroupProperty* group = m_pController->GetMapViewGroupProperty();
    return group != nullptr && group->GetSelectionProperty()->HasDataModelObject(topic);
}

// Asks in a fixed order and stops at the first hit. Controls of the hint topic and of selected
// objects come first, so they can be grasped even above other topics; boundaries come before the
// topic tree, and relationship lines last, so a topic lying on a line is hit instead of the line.
bool CktMapViewLayoutManager::HitTest(const CktFloatPoint& point, CktHitTestResult& result)
{
    return HitTestHintTopic(point, result) || HitTestSelectedRelationships(point, result) || HitTestSelectedTopics(point, result) ||
           HitTestBoundaries(point, result) || HitTestTopicTree(m_pController->GetCentralTopic(), point, result) ||
           HitTestRelationships(point, result);
}

bool CktMapViewLayoutManager::HitTestHintTopic(const CktFloatPoint& point, CktHitTestResult& result)
{
    CktMapViewInteractionManagers* managers = m_pController->GetInteractionManagers();
    auto* topic = dynamic_cast<CktTopic*>(managers->GetVisualHintsManager()->GetHintObject());
    if (topic == nullptr || !managers->GetInteractiveObjectsManager()->HitTest(topic, point, result))
        return false;
    result.m_pObject = topic;
    return true;
}

bool CktMapViewLayoutManager::HitTestSelectedRelationships(const CktFloatPoint& point, CktHitTestResult& result)
{
    CktMapViewGroupProperty* group = m_pController->GetMapViewGroupProperty();
    if (group == nullptr)
        return false;
    std::unique_ptr<CktDataModelObjectCollection> selected(group->GetSelectionProperty()->CreateDataModelObjectCollection());
    for (POSITION position = selected->GetHeadPosition(); position != nullptr;) {
        auto* relationship = dynamic_cast<CktRelationship*>(selected->GetNext(position));
        if (relationship != nullptr && m_pController->GetRelationshipManager()->HitTestRelationshipHandles(relationship, point, result)) {
            result.m_pObject = relationship;
            return true;
        }
    }
    return false;
}

bool CktMapViewLayoutManager::HitTestSelectedTopics(const CktFloatPoint& point, CktHitTestResult& result)
{
    CktMapViewGroupProperty* group = m_pController->GetMapViewGroupProperty();
    if (group == nullptr)
        return false;
    CktMapViewInteractiveObjectsManager* interactive = m_pController->GetInteractionManagers()->GetInteractiveObjectsManager();
    std::unique_ptr<CktDataModelObjectCollection> selected(group->GetSelectionProperty()->CreateDataModelObjectCollection());
    for (POSITION position = selected->GetHeadPosition(); position != nullptr;) {
        auto* topic = dynamic_cast<CktTopic*>(selected->GetNext(position));
        if (topic != nullptr && interactive->HitTest(topic, point, result)) {
            result.m_pObject = topic;
            return true;
        }
    }
    return false;
}

bool CktMapViewLayoutManager::HitTestBoundaries(const CktFloatPoint& point, CktHitTestResult& result)
{
    CktDocument* document = m_pController->GetDocument();
    if (document == nullptr)
        return false;
    CktTopic* central = m_pController->GetCentralTopic();
    std::unique_ptr<CktDataModelObjectCollection> boundaries(document->CreateDataModelObjectCollectionOfType(CktBoundary::GetThisSchemaTypeMap()));
    for (POSITION position = boundaries->GetHeadPosition(); position != nullptr;) {
        auto* boundary = static_cast<CktBoundary*>(boundaries->GetNext(position));
        if (boundary->GetContainingTopic() == central || !m_pController->IsBoundaryVisible(boundary, false))
            continue;
        // The summary topic is asked here and before its boundary, because HitTestTopicTree goes
        // into floating topics and sub-topics but not into summary topics.
        if (CktTopic* summary = boundary->GetSummaryTopic()) {
            CktTopicCollection one;
            one.AddTail(summary);
            if (HitTestTopicList(&one, point, result))
                return true;
        }
        if (m_pController->GetBoundaryManager()->HitTestBoundary(boundary, point, result)) {
            result.m_pObject = boundary;
            return true;
        }
    }
    return false;
}

// Searches a subtree for the point, the topic itself before anything that hangs from it. If the
// point lies outside the widened outer rectangle, the whole subtree is skipped, so the outer
// rectangles must enclose all descendants. The central topic is entered even when it is not shown,
// since its sub-topics may be.
bool CktMapViewLayoutManager::HitTestTopicTree(CktTopic* topic, const CktFloatPoint& point, CktHitTestResult& result)
{
    if (topic == nullptr)
        return false;
    const bool central = topic == m_pController->GetCentralTopic();
    const bool shown = m_pController->IsTopicVisible(topic, false);
    if (!shown && !central)
        return false;
    // The sizes are given in view units and converted, so the tolerance around a topic follows the
    // zoom of the view. f counts the selection frame if this topic is selected, g counts it in
    // each case.
    const float frame = m_pController->GetSelectionFrameWidth();
    const CktFloatSize f = m_pController->ConvertSizeFromView(CktFloatSize{IsTopicSelected(topic) ? frame : 0.0f, IsTopicSelected(topic) ? frame : 0.0f});
    const CktFloatSize g = m_pController->ConvertSizeFromView(CktFloatSize{frame, frame});
    const CktFloatSize c = m_pController->ConvertSizeFromView(CktMapViewMetrics::GetConnectionPointHitSize());
    const CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
    CktFloatRect outer = record->m_outerRect;
    // The frame is included here whether or not this topic is selected, because a topic further
    // down may be, and its frame must not be cut off by the rejection of the whole subtree.
    outer.Inflate(g.width + c.width, g.height + 2.0f * c.height);
    if (!outer.ContainsPoint(point))
        return false;
    CktFloatRect area = record->m_topicRect;
    // Together with the next two lines, the area gains the height of a connection point once below
    // the topic and twice above it.
    area.Inflate(f.width + c.width, f.height + c.height);
    area.y -= c.height;
    area.height += c.height;
    const CktFloatMargin& margins = record->m_selectionMargins;
    area = CktFloatRect(area.x - margins.left, area.y - margins.top, area.width + margins.left + margins.right,
                        area.height + margins.top + margins.bottom);
    if (shown && area.ContainsPoint(point)) {
        if (m_pController->GetTopicManager()->HitTestContent(topic, point, result) ||
            m_pController->GetStructureManager()->HitTestTopic(topic, point, result)) {
            result.m_pObject = topic;
            return true;
        }
    }
    if (AreFloatingTopicsShown(topic) && HitTestTopicList(topic->GetFloatingTopics(), point, result))
        return true;
    return !m_pController->IsTopicCollapsedInView(topic) && HitTestTopicList(topic->GetSubTopics(), point, result);
}

bool CktMapViewLayoutManager::HitTestTopicList(CktTopicCollection* topics, const CktFloatPoint& point, CktHitTestResult& result)
{
    for (POSITION position = topics->GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = topics->GetNext(position);
        if (!m_pController->IsTopicHiddenInView(topic) && HitTestTopicTree(topic, point, result))
            return true;
    }
    return false;
}

bool CktMapViewLayoutManager::HitTestRelationships(const CktFloatPoint& point, CktHitTestResult& result)
{
    if (m_pController->AreRelationshipsHidden())
        return false;
    CktRelationshipCollection* relationships = CktMapViewLayoutManagerSupport::MapRelationships(m_pController->GetDocument());
    if (relationships == nullptr)
        return false;
    CktMapViewGroupProperty* group = m_pController->GetMapViewGroupProperty();
    const bool withCallouts = !m_pController->AreCalloutTopicsHidden();
    // Selected relationships lie over the others.
    for (const bool selectedWalk : {true, false}) {
        for (POSITION position = relationships->GetHeadPosition(); position != nullptr;) {
            CktRelationship* relationship = relationships->GetNext(position);
            if (!m_pController->IsRelationshipVisible(relationship, false))
                continue;
            const bool selected = group != nullptr && group->GetSelectionProperty()->HasDataModelObject(relationship);
            if (selected == selectedWalk && HitTestRelationshipWithCallouts(relationship, point, result, withCallouts))
                return true;
        }
    }
    return false;
}

bool CktMapViewLayoutManager::HitTestRelationshipWithCallouts(CktRelationship* relationship, const CktFloatPoint& point,
                                                              CktHitTestResult& result, bool withCallouts)
{
    if (withCallouts && HitTestTopicList(relationship->GetFloatingTopics(), point, result))
        return true;
    if (!m_pController->GetRelationshipManager()->HitTestRelationship(relationship, point, result))
        return false;
    result.m_pObject = relationship;
    return true;
}

// Collects the topics that the rectangle meets, and answers whether there were any; boundaries and
// relationships themselves are not added. Three walks are needed, because the tree of the central
// topic leads neither to the callouts of relationships nor to summary topics. Objects are
// appended, so a collection that is not empty keeps its content.
bool CktMapViewLayoutManager::CollectObjectsInRect(const CktFloatRect& rect, CktDataModelObjectCollection* objects)
{
    bool any = false;
    CollectTopicTreeInRect(m_pController->GetCentralTopic(), rect, objects, any);
    CktRelationshipCollection* relationships = CktMapViewLayoutManagerSupport::MapRelationships(m_pController->GetDocument());
    if (relationships != nullptr && !m_pController->AreRelationshipsHidden() && !m_pController->AreCalloutTopicsHidden()) {
        for (POSITION position = relationships->GetHeadPosition(); position != nullptr;) {
            CktRelationship* relationship = relationships->GetNext(position);
            if (m_pController->IsRelationshipVisible(relationship, false))
                CollectTopicListInRect(relationship->GetFloatingTopics(), rect, objects, any);
        }
    }
    if (CktDocument* document = m_pController->GetDocument()) {
        CktTopic* central = m_pController->GetCentralTopic();
        std::unique_ptr<CktDataModelObjectCollection> boundaries(document->CreateDataModelObjectCollectionOfType(CktBoundary::GetThisSchemaTypeMap()));
        for (POSITION position = boundaries->GetHeadPosition(); position != nullptr;) {
            auto* boundary = static_cast<CktBoundary*>(boundaries->GetNext(position));
            CktTopic* summary = boundary->GetSummaryTopic();
            if (summary == nullptr || boundary->GetContainingTopic() == central || !m_pController->IsBoundaryVisible(boundary, false))
                continue;
            CktTopicCollection one;
            one.AddTail(summary);
            CollectTopicListInRect(&one, rect, objects, any);
        }
    }
    return any;
}

void CktMapViewLayoutManager::CollectTopicTreeInRect(CktTopic* topic, const CktFloatRect& rect, CktDataModelObjectCollection* objects,
                                                     bool& any)
{
    if (topic == nullptr)
        return;
    const bool shown = m_pController->IsTopicVisible(topic, false);
    if (!shown && topic != m_pController->GetCentralTopic())
        return;
    // A subtree whose outer rectangle misses is skipped as a whole. During a layout this gives
    // right answers only for parts that have been arranged already.
    if (!m_pController->GetTopicViewCache(topic)->m_outerRect.Intersects(rect))
        return;
    if (shown && m_pController->GetStructureManager()->IsObjectInRect(topic, rect)) {
        objects->AddTail(topic);
        any = true;
    }
    if (AreFloatingTopicsShown(topic))
        CollectTopicListInRect(topic->GetFloatingTopics(), rect, objects, any);
    if (!m_pController->IsTopicCollapsedInView(topic))
        CollectTopicListInRect(topic->GetSubTopics(), rect, objects, any);
}

void CktMapViewLayoutManager::CollectTopicListInRect(CktTopicCollection* topics, const CktFloatRect& rect,
                                                     CktDataModelObjectCollection* objects, bool& any)
{
    for (POSITION position = topics->GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = topics->GetNext(position);
        if (!m_pController->IsTopicHiddenInView(topic))
            CollectTopicTreeInRect(topic, rect, objects, any);
    }
}

// Finds the object that something dropped at the point would go to, first in the topic tree and
// then among the relationships. Objects in excluded are passed over together with what hangs from
// them; the flag DropTestExcludedSelf lets such an object itself be tested again, but still not
// its descendants.
bool CktMapViewLayoutManager::FindDropTarget(const CktFloatPoint& point, uint32_t flags, CktDataModelObjectCollection* excluded,
                                             CktHitTestDropZoneResult& result)
{
    if (FindTopicDropTarget(m_pController->GetCentralTopic(), point, flags, excluded, result))
        return true;
    CktRelationshipCollection* relationships = CktMapViewLayoutManagerSupport::MapRelationships(m_pController->GetDocument());
    if (relationships == nullptr || m_pController->AreRelationshipsHidden())
        return false;
    const bool callouts = !m_pController->AreCalloutTopicsHidden();
    for (POSITION position = relationships->GetHeadPosition(); position != nullptr;) {
        CktRelationship* relationship = relationships->GetNext(position);
        if (!m_pController->IsRelationshipVisible(relationship, false))
            continue;
        const bool isExcluded = CktMapViewLayoutManagerSupport::CollectionHolds(excluded, relationship);
        if (isExcluded && (flags & DropTestExcludedSelf) == 0)
            continue;
        if (!isExcluded && callouts) {
            CktTopicCollection* floating = relationship->GetFloatingTopics();
            for (POSITION at = floating->GetHeadPosition(); at != nullptr;) {
                if (FindTopicDropTarget(floating->GetNext(at), point, flags, excluded, result))
                    return true;
            }
        }
        if ((flags & DropTestRelationships) != 0) {
            CktHitTestResult line;
            if (m_pController->GetRelationshipManager()->HitTestRelationshipLine(relationship, point, line)) {
                result.m_pTarget = relationship;
                result.m_pSibling = nullptr;
                return true;
            }
        }
    }
    return false;
}

// Unlike HitTestTopicTree, this asks everything hanging from the topic before the topic itself, so
// that the drop zone of a sub-topic wins where it overlaps that of its parent. A boundary without
// a summary topic is asked first of all, if the flags allow boundaries.
bool CktMapViewLayoutManager::FindTopicDropTarget(CktTopic* topic, const CktFloatPoint& point, uint32_t flags,
                                                  CktDataModelObjectCollection* excluded, CktHitTestDropZoneResult& result)
{
    if (topic == nullptr)
        return false;
    CktTopic* central = m_pController->GetCentralTopic();
    if (topic != central && !m_pController->IsTopicVisible(topic, false))
        return false;
    const bool isExcluded = CktMapViewLayoutManagerSupport::CollectionHolds(excluded, topic);
    if (isExcluded && (flags & DropTestExcludedSelf) == 0)
        return false;
    if (!isExcluded) {
        CktBoundaryProperty* holder = topic->GetBoundaryProperty();
        CktBoundary* boundary = holder != nullptr ? holder->GetBoundary() : nullptr;
        if (boundary != nullptr && boundary->GetSummaryTopic() == nullptr && (flags & DropTestBoundaries) != 0 &&
            m_pController->IsBoundaryVisible(boundary, false) &&
            m_pController->GetBoundaryManager()->HitTestDropTarget(topic, point, result))
            return true;
        if (AreFloatingTopicsShown(topic)) {
            CktTopicCollection* floating = topic->GetFloatingTopics();
            for (POSITION position = floating->GetHeadPosition(); position != nullptr;) {
                if (FindTopicDropTarget(floating->GetNext(position), point, flags, excluded, result))
                    return true;
            }
        }
        if (boundary != nullptr && boundary->GetSummaryTopic() != nullptr &&
            FindTopicDropTarget(boundary->GetSummaryTopic(), point, flags, excluded, result))
            return true;
        if (!m_pController->IsTopicCollapsedInView(topic)) {
            CktTopicCollection* children = topic->GetSubTopics();
            for (POSITION position = children->GetHeadPosition(); position != nullptr;) {
                if (FindTopicDropTarget(children->GetNext(position), point, flags, excluded, result))
                    return true;
            }
        }
    }
    CktMapViewStructureManager* structure = m_pController->GetStructureManager();
    // The insertion flag is taken out, so that this test does not offer a place between topics.
    // Such places are tried for the central topic alone, and as the recursion ends there, after
    // every other target has missed.
    if (structure->HitTestDropTarget(topic, point, flags & ~uint32_t(DropTestInsertion), result)) {
        result.m_pTarget = topic;
        return true;
    }
    if (topic == central && structure->HitTestMainTopicInsertion(topic, point, flags, result)) {
        result.m_pTarget = topic;
        return true;
    }
    return false;
}

// Walks the main topics in list order up to the first one that the point has not passed. That one
// becomes after, and the last one passed becomes before. A side without a topic is not written: if
// the point passes none, before keeps its value, and if it passes all, after does. Callers
// therefore have to initialise both.
void CktMapViewLayoutManager::FindMainTopicInsertPosition(const CktFloatPoint& point, CktTopic*& before, CktTopic*& after)
{
    CktTopic* central = m_pController->GetCentralTopic();
    if (central == nullptr)
        return;
    const bool horizontal = central->IsTopicHorizontal();
    CktTopicCollection* mains = central->GetSubTopics();
    for (POSITION position = mains->GetHeadPosition(); position != nullptr;) {
        CktTopic* main = mains->GetNext(position);
        if (!m_pController->IsTopicVisible(main, false))
            continue;
        const CktFloatPoint anchor = m_pController->GetTopicViewCache(main)->m_anchorPoint;
        bool passed;
        if (horizontal) {
            // The list runs down the right side and then up the left side. A point in the left
            // half has passed all topics on the right, and on the left it passes those whose
            // anchor lies at or below it.
            if (anchor.x >= 0.0f)
                passed = point.x < 0.0f || point.y >= anchor.y;
            else
                passed = point.x < 0.0f && anchor.y >= point.y;
        } else {
            // Here the upper main topics come first and the lower ones after them, both from left
            // to right, so a point in the lower half has passed all the upper ones.
            if (anchor.y >= 0.0f)
                passed = point.y >= 0.0f && point.x >= anchor.x;
            else
                passed = point.y >= 0.0f || point.x >= anchor.x;
        }
        if (!passed) {
            after = main;
            return;
        }
        before = main;
    }
}

namespace CktMapViewLayoutManagerSupport {

CktTopic* Head(const CktTopicCollection& topics)
{
    return topics.IsEmpty() ? nullptr : topics.GetHead();
}

CktTopic* Tail(const CktTopicCollection& topics)
{
    return topics.IsEmpty() ? nullptr : topics.GetTail();
}

bool IsCentral(CktTopic* topic)
{
    return (topic->GetTopicKind() & 0x1) != 0;
}

bool IsOnSameSide(CktTopic* a, CktTopic* b)
{
    return a != nullptr && a->GetTopicSide() == b->GetTopicSide();
}

}  // namespace CktMapViewLayoutManagerSupport

// Finds the nearest topic lying straight in one direction. A candidate must lie beyond the topic
// in that direction and share some extent with it across the direction. With detached set, the
// topics outside the central tree are sought. The answer is null if nothing qualifies.
CktTopic* CktMapViewLayoutManager::FindNearestTopic(CktTopic* topic, Direction direction, bool detached)
{
    CktDocument* document = m_pController->GetDocument();
    CktTopic* central = document != nullptr ? document->GetCentralTopic() : nullptr;
    if (central == nullptr)
        return nullptr;
    const bool across = direction == Direction::Right || direction == Direction::Left;
    const CktFloatRect own = GetObjectBounds(topic);
    CktFloatRect band = own;
    // The band is 1.3 wider on both sides across the direction, so that neighbours standing
    // slightly off the line still count. The detached search keeps the exact extent.
    if (!detached)
        band.Inflate(across ? 0.0f : 1.3f, across ? 1.3f : 0.0f);
    const bool topicDetached = topic->IsOutsideCentralTree();
    CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics);
    CktVisibleTopicsIterator walk(m_pController, central, &options, false);
    CktTopic* best = nullptr;
    float bestKey = 0.0f;
    walk.MoveFirst();
    for (; walk.GetCurrentTopic() != nullptr; walk.MoveNext()) {
        CktTopic* candidate = walk.GetCurrentTopic();
        // From a topic inside the central tree, the detached search considers topics outside it
        // and no others; from a topic already outside it, all topics are candidates.
        if (candidate == topic || (detached && !topicDetached && !candidate->IsOutsideCentralTree()))
            continue;
        const CktFloatRect bounds = GetObjectBounds(candidate);
        bool beyond = false;
        float key = 0.0f;
        switch (direction) {
        case Direction::Right:
            key = bounds.GetMinX();
            // The detached search compares the same edges of both topics, so overlapping ones
            // qualify. For a topic from 0 to 50, a candidate from 30 to 80 is beyond it there,
            // since 30 is greater than 0, but not in the normal search, which needs more than 50.
            beyond = key > (detached ? own.GetMinX() : band.GetMaxX());
            break;
        case Direction::Left:
            key = bounds.GetMaxX();
            beyond = key < (detached ? own.GetMaxX() : band.GetMinX());
            break;
        case Direction::TowardsMinY:
            key = bounds.GetMaxY();
            beyond = key < (detached ? own.GetMaxY() : band.GetMinY());
            break;
        case Direction::TowardsMaxY:
            key = bounds.GetMinY();
            beyond = key > (detached ? own.GetMinY() : band.GetMaxY());
            break;
        }
        if (!beyond)
            continue;
        CktFloatRect overlap;
        CktFloatRect::Intersect(overlap, band, bounds);
        // Just the extent across the direction is looked at, because a candidate beyond the band
        // does not meet it along the direction.
        if (!((across ? overlap.height : overlap.width) > 0.0f))
            continue;
        const bool smallerWins = direction == Direction::Right || direction == Direction::TowardsMaxY;
        // The nearer edge wins: the smallest when going right or down, the largest when going left
        // or up. The comparison is strict, so of two equally near topics the first one of the walk
        // is kept.
        if (best == nullptr || (smallerWins ? key < bestKey : key > bestKey)) {
            best = candidate;
            bestKey = key;
        }
    }
    return best;
}

CktTopic* CktMapViewLayoutManager::FindNearestTopicRight(CktTopic* topic)
{
    return FindNearestTopic(topic, Direction::Right, false);
}

CktTopic* CktMapViewLayoutManager::FindNearestTopicLeft(CktTopic* topic)
{
    return FindNearestTopic(topic, Direction::Left, false);
}

CktTopic* CktMapViewLayoutManager::FindNearestTopicTowardsMinY(CktTopic* topic)
{
    return FindNearestTopic(topic, Direction::TowardsMinY, false);
}

CktTopic* CktMapViewLayoutManager::FindNearestTopicTowardsMaxY(CktTopic* topic)
{
    return FindNearestTopic(topic, Direction::TowardsMaxY, false);
}

CktTopic* CktMapViewLayoutManager::FindNearestDetachedTopicRight(CktTopic* topic)
{
    return FindNearestTopic(topic, Direction::Right, true);
}

CktTopic* CktMapViewLayoutManager::FindNearestDetachedTopicLeft(CktTopic* topic)
{
    return FindNearestTopic(topic, Direction::Left, true);
}

CktTopic* CktMapViewLayoutManager::FindNearestDetachedTopicTowardsMinY(CktTopic* topic)
{
    return FindNearestTopic(topic, Direction::TowardsMinY, true);
}

CktTopic* CktMapViewLayoutManager::FindNearestDetachedTopicTowardsMaxY(CktTopic* topic)
{
    return FindNearestTopic(topic, Direction::TowardsMaxY, true);
}

// Finds the next or previous topic of a list that the view shows, passing over hidden ones. Find
// answers the topic's own position, so one step is made before the loop; otherwise the topic would
// be its own sibling. A topic that is not in the list has no sibling.
CktTopic* CktMapViewLayoutManager::GetShownSibling(CktTopicCollection* topics, CktTopic* topic, bool next)
{
    POSITION position = topics->Find(topic);
    if (position == nullptr)
        return nullptr;
    if (next)
        topics->GetNext(position);
    else
        topics->GetPrev(position);
    while (position != nullptr) {
        CktTopic* sibling = next ? topics->GetNext(position) : topics->GetPrev(position);
        if (m_pController->IsTopicVisible(sibling, false))
            return sibling;
    }
    return nullptr;
}

namespace CktMapViewLayoutManagerSupport {

// The column of a horizontally growing parent in which the topic stands.
void CollectColumn(CktTopic* parent, CktTopic* topic, CktView* view, CktTopicCollection& column)
{
    // Main topics get the complete list with both sides in it. A sibling found there may stand on
    // the other side, which is why the callers that care check with IsOnSameSide.
    if (topic->IsMainTopic()) {
        column.AddTailList(parent->GetSubTopics());
        return;
    }
    CktMapViewTopicManager::CollectLeftSubTopics(parent, view, column);
    if (column.Find(topic) == nullptr) {
        column.RemoveAll();
        CktMapViewTopicManager::CollectRightSubTopics(parent, view, column);
    }
}

// The visible sub-topics of the topic on the side towards the direction.
void CollectSide(CktTopic* topic, CktView* view, int direction, CktTopicCollection& topics)
{
    // The numbers are those of Direction: 0 right, 1 left, 2 towards smaller y and 3 towards
    // larger y. Topic sides have left and right the other way round.
    switch (direction) {
    case 0:
        CktMapViewTopicManager::CollectRightSubTopics(topic, view, topics);
        break;
    case 1:
        CktMapViewTopicManager::CollectLeftSubTopics(topic, view, topics);
        break;
    case 2:
        CktMapViewTopicManager::CollectUpperSubTopics(topic, view, topics);
        break;
    default:
        CktMapViewTopicManager::CollectLowerSubTopics(topic, view, topics);
        break;
    }
}

}  // namespace CktMapViewLayoutManagerSupport

// Siblings count as a row just under a vertically growing parent. The lower sub-topics are tried
// first and the upper ones if the topic is not among them, so the row holds topics of one side.
CktTopic* CktMapViewLayoutManager::GetTopicInRow(CktTopic* topic, bool next)
{
    CktTopic* parent = topic->GetParentTopic();
    if (parent == nullptr || !parent->IsTopicVertical())
        return nullptr;
    CktTopicCollection row;
    CktMapViewTopicManager::CollectLowerSubTopics(parent, m_pController, row);
    if (row.Find(topic) == nullptr) {
        row.RemoveAll();
        CktMapViewTopicManager::CollectUpperSubTopics(parent, m_pController, row);
    }
    return GetShownSibling(&row, topic, next);
}

CktTopic* CktMapViewLayoutManager::GetTopicInColumn(CktTopic* topic, bool below)
{
    CktTopic* parent = topic->GetParentTopic();
    if (parent == nullptr)
        return nullptr;
    CktTopicCollection column;
    CktMapViewLayoutManagerSupport::CollectColumn(parent, topic, m_pController, column);
    // Main topics on the left run upwards in list order.
    const bool leftMain = topic->IsMainTopic() && topic->GetTopicSide() == 0;
    // For most topics below means the next one in the list. For a main topic on the left the
    // comparison turns the direction round, so below becomes the previous one.
    return GetShownSibling(&column, topic, below != leftMain);
}

CktTopic* CktMapViewLayoutManager::GetNextTopicInRow(CktTopic* topic)
{
    return GetTopicInRow(topic, true);
}

CktTopic* CktMapViewLayoutManager::GetPreviousTopicInRow(CktTopic* topic)
{
    return GetTopicInRow(topic, false);
}

CktTopic* CktMapViewLayoutManager::GetTopicAboveInColumn(CktTopic* topic)
{
    return GetTopicInColumn(topic, false);
}

CktTopic* CktMapViewLayoutManager::GetTopicBelowInColumn(CktTopic* topic)
{
    return GetTopicInColumn(topic, true);
}

// Takes one step through the structure: into the first sub-topic on that side if there is one,
// otherwise to a sibling in the row or column, otherwise back to the parent. Going left from a
// topic on the right without sub-topics on its left thus leads to its parent, if that grows
// horizontally. Floating topics do not step to their parent.
CktTopic* CktMapViewLayoutManager::Step(CktTopic* topic, Direction direction)
{
    CktTopicCollection side;
    CktMapViewLayoutManagerSupport::CollectSide(topic, m_pController, static_cast<int>(direction), side);
    if (!side.IsEmpty())
        return side.GetHead();
    // At the outer end of a side the horizontal steps stop; the vertical ones search on.
    static const uint32_t kOuterSides[4] = {1, 0, 2, 3};
    // The table translates a direction into the side whose topics point that way, since right is
    // direction 0 but side 1.
    if (topic->GetTopicSide() == kOuterSides[static_cast<int>(direction)]) {
        if (direction == Direction::Right || direction == Direction::Left)
            return nullptr;
        return FindNearestTopic(topic, direction, false);
    }
    CktTopic* parent = topic->GetParentTopic();
    CktTopic* sibling = nullptr;
    if (parent != nullptr) {
        switch (direction) {
        case Direction::Right:
        case Direction::Left:
            sibling = parent->IsTopicVertical() ? GetTopicInRow(topic, direction == Direction::Right) : nullptr;
            break;
        case Direction::TowardsMinY:
        case Direction::TowardsMaxY:
            sibling = parent->IsTopicHorizontal() ? GetTopicInColumn(topic, direction == Direction::TowardsMaxY) : nullptr;
            break;
        }
    }
    if (sibling != nullptr)
        return sibling;
    return topic->IsFloatingTopic() ? nullptr : parent;
}

CktTopic* CktMapViewLayoutManager::StepRight(CktTopic* topic)
{
    return Step(topic, Direction::Right);
}

CktTopic* CktMapViewLayoutManager::StepLeft(CktTopic* topic)
{
    return Step(topic, Direction::Left);
}

CktTopic* CktMapViewLayoutManager::StepTowardsMinY(CktTopic* topic)
{
    return Step(topic, Direction::TowardsMinY);
}

CktTopic* CktMapViewLayoutManager::StepTowardsMaxY(CktTopic* topic)
{
    return Step(topic, Direction::TowardsMaxY);
}

// Chooses between the topic found in the structure and the nearest one outside the central tree,
// by the edge that faces the starting topic. On a tie the structural result stays, and if one of
// the two is null the other is taken.
CktTopic* CktMapViewLayoutManager::PreferDetached(CktTopic* topic, CktTopic* result, Direction direction)
{
    CktTopic* detached = FindNearestTopic(topic, direction, true);
    if (detached == nullptr || result == nullptr)
        return result != nullptr ? result : detached;
    const CktFloatRect mine = GetObjectBounds(result);
    const CktFloatRect theirs = GetObjectBounds(detached);
    bool nearer = false;
    switch (direction) {
    case Direction::Right:
        nearer = mine.GetMinX() > theirs.GetMinX();
        break;
    case Direction::Left:
        nearer = theirs.GetMaxX() > mine.GetMaxX();
        break;
    case Direction::TowardsMinY:
        nearer = theirs.GetMaxY() > mine.GetMaxY();
        break;
    case Direction::TowardsMaxY:
        nearer = mine.GetMinY() > theirs.GetMinY();
        break;
    }
    return nearer ? detached : result;
}

CktTopic* CktMapViewLayoutManager::GetCentralNeighbour(CktTopic* central, Direction direction)
{
    // Across: the upper main topics, else the lower ones; along: the right ones, else the left.
    const bool across = direction == Direction::Right || direction == Direction::Left;
    CktTopicCollection first;
    CktMapViewLayoutManagerSupport::CollectSide(central, m_pController, across ? 2 : 0, first);
    const bool tail = direction == Direction::Right || direction == Direction::TowardsMaxY;
    if (!first.IsEmpty())
        return tail ? first.GetTail() : first.GetHead();
    // In the second choice going right takes the tail and going left the head of the lower topics.
    // Going up takes the tail and going down the head of the left topics, because these run
    // upwards in list order.
    CktTopicCollection second;
    CktMapViewLayoutManagerSupport::CollectSide(central, m_pController, across ? 3 : 1, second);
    if (second.IsEmpty())
        return nullptr;
    // Along, the left main topics are taken from the other end.
    return (tail == across) ? second.GetTail() : second.GetHead();
}

// With structureOnly the answer comes from the tree alone: the band search and the comparison with
// detached topics are left out. That is the form used to find which main topic a moving one
// pushes. Below a horizontally growing parent the step through the structure is the final answer
// in both forms.
CktTopic* CktMapViewLayoutManager::GetStructuralAcrossNeighbour(CktTopic* topic, bool structureOnly, Direction direction)
{
    const bool right = direction == Direction::Right;
    CktTopic* result = nullptr;
    CktTopic* parent = topic->GetParentTopic();
    if (CktMapViewLayoutManagerSupport::IsCentral(topic)) {
        result = GetCentralNeighbour(topic, direction);
    } else if (!topic->IsFloatingTopic() && parent != nullptr) {
        if (parent->IsTopicHorizontal())
            return Step(topic, direction);
        CktTopic* sibling = GetTopicInRow(topic, right);
        if (CktMapViewLayoutManagerSupport::IsOnSameSide(sibling, topic))
            result = sibling;
        else
            result = structureOnly ? nullptr : FindNearestTopic(topic, direction, false);
    }
    return structureOnly ? result : PreferDetached(topic, result, direction);
}

CktTopic* CktMapViewLayoutManager::GetStructuralRightNeighbour(CktTopic* topic, bool structureOnly)
{
    return GetStructuralAcrossNeighbour(topic, structureOnly, Direction::Right);
}

CktTopic* CktMapViewLayoutManager::GetStructuralLeftNeighbour(CktTopic* topic, bool structureOnly)
{
    return GetStructuralAcrossNeighbour(topic, structureOnly, Direction::Left);
}

CktTopic* CktMapViewLayoutManager::GetStructuralNeighbourTowardsMinY(CktTopic* topic, bool structureOnly)
{
    CktTopic* result = nullptr;
    CktTopic* parent = topic->GetParentTopic();
    if (CktMapViewLayoutManagerSupport::IsCentral(topic)) {
        result = GetCentralNeighbour(topic, Direction::TowardsMinY);
    } else if (!topic->IsFloatingTopic() && parent != nullptr) {
        // In a tree the first sub-topic leads up to its parent, and the others to whatever topic
        // lies nearest above them, which may be deep inside the subtree of the sibling before.
        if (parent->IsTopicGrowthTree() && !structureOnly)
            return topic == parent->GetFirstSubTopic() ? parent : FindNearestTopicTowardsMinY(topic);
        if (!parent->IsTopicHorizontal())
            return structureOnly ? nullptr : StepTowardsMinY(topic);
        CktTopic* above = GetTopicAboveInColumn(topic);
        if (CktMapViewLayoutManagerSupport::IsOnSameSide(above, topic))
            result = above;
        else
            result = structureOnly ? nullptr : FindNearestTopicTowardsMinY(topic);
    }
    return structureOnly ? result : PreferDetached(topic, result, Direction::TowardsMinY);
}

CktTopic* CktMapViewLayoutManager::GetStructuralNeighbourTowardsMaxY(CktTopic* topic, bool structureOnly)
{
    CktTopic* result = nullptr;
    CktTopic* parent = topic->GetParentTopic();
    if (CktMapViewLayoutManagerSupport::IsCentral(topic)) {
        result = GetCentralNeighbour(topic, Direction::TowardsMaxY);
    } else if (!topic->IsFloatingTopic() && parent != nullptr) {
        // Going down from a tree topic enters its own sub-topics first, then tries the nearest
        // topic below, and at last the one after the whole subtree. If all three fail, the topic
        // is treated like any other in its column.
        if (!structureOnly && topic->IsTopicGrowthTree()) {
            // Into the first sub-topic the view shows.
            CktTopicCollection* children = topic->GetSubTopics();
            for (POSITION position = children->GetHeadPosition(); position != nullptr && result == nullptr;) {
                CktTopic* child = children->GetNext(position);
                if (m_pController->IsTopicVisible(child, false))
                    result = child;
            }
            if (result == nullptr)
                result = FindNearestTopicTowardsMaxY(topic);
            if (result == nullptr)
                result = GetTopicBelowSubtree(topic);
        }
        if (result == nullptr) {
            if (!parent->IsTopicHorizontal())
                return structureOnly ? nullptr : StepTowardsMaxY(topic);
            CktTopic* below = GetTopicBelowInColumn(topic);
            if (CktMapViewLayoutManagerSupport::IsOnSameSide(below, topic))
                result = below;
            else
                result = structureOnly ? nullptr : FindNearestTopicTowardsMaxY(topic);
        }
    }
    return structureOnly ? result : PreferDetached(topic, result, Direction::TowardsMaxY);
}

// Finds where to go on below a finished subtree. It climbs until an ancestor has a shown sibling
// after it, then goes down from that sibling to the topic that lies best under the starting one.
// Reaching the central topic or a floating one on the way up ends the search with null.
CktTopic* CktMapViewLayoutManager::GetTopicBelowSubtree(CktTopic* topic)
{
    CktTopic* next = nullptr;
    for (CktTopic* parent = topic->GetParentTopic(); next == nullptr; parent = parent->GetParentTopic()) {
        if (parent == nullptr || CktMapViewLayoutManagerSupport::IsCentral(parent) || parent->IsFloatingTopic())
            return nullptr;
        CktTopic* grand = parent->GetParentTopic();
        if (grand == nullptr)
            return nullptr;
        if (parent->IsMainTopic()) {
            const uint32_t side = parent->GetTopicSide();
            // Main topics on the right go on to the next one in the list, those on the left to the
            // previous one, because the left side runs upwards in list order.
            if (side == 0 || side == 1)
                next = GetShownSibling(grand->GetSubTopics(), parent, side == 1);
        } else {
            next = GetShownSibling(grand->GetSubTopics(), parent, true);
        }
    }
    const CktFloatRect own = GetObjectBounds(topic);
    CktTopic* main = topic->GetMainTopic();
    const uint32_t mainSide = main != nullptr ? main->GetTopicSide() : 0xFFFFFFFF;
    for (;;) {
        CktTopic* first = next->GetFirstSubTopic();
        if (first == nullptr || !m_pController->IsTopicVisible(first, false))
            return next;
        const CktFloatRect bounds = GetObjectBounds(next);
        const float overlap = std::min(bounds.GetMaxX(), own.GetMaxX()) - std::max(bounds.GetMinX(), own.GetMinX());
        CktTopicCollection left;
        CktTopicCollection right;
        CktMapViewTopicManager::CollectLeftSubTopics(next, m_pController, left);
        CktMapViewTopicManager::CollectRightSubTopics(next, m_pController, right);
        // The descent stops when one of the two topics spans the other horizontally, when they
        // overlap by at least half the starting width, or when the candidate lies wholly farther
        // out with no sub-topics leading back. For a start from 0 to 40, a candidate from 20 to 80
        // is accepted, and one from 25 to 80 sends the search deeper.
        if ((bounds.GetMinX() <= own.GetMinX() && own.GetMaxX() <= bounds.GetMaxX()) ||
            (own.GetMinX() <= bounds.GetMinX() && bounds.GetMaxX() <= own.GetMaxX()) || overlap >= own.width / 2.0f ||
            (mainSide == 1 && bounds.GetMinX() > own.GetMaxX() && left.IsEmpty()) ||
            (mainSide == 0 && own.GetMinX() > bounds.GetMaxX() && right.IsEmpty()))
            return next;
        CktTopic* deeper;
        if (next->GetTopicGrowth() == 2) {
            // Goes on towards the starting topic: to the left sub-topics if the candidate's middle
            // lies to the right of it, otherwise to the right ones. If that side is empty, the
            // other one is taken.
            if (bounds.GetMidX() > own.GetMidX())
                deeper = !left.IsEmpty() ? left.GetHead() : CktMapViewLayoutManagerSupport::Head(right);
            else
                deeper = !right.IsEmpty() ? right.GetHead() : CktMapViewLayoutManagerSupport::Head(left);
        } else {
            deeper = first;
        }
        if (deeper == nullptr)
            return next;
        next = deeper;
    }
}

CktTopic* CktMapViewLayoutManager::GetAcrossNeighbour(CktDataModelObject* object, bool structureOnly, Direction direction)
{
    auto* topic = dynamic_cast<CktTopic*>(object);
    if (topic == nullptr)
        return nullptr;
    // Beside a vertically growing parent the band search comes first, except for a topic whose
    // own horizontal sub-topics lie that way.
    const uint32_t awayGrowth = direction == Direction::Right ? 0 : 1;
    CktTopic* parent = topic->GetParentTopic();
    if (!structureOnly && parent != nullptr && parent->IsTopicVertical() &&
        !(topic->IsTopicHorizontal() && topic->GetTopicGrowth() != awayGrowth && !topic->IsTopicGrowthTree())) {
        if (CktTopic* found = FindNearestTopic(topic, direction, false))
            return found;
    }
    // A horizontally growing topic follows the plain step, any other the structural search. If
    // either ends without a result, the band search has the last word, unless the structure alone
    // is to decide.
    CktTopic* result = !structureOnly && topic->IsTopicHorizontal() ? Step(topic, direction)
                                                                     : GetStructuralAcrossNeighbour(topic, structureOnly, direction);
    if (result == nullptr && !structureOnly)
        result = FindNearestTopic(topic, direction, false);
    return result;
}

CktTopic* CktMapViewLayoutManager::GetAlongNeighbour(CktDataModelObject* object, bool structureOnly, Direction direction)
{
    auto* topic = dynamic_cast<CktTopic*>(object);
    if (topic == nullptr)
        return nullptr;
    CktTopic* result;
    // The same division with the axes exchanged: here it is the vertically growing topic that
    // takes the plain step.
    if (!structureOnly && topic->IsTopicVertical())
        result = Step(topic, direction);
    else if (direction == Direction::TowardsMinY)
        result = GetStructuralNeighbourTowardsMinY(topic, structureOnly);
    else
        result = GetStructuralNeighbourTowardsMaxY(topic, structureOnly);
    if (result == nullptr && !structureOnly)
        result = FindNearestTopic(topic, direction, false);
    return result;
}

CktTopic* CktMapViewLayoutManager::GetRightNeighbour(CktDataModelObject* object, bool structureOnly)
{
    return GetAcrossNeighbour(object, structureOnly, Direction::Right);
}

CktTopic* CktMapViewLayoutManager::GetLeftNeighbour(CktDataModelObject* object, bool structureOnly)
{
    return GetAcrossNeighbour(object, structureOnly, Direction::Left);
}

CktTopic* CktMapViewLayoutManager::GetNeighbourTowardsMinY(CktDataModelObject* object, bool structureOnly)
{
    return GetAlongNeighbour(object, structureOnly, Direction::TowardsMinY);
}

CktTopic* CktMapViewLayoutManager::GetNeighbourTowardsMaxY(CktDataModelObject* object, bool structureOnly)
{
    return GetAlongNeighbour(object, structureOnly, Direction::TowardsMaxY);
}

namespace CktMapViewLayoutManagerSupport {

// One place tried by the free-place search: the rectangle and the ways it may still move
// (1 right, 2 left, 4 up, 8 down).
struct SktCandidateRectStruct {
    CktFloatRect rect;
    uint32_t directions;
};

float DistanceFrom(const CktFloatRect& rect, const CktFloatPoint& centre)
{
    const float dx = rect.GetMidX() - centre.x;
    const float dy = rect.GetMidY() - centre.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Before the first candidate strictly farther from the centre; equal distances keep their order.
void InsertCandidate(std::list<SktCandidateRectStruct>& candidates, const CktFloatPoint& centre, const SktCandidateRectStruct& candidate)
{
    const float distance = DistanceFrom(candidate.rect, centre);
    auto at = candidates.begin();
    while (at != candidates.end() && !(DistanceFrom(at->rect, centre) > distance))
        ++at;
    candidates.insert(at, candidate);
}

// How far a placed callout subtree still reaches into its parent's sub-topic stacks, kept
// 2.0 apart: the moves that take it out along x (towards larger x when it goes right) and
// along y; both 0 when it is clear.
void GetCalloutIntrusion(const CktFloatRect& callout, const CktFloatRect& stacks, bool right, bool down, float& dx, float& dy)
{
    // Example for a callout going right that covers 80 to 130 while the stacks end at 100: the
    // kept area ends at 102, so dx is 22. Both values are computed when the two overlap, and the
    // caller takes the shorter way.
    dx = dy = 0.0f;
    CktFloatRect kept = stacks;
    kept.Inflate(2.0f, 2.0f);
    CktFloatRect overlap;
    if (stacks.IsEmpty() || !CktFloatRect::Intersect(overlap, callout, kept) || overlap.width <= 0.0f || overlap.height <= 0.0f)
        return;
    dx = right ? kept.GetMaxX() - callout.GetMinX() : callout.GetMaxX() - kept.GetMinX();
    dy = down ? kept.GetMaxY() - callout.GetMinY() : callout.GetMaxY() - kept.GetMinY();
}

}  // namespace CktMapViewLayoutManagerSupport

bool CktMapViewLayoutManager::HasShownSubTopics(CktTopic* topic)
{
    if (m_pController->IsTopicCollapsedInView(topic))
        return false;
    CktTopicCollection* children = topic->GetSubTopics();
    for (POSITION position = children->GetHeadPosition(); position != nullptr;) {
        if (m_pController->IsTopicVisible(children->GetNext(position), false))
            return true;
    }
    return false;
}

CktFloatRect CktMapViewLayoutManager::MeasureCalloutsHorizontal(CktTopicCollection& topics)
{
    return MeasureCallouts(topics, true);
}

CktFloatRect CktMapViewLayoutManager::MeasureCalloutsVertical(CktTopicCollection& topics)
{
    return MeasureCallouts(topics, false);
}

// Measures the topics of a list and settles their offsets, answering the room they take in the
// frame of the parent's lower right corner. All are measured before the first is placed. Summary
// topics start from the offset in their record and callouts from the stored property. Topics
// hanging from a relationship or from the central topic add nothing to the answer.
CktFloatRect CktMapViewLayoutManager::MeasureCallouts(CktTopicCollection& topics, bool horizontal)
{
    CktFloatRect result;
    for (POSITION position = topics.GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = topics.GetNext(position);
        if (m_pController->IsTopicVisible(topic, true))
            Measure(topic);
    }
    for (POSITION position = topics.GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = topics.GetNext(position);
        if (!m_pController->IsTopicVisible(topic, true))
            continue;
        CktTopicMapViewCache* record = GetRecord(topic);
        CktFloatPoint offset{topic->GetOffsetProperty()->GetCX(), topic->GetOffsetProperty()->GetCY()};
        CktDataModelObject* parent = topic->GetParentDataModelObject();
        // Relationship callouts and the central topic's floating topics keep their offsets.
        if (auto* boundary = dynamic_cast<CktBoundary*>(parent)) {
            offset = record->m_offsetFromParent;
            PlaceSummaryTopic(boundary, result, offset);
        } else if (auto* parentTopic = dynamic_cast<CktTopic*>(parent);
                   parentTopic != nullptr && !CktMapViewLayoutManagerSupport::IsCentral(parentTopic)) {
            if (horizontal)
                PlaceCalloutHorizontal(topic, parentTopic, offset, result);
            else
                PlaceCalloutVertical(topic, parentTopic, offset, result);
        }
        record->m_offsetPlaced = 1;
        record->m_offsetFromParent = offset;
    }
    return result;
}

CktMapViewLayoutManager::SktCalloutSizes CktMapViewLayoutManager::GetCalloutSizes(CktTopic* callout, CktTopic* parent)
{
    SktCalloutSizes sizes{};
    const CktTopicMapViewCache* own = GetRecord(parent);
    const CktTopicMapViewCache* record = GetRecord(callout);
    sizes.pw = own->m_measuredSize.width;
    sizes.ph = own->m_measuredSize.height;
    sizes.cw = record->m_measuredSize.width;
    sizes.ch = record->m_measuredSize.height;
    sizes.subtree = record->m_subtreeRect;
    GetVerticalReach(callout, sizes.below, sizes.above);
    GetHorizontalReach(callout, sizes.left, sizes.right);
    return sizes;
}

// Moves a callout of a horizontally growing parent off the parent and its sub-topics, starting
// from the stored offset, which runs between the middles of the two. The callout keeps its
// direction: each move takes it farther out on the side where it already is. The corrected offset
// goes back to the caller, and the callout's subtree is united with the result.
void CktMapViewLayoutManager::PlaceCalloutHorizontal(CktTopic* callout, CktTopic* parent, CktFloatPoint& offset, CktFloatRect& result)
{
    const CktTopicMapViewCache* own = GetRecord(parent);
    auto [pw, ph, cw, ch, below, above, left, right, cs] = GetCalloutSizes(callout, parent);
    CktFloatRect pr = own->m_subTopicsRect;
    if (pr.IsEmpty())
        pr = CktFloatRect(pr.x, -ph, pr.width, ph);
    float& ox = offset.x;
    float& oy = offset.y;
    ox += (own->m_secondSideExtension.width - own->m_firstSideExtension.width) / 2.0f;
    const float parentX = parent->GetOffsetProperty()->GetCX();
    const uint32_t parentSide = parent->GetTopicSide();
    // The side is taken from the sign of the parent's stored x. An exact 0 says nothing about it,
    // so the topic's side is asked instead when it is left or right.
    bool onRight = parentX >= 0.0f;
    if (parentX == 0.0f && (parentSide == 0 || parentSide == 1))
        onRight = parentSide == 1;
    const bool subTopics = HasShownSubTopics(parent);
    auto moveAcross = [&](float d) { ox += onRight ? d : -d; };
    auto moveAlong = [&](float d) { oy += oy >= 0.0f ? d : -d; };

    // xo and yo are the distances still missing for a gap of 2.0; zero or less means clear on that
    // axis. On the right with pw 60, cw 40 and ox 30, and nothing reaching left, xo is 2 + 30 + 20
    // - 30 = 22. With both heights 20 and oy 10, yo is 12, so a parent without sub-topics sends
    // the callout 12 farther down.
    const float xo = onRight ? std::fabs(left) + 2.0f + pw / 2.0f + cw / 2.0f - ox : std::fabs(right) + 2.0f + pw / 2.0f + cw / 2.0f + ox;
    // How far the stacks extend past the parent on the callout's side: with the stacks starting at
    // -50 and ph 20, they reach 30 above it.
    const float ext = !subTopics ? 0.0f : (oy < 0.0f ? -pr.GetMinY() - ph : pr.GetMaxY());
    const float yo = oy >= 0.0f ? ph / 2.0f + 2.0f + ext + std::fabs(above) + ch / 2.0f - oy
                                : ph / 2.0f + 2.0f + ext + std::fabs(below) + ch / 2.0f + oy;
    if (!subTopics) {
        // Out along the axis that needs the shorter move, vertically on a tie.
        if (xo > 0.0f && yo > 0.0f) {
            if (yo > xo)
                moveAcross(xo);
            else
                moveAlong(yo);
        }
    } else if (yo > 0.0f) {
        if (xo <= 0.0f) {
            moveAlong(yo);
        } else {
            // ys is the move that clears the parent alone, without the stacks. It is enough when
            // the estimates x2 and y2 show the callout staying clear of the sub-topics; otherwise
            // the callout moves by the full yo, past the whole stack.
            const float ys = yo - ext;
            const float reach = std::fabs(cs.GetMaxX()) + std::fabs(cs.GetMinX()) / 2.0f + 2.0f - pw / 2.0f;
            const float x2 = onRight ? reach + std::max(std::fabs(left) + cw / 2.0f - pw / 2.0f, ox)
                                     : reach - std::min(ox, pw / 2.0f - std::fabs(right) - cw / 2.0f);
            const float y2 = oy >= 0.0f ? std::fabs(pr.GetMaxY()) + 2.0f + std::fabs(cs.GetMinY()) - oy
                                        : std::fabs(pr.GetMinY()) + 2.0f + std::fabs(cs.GetMaxY()) + oy;
            if (y2 > 0.0f && (parent->IsTopicGrowthTree() || x2 > 0.0f))
                moveAlong(yo);
            else if (ys > 0.0f)
                moveAlong(ys);
        }
    }
    // Never across the parent's far edge.
    if (onRight)
        ox = std::max(ox, std::fabs(left) + cw / 2.0f - pw / 2.0f);
    else
        ox = std::min(ox, pw / 2.0f - std::fabs(right) - cw / 2.0f);
    // Still among the parent's sub-topics: out along the axis that needs the shorter move.
    if (subTopics) {
        // cs is relative to the callout's own corner. The shift brings it into the parent's frame,
        // where the parent's middle lies at -pw / 2 and -ph / 2, so that it can be compared with
        // the stacks.
        CktFloatRect placed = cs;
        placed.Offset(-pw / 2.0f + cw / 2.0f + ox - (onRight ? 0.0f : cs.GetMaxX()), -ph / 2.0f + ch / 2.0f + oy);
        float dx = 0.0f;
        float dy = 0.0f;
        CktMapViewLayoutManagerSupport::GetCalloutIntrusion(placed, own->m_subTopicsRect, onRight, oy >= 0.0f, dx, dy);
        if (dx > 0.0f && dx < dy)
            moveAcross(dx);
        else if (dy > 0.0f)
            moveAlong(dy);
    }
    if (onRight)
        cs.Offset(-pw / 2.0f + cw / 2.0f + ox, -ph / 2.0f + ch / 2.0f + oy);
    else
        cs.Offset(-pw / 2.0f + cw / 2.0f - cs.GetMaxX() + ox, -ph / 2.0f + ch / 2.0f + oy);
    result.Union(cs);
}

// The counterpart for a parent that grows up or down. The stacks now lie above or below the
// parent, so with sub-topics shown the callout gives way sideways first. The corrected offset and
// the united rectangle go back as in the horizontal case.
void CktMapViewLayoutManager::PlaceCalloutVertical(CktTopic* callout, CktTopic* parent, CktFloatPoint& offset, CktFloatRect& result)
{
    const CktTopicMapViewCache* own = GetRecord(parent);
    auto [pw, ph, cw, ch, below, aboveReach, left, right, cs] = GetCalloutSizes(callout, parent);
    const float e1 = own->m_firstSideExtension.width;
    const float e2 = own->m_secondSideExtension.width;
    const float x0 = -pw / 2.0f;
    CktFloatRect pr = own->m_subTopicsRect;
    if (pr.IsEmpty())
        pr = CktFloatRect(-pw, pr.y, pw, pr.height);
    float& ox = offset.x;
    float& oy = offset.y;
    ox = ox - e1 / 2.0f + e2 / 2.0f;
    // From here on oy contains one height of the callout. The limits for a callout going down
    // include the same extra ch, so a change to one has to be made in the other.
    oy += ch;

    const float parentY = parent->GetOffsetProperty()->GetCY();
    const uint32_t parentSide = parent->GetTopicSide();
    bool above = parentY < 0.0f;
    if (parentY == 0.0f && (parentSide == 2 || parentSide == 3))
        above = parentSide == 2;
    const bool labelParent = (parent->GetTopicKind() & TopicKindLabel) != 0;
    CktSubTopicsShapeProperty* parentShape = parent->GetSubTopicsShapeProperty();
    // For a floating label the growth direction of its sub-topics decides whether its callouts go
    // up or down: 1 and 3 mean down, 2 means up, and any other value leaves the choice made from
    // the position.
    if (labelParent && parentShape->GetSubTopicsGrowth() == kSubTopicsGrowthVertical) {
        const int32_t direction = static_cast<int32_t>(parentShape->GetSubTopicsVerticalGrowthDirection());
        if (direction == 1 || direction == 3)
            above = false;
        else if (direction == 2)
            above = true;
    }
    const bool subTopics = HasShownSubTopics(parent) || ((parent->GetTopicKind() & TopicKindsCallout) != 0 && parent->IsOrgChartTopic());
    float ref = 0.0f;
    if (subTopics) {
        if (CktMapViewTopicManager::GetSubTopicsAlignment(parent) == kSubTopicsAlignmentBottom) {
            float reachLeft = 0.0f;
            float reachRight = 0.0f;
            GetHorizontalSubTopicReach(parent, reachLeft, reachRight);
            ref = -pw / 2.0f + reachRight + CktMapViewMetrics::GetCollapseSignDistance() - pw;
        } else {
            // How far the stacks stick out past the parent on each side: stacks 100 wide under a
            // parent 60 wide give 20, and narrower stacks give 0.
            ref = pw > pr.width ? 0.0f : pr.width / 2.0f - pw / 2.0f;
        }
    }
    const float hc = cw / 2.0f;
    CktSubTopicsShapeProperty* shape = callout->GetSubTopicsShapeProperty();
    if (shape->GetSubTopicsGrowth() == kSubTopicsGrowthHorizontal &&
        CktMapViewTopicManager::GetSubTopicsAlignment(callout) == kSubTopicsAlignmentBottom) {
        if (ox >= 0.0f)
            left -= cw / 2.0f;
        else
            right += cw / 2.0f;
    }
    float ey = 0.0f;
    if (!labelParent && (callout->GetTopicKind() & TopicKindsCallout) != 0 && callout->IsOrgChartTopic() &&
        static_cast<int32_t>(shape->GetSubTopicsVerticalGrowthDirection()) == 1) {
        ey = ch;
        if (above)
            oy -= ch;
    }
    auto moveAcross = [&](float d) { ox += ox >= 0.0f ? d : -d; };
    auto moveAlong = [&](float d) { oy += above ? -d : d; };

    const float xo = ox >= 0.0f ? std::fabs(left) + 2.0f + pw / 2.0f + ref + hc - ox
                                : std::fabs(right) + 2.0f + pw / 2.0f + ref + hc + ox + e1 / 2.0f - e2 / 2.0f;
    const float yo = !above ? ph / 2.0f + 2.0f + std::fabs(aboveReach) + ch / 2.0f + ch - oy
                            : ph / 2.0f + 2.0f + std::fabs(below) + ch / 2.0f + ey + oy;
    if (!subTopics) {
        if (xo > 0.0f && yo > 0.0f) {
            if (yo > xo)
                moveAcross(xo);
            else
                moveAlong(yo);
        }
    } else if (xo > 0.0f && yo <= 0.0f) {
        moveAcross(xo);
    } else if (xo > 0.0f && yo > 0.0f) {
        // As in the horizontal case, xs is the shorter move that clears the parent without regard
        // to the stacks. It is taken when y2 or x2 shows that the callout would not meet the
        // sub-topics.
        const float xs = ox >= 0.0f ? std::fabs(left) + 2.0f + pw / 2.0f + hc - ox : std::fabs(right) + 2.0f + pw / 2.0f + hc + ox;
        float y2;
        if (above) {
            const float m = std::min(oy, std::fabs(below) - ch / 2.0f - ph / 2.0f);
            y2 = std::fabs(cs.GetMaxY()) / 2.0f + std::fabs(cs.GetMinY()) + 2.0f - ph / 2.0f + (oy >= 0.0f ? m : -m);
        } else {
            const float m = std::max(oy, std::fabs(aboveReach) + ch + ch / 2.0f - ph / 2.0f);
            y2 = pr.GetMinY() + 2.0f + cs.GetMaxY() + m;
        }
        const float x2 = std::fabs(cs.GetMinX()) / 2.0f + std::fabs(right) + 2.0f + x0 + (ox >= 0.0f ? ox : -ox);
        if (y2 > 0.0f && x2 > 0.0f)
            moveAcross(xo);
        else if (xs > 0.0f)
            moveAcross(xs);
    }
    // Never across the parent's far edge.
    if (above)
        oy = std::min(oy, -(std::fabs(below) - ch / 2.0f - ph / 2.0f + ey));
    else
        oy = std::max(oy, std::fabs(aboveReach) + ch + ch / 2.0f - ph / 2.0f);
    // Still among the parent's sub-topics: out along the axis that needs the shorter move. The
    // anchor puts the callout's centre at oy, or one height higher when it goes down or hangs
    // from a free-floating topic.
    if (subTopics && !own->m_subTopicsRect.IsEmpty()) {
        const bool raised = callout->GetTopicSide() == 3 || labelParent;
        CktFloatRect placed = cs;
        placed.Offset(x0 + hc + ox, -ph / 2.0f + ch / 2.0f + oy - (raised ? ch : 0.0f));
        float dx = 0.0f;
        float dy = 0.0f;
        CktMapViewLayoutManagerSupport::GetCalloutIntrusion(placed, own->m_subTopicsRect, ox >= 0.0f, !above, dx, dy);
        if (dx > 0.0f && dx < dy)
            moveAcross(dx);
        else if (dy > 0.0f)
            moveAlong(dy);
    }
    if (above)
        cs.Offset(x0 + hc + ox, -ph / 2.0f + ch / 2.0f + oy);
    else
        cs.Offset(x0 + hc + ox, -ph / 2.0f + ch / 2.0f - cs.GetMinY() + oy);
    result.Union(cs);
}

// Corrects the offset of a summary topic whose own sub-topics grow back towards the boundary, and
// adds its subtree to the rectangle. If nothing reaches along the axis concerned, offset and
// rectangle stay unchanged, and the room that MeasureBoundary adds at the attach points is enough.
void CktMapViewLayoutManager::PlaceSummaryTopic(CktBoundary* boundary, CktFloatRect& rect, CktFloatPoint& offset)
{
    CktTopic* summary = boundary->GetSummaryTopic();
    CktTopic* containing = boundary->GetContainingTopic();
    if (summary == nullptr || containing == nullptr)
        return;
    const CktTopicMapViewCache* record = GetRecord(summary);
    const float w = record->m_measuredSize.width;
    const float h = record->m_measuredSize.height;
    CktFloatRect ss = record->m_subtreeRect;
    std::vector<CktFloatPoint> outline;
    // Just the width and height of the outline are used below. Its position would be of no use
    // while measuring, as the topics it surrounds have no final places yet.
    const CktFloatRect br = m_pController->GetBoundaryManager()->BuildBoundaryOutline(boundary, outline);
    const uint32_t side = containing->GetSummaryTopicSide();
    if (side == 2 || side == 3) {
        float below = 0.0f;
        float above = 0.0f;
        GetVerticalReach(summary, below, above);
        if (below == 0.0f && above == 0.0f)
            return;
        if (side == 2) {
            offset.y = std::min(offset.y, -(std::fabs(below) + h / 2.0f - br.height / 2.0f));
            ss.Offset(offset.x, offset.y + h / 2.0f - br.height / 2.0f);
        } else {
            offset.y = std::max(offset.y, std::fabs(above) + h + h / 2.0f - br.height / 2.0f);
            ss.Offset(offset.x, offset.y + h / 2.0f - br.height / 2.0f - ss.GetMinY());
        }
    } else if ((side == 0 || side == 1) && summary->IsTopicVertical()) {
        float left = 0.0f;
        float right = 0.0f;
        GetHorizontalReach(summary, left, right);
        if (left == 0.0f && right == 0.0f)
            return;
        if (side == 1) {
            offset.x = std::fabs(left) + 2.0f;
            ss.Offset(offset.x + w / 2.0f - br.width / 2.0f, offset.y);
        } else {
            offset.x = -(std::fabs(right) + 2.0f);
            ss.Offset(offset.x + w / 2.0f - br.width / 2.0f - ss.GetMaxX(), offset.y);
        }
    }
    rect.Union(ss);
}

// Searches whole subtrees, sub-topics and floating topics alike, so that an obstacle anywhere
// below a waiting topic is recognised as belonging to it.
bool CktMapViewLayoutManager::ContainsTopic(CktTopicCollection* topics, CktTopic* topic)
{
    for (POSITION position = topics->GetHeadPosition(); position != nullptr;) {
        CktTopic* member = topics->GetNext(position);
        if (member == topic || ContainsTopic(member->GetSubTopics(), topic) || ContainsTopic(member->GetFloatingTopics(), topic))
            return true;
    }
    return false;
}

// Moves a floating topic and arranges what hangs from it straight away, because MoveTopicBy shifts
// just the one record. Relationships are measured immediately: the rest of the map is in place,
// and a second meeting that would take them off the pending list may not come. The bounds can grow
// here but do not shrink.
void CktMapViewLayoutManager::MoveFloatingTopic(CktTopic* topic, float dx, float dy, CktFloatRect& bounds)
{
    MoveTopicBy(topic, dx, dy);
    CktFloatRect accumulator;
    ArrangeTopic(topic, accumulator, bounds, true, true);
}

// Looks for the free place nearest to the topic's own. The candidate closest to the start is
// tested first; if a topic is in the way, new candidates touching the edges of that obstacle join
// the list in order of distance. The first free candidate decides the move. If the search runs out
// of candidates, the topic stays where it is.
void CktMapViewLayoutManager::PlaceFloatingTopic(CktTopic* topic, CktTopicCollection& pending, CktFloatRect& bounds)
{
    using CktMapViewLayoutManagerSupport::SktCandidateRectStruct;
    const bool preview = m_pController->IsPreviewView();
    CktFloatRect start = GetRecord(topic)->m_outerRect;
    const float margin = preview ? 50.0f : 4.0f;
    start.Inflate(margin, margin);
    const CktFloatPoint centre{start.GetMidX(), start.GetMidY()};
    std::list<SktCandidateRectStruct> candidates;
    // A preview lets the topic move in one way only, upwards, while a normal view allows all four.
    candidates.push_back({start, preview ? 4u : 15u});
    // Every obstacle pushes the candidates beyond it, so the search ends; the bound only guards
    // against maps that are not laid out.
    for (int step = 0; step < 100000 && !candidates.empty(); ++step) {
        const SktCandidateRectStruct candidate = candidates.front();
        candidates.pop_front();
        // New candidates are put exactly against the edge of an obstacle. Shrinking the tested
        // area a little keeps the touching edges from counting as an overlap, which would block
        // each of them again.
        CktFloatRect inner = candidate.rect;
        inner.Inflate(-0.05f, -0.05f);
        CktDataModelObjectCollection found;
        CollectObjectsInRect(inner, &found);
        CktTopic* obstacle = nullptr;
        for (POSITION position = found.GetHeadPosition(); position != nullptr && obstacle == nullptr;) {
            auto* other = dynamic_cast<CktTopic*>(found.GetNext(position));
            if (other == nullptr || ContainsTopic(&pending, other))
                continue;
            obstacle = other;
        }
        if (obstacle == nullptr) {
            // Both rectangles carry the same margin, so their difference is exactly the move the
            // topic itself has to make.
            const float dx = candidate.rect.x - start.x;
            const float dy = candidate.rect.y - start.y;
            if (dx != 0.0f || dy != 0.0f)
                MoveFloatingTopic(topic, dx, dy, bounds);
            return;
        }
        const CktFloatRect b = GetObjectBounds(obstacle);
        const CktFloatRect& k = candidate.rect;
        // A candidate that has gone up may not come down again, and likewise for the other ways,
        // so the search cannot swing back and forth between two obstacles. An obstacle starting at
        // y 100 and a candidate 30 high give a new y of 70.
        if ((candidate.directions & 4) != 0)
            CktMapViewLayoutManagerSupport::InsertCandidate(
                candidates, centre, {CktFloatRect(k.x, b.GetMinY() - k.height, k.width, k.height), candidate.directions & ~8u});
        if ((candidate.directions & 1) != 0)
            CktMapViewLayoutManagerSupport::InsertCandidate(candidates, centre,
                                                            {CktFloatRect(b.GetMaxX(), k.y, k.width, k.height), candidate.directions & ~2u});
        if ((candidate.directions & 8) != 0)
            CktMapViewLayoutManagerSupport::InsertCandidate(candidates, centre,
                                                            {CktFloatRect(k.x, b.GetMaxY(), k.width, k.height), candidate.directions & ~4u});
        if ((candidate.directions & 2) != 0)
            CktMapViewLayoutManagerSupport::InsertCandidate(
                candidates, centre, {CktFloatRect(b.GetMinX() - k.width, k.y, k.width, k.height), candidate.directions & ~1u});
    }
}

// Concerns labels without a priority: those with one have been given a free place already by
// PlaceFloatingTopic. In a map part nothing is moved.
void CktMapViewLayoutManager::PushFreeFloatingTopicsOffCentral(CktFloatRect& bounds)
{
    CktTopic* central = m_pController->GetCentralTopic();
    CktDocument* document = m_pController->GetDocument();
    if (central == nullptr || (document != nullptr && document->IsMapPartDocument()))
        return;
    CktTopicCollection* floating = central->GetFloatingTopics();
    for (POSITION position = floating->GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = floating->GetNext(position);
        if ((topic->GetTopicKind() & TopicKindLabel) != 0 &&
            topic->GetOffsetProperty()->GetOffsetPriority() == CktOffsetProperty::NoOffsetPriority)
            PushFreeFloatingTopicOffCentral(topic, bounds);
    }
}

// Moves one floating topic off the central topic, with 4.0 of air around it. The steps go from the
// topic's own rectangle to the half of the map its subtree belongs on, and then to the reach of
// what hangs from it. Each move arranges the subtree again, so the record shows the new place to
// the next step.
void CktMapViewLayoutManager::PushFreeFloatingTopicOffCentral(CktTopic* topic, CktFloatRect& bounds)
{
    CktTopic* central = m_pController->GetCentralTopic();
    CktFloatRect c = GetRecord(central)->m_topicRect;
    c.Inflate(4.0f, 4.0f);
    const float cx = c.GetMidX();
    const CktTopicMapViewCache* record = GetRecord(topic);
    if (!c.Intersects(record->m_outerRect))
        return;
    const uint32_t side = topic->GetTopicSide();
    if (c.Intersects(record->m_topicRect)) {
        const CktFloatRect& fr = record->m_topicRect;
        if (topic->IsTopicHorizontal())
            MoveFloatingTopic(topic, side == 1 ? c.GetMaxX() - fr.GetMinX() : c.GetMinX() - fr.GetMaxX(), 0.0f, bounds);
        else
            MoveFloatingTopic(topic, 0.0f, side == 2 ? c.GetMinY() - fr.GetMaxY() : c.GetMaxY() - fr.GetMinY(), bounds);
    }
    if (record->m_anchorPoint.x >= 0.0f) {
        if (cx >= record->m_outerRect.GetMinX())
            MoveFloatingTopic(topic, cx - record->m_outerRect.GetMinX(), 0.0f, bounds);
    } else if (record->m_outerRect.GetMaxX() >= cx) {
        MoveFloatingTopic(topic, cx - record->m_outerRect.GetMaxX(), 0.0f, bounds);
    }
    float below = 0.0f;
    float above = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
    GetVerticalReach(topic, below, above);
    GetHorizontalReach(topic, left, right);
    // Read after the moves above, so that the last step starts from the current place and not from
    // the original one.
    const CktFloatPoint anchor = record->m_anchorPoint;
    const CktFloatRect& fr = record->m_topicRect;
    switch (side) {
    case 1: {
        // v is the leftmost point that the topic's sub-topics and callouts reach. With the anchor
        // at 80 and a reach of 30, v is 50, and if the widened central rectangle ends at 64, the
        // topic moves 14 to the right.
        const float v = anchor.x - std::fabs(left);
        if (c.GetMaxX() > v)
            MoveFloatingTopic(topic, c.GetMaxX() - v, 0.0f, bounds);
        break;
    }
    case 0: {
        // Under a vertically growing central topic the anchor is the topic's left edge, so the
        // width is added to get to the right edge from which the reach counts.
        const float v = std::fabs(right) + anchor.x + (central->IsTopicVertical() ? fr.width : 0.0f);
        if (v > c.GetMinX())
            MoveFloatingTopic(topic, c.GetMinX() - v, 0.0f, bounds);
        break;
    }
    case 2: {
        const float v = anchor.y + std::fabs(below);
        if (v > c.GetMinY())
            MoveFloatingTopic(topic, 0.0f, c.GetMinY() - v, bounds);
        break;
    }
    case 3: {
        // The anchor is the bottom edge, so the topic's height is taken off as well to arrive at
        // the highest point of its subtree.
        const float v = anchor.y - std::fabs(above) - fr.height;
        if (c.GetMaxY() > v)
            MoveFloatingTopic(topic, 0.0f, c.GetMaxY() - v, bounds);
        break;
    }
    default:
        break;
    }
}
