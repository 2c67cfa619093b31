/*
 * Runs the hint pass of a map view and works out the geometry that drawing needs, while measuring
 * text and painting are left to virtual methods. Draw walks the manager's hint list, sends each
 * hint to one of two drawing methods by its kind, and finishes with the highlight.
 * ComputeLabelGeometry is a pure calculation from anchor, text size and zoom. GetHighlightItem
 * instead reads the manager's current hint and the topic's cached layout, so both must describe
 * the same topic when it is called.
 */
#include "CktMapViewVisualHintsRenderer.h"

#include "CktAppDataModelUtilities.h"
#include "CktAttachmentGroupProperty.h"
#include "CktBookmarkProperty.h"
#include "CktCollapsedProperty.h"
#include "CktCommentsProperty.h"
#include "CktHyperlinkProperty.h"
#include "CktIconsProperty.h"
#include "CktMapViewRendererHost.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewMetrics.h"
#include "CktMapViewStructureManager.h"
#include "CktMapViewTopicManager.h"
#include "CktMapViewTopicSizeEditor.h"
#include "CktMapViewVisualHintsManager.h"
#include "CktMapViewZoom.h"
#include "CktNotesGroupProperty.h"
#include "CktTaskProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewGroupProperty.h"
#include "CktViewConstants.h"
#include "CktVisualHint.h"

#include <algorithm>

IMPLEMENT_RUNTIME_CLASS(CktMapViewVisualHintsRenderer, CObject)

namespace CktVisualHintsRendererDetail {

// A sub-item number of no property: the topic-tag indicator.
constexpr int32_t kTopicTagSubItem = 17;
// Space between neighbouring icons in a row, in the same unit as the icon size; GetHighlightItem
// uses it to step from one icon to the next.
constexpr float kIconGap = 0.2f;

// Moves each edge outwards by dx or dy, so the centre stays put and the size grows by twice the
// amount.
CktFloatRect Grown(const CktFloatRect& r, float dx, float dy)
{
    return CktFloatRect(r.x - dx, r.y - dy, r.width + 2 * dx, r.height + 2 * dy);
}

// Smallest rectangle covering both, including any gap between them. An empty rectangle is not
// ignored: its position still stretches the result.
CktFloatRect Union(const CktFloatRect& a, const CktFloatRect& b)
{
    const float x0 = std::min(a.GetMinX(), b.GetMinX()), y0 = std::min(a.GetMinY(), b.GetMinY());
    const float x1 = std::max(a.GetMaxX(), b.GetMaxX()), y1 = std::max(a.GetMaxY(), b.GetMaxY());
    return CktFloatRect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace CktVisualHintsRendererDetail

CktMapViewVisualHintsRenderer::CktMapViewVisualHintsRenderer(CktMapViewRendererHost* controller) : m_pController(controller) {}

CktMapViewVisualHintsRenderer::~CktMapViewVisualHintsRenderer() = default;

void CktMapViewVisualHintsRenderer::Draw(CktGraphicsContext* context)
{
    CktMapViewVisualHintsManager* manager = m_pController->GetInteractionManagers()->GetVisualHintsManager();
    // The count is read again on each pass, so the loop stays within the list even if drawing a
    // hint changes its length.
    for (size_t i = 0; i < manager->GetHintCount(); ++i)
        DrawHint(context, manager->GetHint(i));
    DrawHighlight(context);
}

void CktMapViewVisualHintsRenderer::DrawHint(CktGraphicsContext* context, CktVisualHint* hint)
{
    if (hint->m_kind == CktVisualHint::kKindOther)
        DrawOtherHint(context, hint);
    else
        DrawLabelHint(context, hint);
}

// Works in points relative to the anchor's top left corner, with y growing downwards, then scales
// by K and adds the anchor's position. The text size and paddings are divided by the zoom so that
// zooming the view cancels out; the zoom must therefore be above zero. The anchor itself is
// already in the target unit and is not scaled.
void CktMapViewVisualHintsRenderer::ComputeLabelGeometry(const CktFloatRect& a, const CktFloatSize& s, float z, CktFloatRect& bounds,
                                                         CktFloatRect& anchorFrame, CktFloatRect& labelBox, CktFloatPoint& textOrigin)
{
    using CktVisualHintsRendererDetail::Grown;
    const float K = CktViewConstants::PointsToMillimeters;
    const float w = s.width / z, h = s.height / z, r = 3.0f / z;
    // In screen points over the zoom: the box's left edge 2/z + r right of the anchor's, its
    // bottom edge on the anchor's top edge.
    CktFloatRect box = Grown(CktFloatRect(0, 0, w, h), 1.5f * r, 1.0f / z + 0.5f * r);
    // Shifts that place the grown box. For a 40 by 12 text at zoom 1, r is 3 and the box is (-4.5,
    // -2.5, 49, 17), so dx is 9.5 and dy is -14.5. The box moves to x 5, y -17, and its bottom
    // edge lands on 0, the anchor's top.
    const float dx = 2.0f / z + r - box.x, dy = -box.y - box.height;
    box.x += dx;
    box.y += dy;
    // The text origin takes the same shift as the box plus one screen point right and up; in the
    // example above it is (10.5, -15.5).
    const CktFloatPoint origin{dx + 1.0f / z, dy - 1.0f / z};
    labelBox = CktFloatRect(box.x * K + a.x, box.y * K + a.y, box.width * K, box.height * K);
    textOrigin = CktFloatPoint{origin.x * K + a.x, origin.y * K + a.y};
    // Half of r, used twice: once to set the frame off from the anchor, and again so that the
    // bounds leave a margin around both label and frame.
    const float grow = 0.5f * K * r;
    anchorFrame = Grown(a, grow, grow);
    bounds = Grown(CktVisualHintsRendererDetail::Union(labelBox, anchorFrame), grow, grow);
}

bool CktMapViewVisualHintsRenderer::IsTopicBeingResized(CktTopic* topic)
{
    CktMapViewTopicSizeEditor* editor = m_pController->GetInteractionManagers()->GetTopicSizeEditor();
    // Both tests are needed: the editor must be active, and on this very topic.
    return editor->IsActive() && editor->GetTopic() == topic;
}

bool CktMapViewVisualHintsRenderer::IsTopicBeingEdited(CktTopic* topic)
{
    return m_pController->IsObjectBeingEdited(topic) || IsTopicBeingResized(topic);
}

// Tests the current hint's property against each known kind and returns on the first match.
// Whatever matches nothing, including an icon hint with a negative sub-item or a task hint with a
// sub-item other than 0 or 1, ends as the whole topic. The topic must have a cached layout record,
// since it is dereferenced straight away.
CktMapViewVisualHintsRenderer::SktHighlightItem CktMapViewVisualHintsRenderer::GetHighlightItem(CktTopic* topic)
{
    using namespace CktVisualHintsRendererDetail;
    CktMapViewVisualHintsManager* manager = m_pController->GetInteractionManagers()->GetVisualHintsManager();
    const CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
    const CktFloatRect inner = CktAppDataModelUtilities::GetTopicInnerRect(*record);
    const float bottom = inner.GetMaxY(), left = inner.GetMinX();
    const CktFloatMargin& m = record->m_shapeMargins;
    // The inner rectangle extended by the shape's margins on each side, used when the whole topic
    // is marked.
    const CktFloatRect widened(inner.x - m.left, inner.y - m.top, inner.width + m.left + m.right, inner.height + m.top + m.bottom);
    const CktFloatPoint anchor = m_pController->GetTopicManager()->GetIndicatorAnchor(topic);

    SktHighlightItem item;
    item.kind = SktHighlightItem::kRectangle;
    // Indicators are stored from their anchor, inline items from the left and bottom.
    const auto indicator = [&](const CktFloatPoint& p, const CktFloatSize& s) {
        // The stored y is the item's bottom edge, so the height is subtracted to get the top.
        item.rect = CktFloatRect(anchor.x + p.x, anchor.y + p.y - s.height, s.width, s.height);
        return item;
    };
    const CktFloatSize icon = CktMapViewMetrics::GetIconSize();
    // The offset moves along a row of equal icons. With icons 5 wide, sub-item 2 starts 2 * (5 +
    // 0.2) = 10.4 right of the first.
    const auto inlineIcon = [&](const CktFloatPoint& p, float offset) {
        item.rect = CktFloatRect(left + p.x + offset, bottom + p.y - icon.height, icon.width, icon.height);
        return item;
    };
    // A hint about a separate item object marks nothing on the topic, so this must come before the
    // property tests.
    if (manager->GetHintItemObject() != nullptr) {
        item.kind = SktHighlightItem::kNone;
        return item;
    }
    CktDataModelProperty* property = manager->GetHintProperty();
    const int32_t sub = manager->GetHintSubItem();
    if (dynamic_cast<CktHyperlinkProperty*>(property) != nullptr)
        return indicator(record->GetHyperlinkIndicatorPosition(), record->GetHyperlinkIndicatorSize());
    if (dynamic_cast<CktNotesGroupProperty*>(property) != nullptr)
        return indicator(record->GetNotesIndicatorPosition(), record->GetNotesIndicatorSize());
    if (dynamic_cast<CktAttachmentGroupProperty*>(property) != nullptr)
        return indicator(record->GetAttachmentIndicatorPosition(), record->GetAttachmentIndicatorSize());
    if (dynamic_cast<CktCommentsProperty*>(property) != nullptr)
        return indicator(record->GetCommentsIndicatorPosition(), record->GetCommentsIndicatorSize());
    if (dynamic_cast<CktBookmarkProperty*>(property) != nullptr)
        return indicator(record->GetBookmarkIndicatorPosition(), record->GetBookmarkIndicatorSize());
    if (dynamic_cast<CktIconsProperty*>(property) != nullptr && sub >= 0)
        return inlineIcon(record->m_iconsPosition, static_cast<float>(sub) * (icon.width + kIconGap));
    if (dynamic_cast<CktTaskProperty*>(property) != nullptr && sub == 0)
        return inlineIcon(record->GetPriorityIconPosition(), 0.0f);
    if (dynamic_cast<CktTaskProperty*>(property) != nullptr && sub == 1)
        return inlineIcon(record->GetPercentageIconPosition(), 0.0f);
    if (auto* collapsed = dynamic_cast<CktCollapsedProperty*>(property)) {
        // The data container's visibility is a collapsed property too; it is not the collapse sign.
        CktTopicViewGroupProperty* group = topic->GetTopicViewGroupProperty(m_pController->GetViewIndex(), false);
        // Without a view group there is no data container to confuse it with, so the property
        // counts as the collapse sign. The container's own property falls through to the whole
        // topic.
        if (group == nullptr || collapsed != group->GetDataContainerVisibilityProperty()) {
            item.kind = SktHighlightItem::kEllipse;
            item.rect = m_pController->GetStructureManager()->GetCollapseSignRect(topic);
            return item;
        }
    }
    if (property == nullptr && sub == kTopicTagSubItem)
        return indicator(record->GetTopicTagIndicatorPosition(), record->GetTopicTagIndicatorSize());
    item.kind = SktHighlightItem::kWholeTopic;
    item.rect = widened;
    return item;
}
