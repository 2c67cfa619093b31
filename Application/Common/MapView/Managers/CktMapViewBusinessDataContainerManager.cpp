/*
 * Works out what a topic's business data container looks like and how it responds: which buttons
 * it shows, how large it is, whether its content extends beyond the visible part and which button
 * a point hits. Content sizes are delegated to the attribute box and table managers according to
 * the kind of data. Results pass through the topic's view record: GetContainerSize stores the
 * container size there and UpdateScrollState the scroll flags, while HitTestButtons and
 * GetIndicatorRect read sizes that must already have been stored. GetButtonBarSize and
 * HitTestButtons each lay out the buttons, so their order, gaps and visibility rules have to
 * agree.
 */
#include "CktMapViewBusinessDataContainerManager.h"

#include "CktBusinessDataContainerDefinition.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktBusinessDataProperty.h"
#include "CktBusinessType.h"
#include "CktBusinessTypeRegistry.h"
#include "CktCollapsedProperty.h"
#include "CktHitTestResult.h"
#include "CktMapViewAttributeBoxBusinessDataManager.h"
#include "CktMapViewController.h"
#include "CktMapViewMetrics.h"
#include "CktMapViewTableManager.h"
#include "CktMapViewTopicManager.h"
#include "CktTableBusinessDataGroupProperty.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTableBusinessViewDataProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewGroupProperty.h"
#include "EktBusinessDataType.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewBusinessDataContainerManager, CObject)

namespace {

const CktBusinessDataProperty* ContainerBusinessData(CktTopic* topic)
{
    CktBusinessDataGroupProperty* group = topic != nullptr ? topic->FindBusinessDataGroupProperty() : nullptr;
    return group != nullptr ? group->FindBusinessDataProperty() : nullptr;
}

// The stored kind, without the registry: what the scroll state reads.
int32_t ContainerStoredKind(CktTopic* topic)
{
    const CktBusinessDataProperty* data = ContainerBusinessData(topic);
    // A missing group, a missing property and a null value all count as no data.
    return data != nullptr && !data->m_businessDataType.IsNull() ? int32_t(data->m_businessDataType.GetValue()) : kBusinessDataTypeNone;
}

bool ContainerContains(const CktFloatRect& rect, const CktFloatPoint& point)
{
    // The left and top edges belong to the rectangle, the right and bottom ones do not. With x =
    // 10 and width = 20, a point at 10 is inside and one at 30 is outside, so rectangles that
    // touch never both claim a point.
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

}  // namespace

// The table manager receives a pointer to this object before m_pTableManager is set, so its
// constructor can keep the pointer but cannot reach itself through it.
CktMapViewBusinessDataContainerManager::CktMapViewBusinessDataContainerManager(CktMapViewController* controller)
    : m_pController(controller), m_pAttributeBoxManager(std::make_unique<CktMapViewAttributeBoxBusinessDataManager>(controller)),
      m_pTableManager(std::make_unique<CktMapViewTableManager>(this))
{
}

// Defaulted here, where both manager types are complete, because unique_ptr needs the complete
// type to delete its object.
CktMapViewBusinessDataContainerManager::~CktMapViewBusinessDataContainerManager() = default;

bool CktMapViewBusinessDataContainerManager::HasBusinessData(CktTopic* topic)
{
    CktBusinessDataGroupProperty* group = topic != nullptr ? topic->FindBusinessDataGroupProperty() : nullptr;
    // A group that exists but is empty counts as having no business data.
    return group != nullptr && !group->IsEmpty();
}

CktBusinessType* CktMapViewBusinessDataContainerManager::GetTopicBusinessType(CktTopic* topic)
{
    // The leading :: selects the free function; without it this method would call itself without
    // end.
    return ::GetTopicBusinessType(topic);
}

bool CktMapViewBusinessDataContainerManager::ShowsRefreshButton(CktTopic* topic)
{
    CktBusinessType* type = GetTopicBusinessType(topic);
    // The type's option flag can hide the button even when its container definition is
    // refreshable.
    return type != nullptr && type->GetDataContainerDefinition()->IsRefreshable() &&
           (type->GetOptionFlags() & CktBusinessType::kHideRefreshButton) == 0;
}

bool CktMapViewBusinessDataContainerManager::ShowsPinButton(CktTopic* topic)
{
    CktBusinessType* type = GetTopicBusinessType(topic);
    return type != nullptr && type->GetDataContainerDefinition()->IsPinnable();
}

bool CktMapViewBusinessDataContainerManager::ShowsCollapseButton(CktTopic* topic)
{
    if (CktBusinessType* type = GetTopicBusinessType(topic))
        return type->GetDataContainerDefinition()->IsCollapsible();
    // Without a business type, a stored kind is enough for the collapse button, although such a
    // topic gets no refresh or pin button. When there is a type, its definition alone decides.
    return ContainerStoredKind(topic) != kBusinessDataTypeNone;
}

void CktMapViewBusinessDataContainerManager::GetButtonBarSize(CktTopic* topic, CktFloatSize& size)
{
    const CktFloatSize button = CktMapViewMetrics::GetBusinessDataContainerIconSize();
    const int count = int(ShowsRefreshButton(topic)) + int(ShowsPinButton(topic)) + int(ShowsCollapseButton(topic));
    // There is one gap fewer than there are buttons: three buttons of 16 with a gap of 2 take 3 *
    // 16 + 2 * 2 = 52. With no buttons the width is 0, but the height remains that of a button.
    size.width = count > 0 ? float(count) * button.width + float(count - 1) * kButtonGap : 0.0f;
    size.height = button.height;
}

void CktMapViewBusinessDataContainerManager::GetIndicatorSize(CktTopic* topic, CktFloatSize& size)
{
    if (!HasBusinessData(topic)) {
        size = CktFloatSize();
        return;
    }
    const CktFloatSize indicator = CktMapViewMetrics::GetBusinessDataIndicatorSize();
    size = CktFloatSize{indicator.width + 2 * kIndicatorMargin, indicator.height + 2 * kIndicatorMargin};
}

CktFloatRect CktMapViewBusinessDataContainerManager::GetIndicatorRect(CktTopic* topic)
{
    const CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
    const CktFloatPoint origin = m_pController->GetTopicManager()->GetTextOrigin(topic);
    const CktFloatRect& stored = record->GetBusinessDataIconRect();
    // The stored rectangle is relative to the text origin and its y marks the bottom edge, so the
    // height is subtracted to get the top. Origin (100, 50) with a stored (4, 20) and size 16 by
    // 12 gives (104, 58). The topic must already have a view record.
    return CktFloatRect(origin.x + stored.x, origin.y + stored.y - stored.height, stored.width, stored.height);
}

bool CktMapViewBusinessDataContainerManager::IsContainerCollapsed(CktTopic* topic)
{
    CktTopicViewGroupProperty* group = topic != nullptr ? topic->GetTopicViewGroupProperty(m_pController->GetViewIndex(), false) : nullptr;
    CktCollapsedProperty* visibility = group != nullptr ? group->GetDataContainerVisibilityProperty() : nullptr;
    // The state belongs to the controller's view, and anything missing or null on the way to it
    // means expanded.
    return visibility != nullptr && !visibility->m_collapsed.IsNull() && visibility->m_collapsed.GetValue();
}

void CktMapViewBusinessDataContainerManager::GetContainerSize(CktTopic* topic, CktFloatSize& size)
{
    if (!HasBusinessData(topic))
        return;
    // The size is both input and output. Kinds without a case of their own keep the incoming size,
    // and a topic without business data returns above with the size and its record untouched.
    CktFloatSize content = size;
    switch (GetTopicBusinessDataKind(topic)) {
    case kBusinessDataTypeNone:
        content = CktFloatSize();
        break;
    case kBusinessDataTypeCustom:
        content = CktFloatSize{kCustomContainerSide, kCustomContainerSide};
        break;
    case kBusinessDataTypeCustomProperties:
        GetAttributeBoxContainerSize(topic, content);
        break;
    case kBusinessDataTypeTable:
        GetTableContainerSize(topic, content);
        break;
    default:
        break;
    }
    // A collapsed container takes the content's width but keeps the height passed in. An incoming
    // 60 by 18 with content of 200 by 120 becomes 200 by 18 when collapsed and 200 by 120 when
    // expanded.
    if (IsContainerCollapsed(topic))
        size.width = content.width;
    else
        size = content;
    if (CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic))
        record->SetBusinessDataContainerSize(size);
}

void CktMapViewBusinessDataContainerManager::GetTableContainerSize(CktTopic* topic, CktFloatSize& size)
{
    size = CktMapViewTableManager::GetTableSize(topic);
}

void CktMapViewBusinessDataContainerManager::GetAttributeBoxContainerSize(CktTopic* topic, CktFloatSize& size)
{
    m_pAttributeBoxManager->GetVisibleSize(topic, size);
}

void CktMapViewBusinessDataContainerManager::GetTableFullSize(CktTopic* topic, CktFloatSize& size)
{
    if (!HasBusinessData(topic))
        return;
    const int32_t kind = GetTopicBusinessDataKind(topic);
    if (kind == kBusinessDataTypeNone)
        size = CktFloatSize();
    else if (kind == kBusinessDataTypeTable) {
        // Cleared first so that the extent starts from zero and not from the caller's value. Kinds
        // other than none and table leave the size as it came.
        size = CktFloatSize();
        CktMapViewTableManager::AddScrolledExtent(topic, size);
    }
}

void CktMapViewBusinessDataContainerManager::GetAttributeBoxFullSize(CktTopic* topic, CktFloatSize& size)
{
    if (!HasBusinessData(topic))
        return;
    const int32_t kind = GetTopicBusinessDataKind(topic);
    if (kind == kBusinessDataTypeNone)
        size = CktFloatSize();
    else if (kind == kBusinessDataTypeCustomProperties)
        CktMapViewAttributeBoxBusinessDataManager::GetFullSize(topic, size);
}

void CktMapViewBusinessDataContainerManager::UpdateScrollState(CktTopic* topic, const CktFloatSize& visible)
{
    CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
    if (record == nullptr)
        return;
    bool wider = false;
    bool taller = false;
    const int32_t kind = ContainerStoredKind(topic);
    if (kind == kBusinessDataTypeCustomProperties) {
        CktFloatSize full;
        GetAttributeBoxFullSize(topic, full);
        record->SetAttributeBoxNaturalSize(full);
        // The comparison is strict, so content exactly as wide as the visible part does not set
        // the flag.
        wider = full.width > visible.width;
        taller = full.height > visible.height;
    } else if (kind == kBusinessDataTypeTable) {
        CktTableBusinessDataProperty* table = CktMapViewTableManager::GetTopicTable(topic);
        const bool chart = table != nullptr && !table->m_isTableChartView.IsNull() && table->m_isTableChartView.GetValue();
        // A table shown as a chart gets neither flag, because rows and columns are counted just
        // for the grid.
        if (table != nullptr && !chart) {
            // The group cannot be null here: the stored kind is read through it, and a missing
            // group would have given no kind.
            const CktBusinessDataGroupProperty* data = topic->FindBusinessDataGroupProperty();
            const CktTableBusinessDataGroupProperty* group = data->FindTableBusinessDataGroupProperty();
            const CktTableBusinessViewDataProperty* view = group != nullptr ? group->FindTableBusinessViewDataProperty() : nullptr;
            const uint32_t firstRow = view != nullptr && !view->m_firstVisibleRow.IsNull() ? view->m_firstVisibleRow.GetValue() : 0;
            const uint32_t firstColumn = view != nullptr && !view->m_firstVisibleColumn.IsNull() ? view->m_firstVisibleColumn.GetValue() : 0;
            const auto* definition = CktMapViewTableManager::GetTopicTableDefinition(topic);
            // Scrolling away from the first column sets the flag even if all the remaining columns
            // fit, since some are then hidden on the left. Otherwise it depends on the count: 4
            // fitting out of 6 sets it. Rows follow the same rule.
            wider = firstColumn != 0 ||
                    CktMapViewTableManager::CountFittingColumns(topic, visible.width) < CktMapViewTableManager::GetColumnCount(table, definition, true);
            taller = firstRow != 0 || CktMapViewTableManager::CountFittingRows(visible) < CktMapViewTableManager::GetRowCount(table, definition, true);
        }
    }
    // Both flags are written on every pass that has a record, so values left from an earlier kind
    // or size are cleared.
    record->SetBusinessDataWider(wider ? 1 : 0);
    record->SetBusinessDataTaller(taller ? 1 : 0);
}

bool CktMapViewBusinessDataContainerManager::HitTestButtons(CktTopic* topic, const CktFloatPoint& point, const CktFloatPoint& corner,
                                                            CktHitTestResult& result)
{
    const CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
    if (record == nullptr || !HasBusinessData(topic))
        return false;
    const CktFloatSize button = CktMapViewMetrics::GetBusinessDataContainerIconSize();
    const CktFloatSize& bar = record->GetBusinessDataStripSize();
    // The corner is the bottom left of the button strip, so its top lies one button height above.
    // The strip size comes from the record, and a strip not yet measured there rejects the point
    // before the buttons are tried.
    if (!ContainerContains(CktFloatRect(corner.x, corner.y - button.height, bar.width, bar.height), point))
        return false;
    CktFloatRect rect(corner.x, corner.y - button.height, button.width, button.height);
    uint32_t index = 0;
    // Fills in the result and returns true, so a matching button can return straight away; on a
    // miss the result stays untouched.
    const auto hit = [&](uint32_t code) {
        result.m_pElement = topic->FindBusinessDataGroupProperty();
        result.m_partCode = code;
        return true;
    };
    if (ShowsRefreshButton(topic)) {
        if (ContainerContains(rect, point))
            return hit(kHitRefresh);
        rect.x += button.width + kButtonGap;
        // The index is the button's position among those shown and is combined into the part code.
        // With refresh hidden, pin gets 0 and collapse 1; with all three shown, collapse gets 2.
        index = 1;
    }
    if (ShowsPinButton(topic)) {
        if (ContainerContains(rect, point))
            return hit(kHitPin | index);
        rect.x += button.width + kButtonGap;
        index += 1;
    }
    if (ShowsCollapseButton(topic) && ContainerContains(rect, point))
        return hit(kHitCollapse | index);
    // A point in the gap between two buttons ends here: with buttons of 16, a gap of 2 and the
    // corner at x = 100, refresh ends before 116 and pin starts at 118, so 117 hits neither.
    return false;
}

bool CktMapViewBusinessDataContainerManager::ShowsTable(CktTopic* topic)
{
    // Both the kind and an actual table are required. The chart setting plays no part here, unlike
    // in UpdateScrollState.
    return HasBusinessData(topic) && GetTopicBusinessDataKind(topic) == kBusinessDataTypeTable &&
           CktMapViewTableManager::GetTopicTable(topic) != nullptr;
}
