/*
 * Lays out and draws a topic's attribute box from the outside in. Draw insets the container,
 * decides between rows and the empty message, and strokes the frame; DrawRows works out the form
 * and the first visible row; DrawBox paints the background and walks the groups recursively. One
 * row index is passed by reference through the whole walk, so rows above the first visible one are
 * counted but take no space. Each step also hands back the vertical position where the next row
 * goes. Single rows are finally split into a name cell and a value cell chosen by format.
 */
#include "CktMapViewAttributeBoxBusinessDataRenderer.h"

#include "CktAttribute.h"
#include "CktAttributeBoxBusinessDataProperty.h"
#include "CktAttributeBoxDataContainerDefinition.h"
#include "CktAttributeGroup.h"
#include "CktAttributeGroupDefinition.h"
#include "CktDocument.h"
#include "CktGraphicsContext.h"
#include "CktMapViewAttributeBoxBusinessDataManager.h"
#include "CktMapViewBusinessDataContainerManager.h"
#include "CktMapViewRendererHost.h"
#include "CktMapViewTopicManager.h"
#include "CktRGBAColor.h"
#include "CktTopic.h"
#include "CktTopicAttributeBoxCache.h"
#include "CktTopicMapViewCache.h"
#include "EktAttributeDataValueFormat.h"

#include <algorithm>
#include <cmath>

namespace {

using AttributeBoxManager = CktMapViewAttributeBoxBusinessDataManager;
using AttributeBoxDefinition = CktAttributeBoxDataContainerDefinition;

}  // namespace

CktMapViewAttributeBoxBusinessDataRenderer::CktMapViewAttributeBoxBusinessDataRenderer(CktMapViewRendererHost* owner, CktTopic* topic)
    : m_pOwner(owner), m_pTopic(topic)
{
}

CktMapViewAttributeBoxBusinessDataRenderer::~CktMapViewAttributeBoxBusinessDataRenderer() = default;

void CktMapViewAttributeBoxBusinessDataRenderer::Draw(CktGraphicsContext* context, CktTopic* topic, const CktFloatRect& container)
{
    // DrawRows takes no topic and reads this field instead, so it must be set before any drawing
    // starts.
    m_pTopic = topic;
    // A container of 100 by 50 at the origin gives a box at (0.2, 0.1) of 99.6 by 49.8.
    const CktFloatRect box(container.x + kBoxInsetX, container.y + kBoxInsetY, container.width - 2 * kBoxInsetX,
                           container.height - 2 * kBoxInsetY);
    // This count stands when there is no owner, no document or no cache; otherwise the cache's
    // value replaces it below.
    uint32_t rows = AttributeBoxManager::CountTopicRows(topic);
    if (m_pOwner != nullptr && m_pOwner->GetDocument() != nullptr) {
        CktMapViewAttributeBoxBusinessDataManager* manager = m_pOwner->GetTopicManager()->GetBusinessDataContainerManager()->GetAttributeBoxManager();
        if (CktTopicAttributeBoxCache* cache = manager->UpdateCache(topic))
            rows = cache->GetRendererValue();
    }
    // DrawBackground sets a clip on the rows path. The saved state lets RestoreState remove it, so
    // later drawing is not cut off at this box.
    context->SaveState();
    if (rows >= 1) {
        DrawRows(context, box);
    } else {
        // The message area is inset by the cell margin from the container itself, not from the
        // slightly smaller box.
        const float m = AttributeBoxManager::GetCellMargin();
        DrawEmptyMessage(context, CktFloatRect(container.x + m, container.y + m, container.width - 2 * m, container.height - 2 * m));
    }
    // Stroked after the contents so that the background and colour cells can't cover the frame.
    // The line is one device pixel wide.
    context->StrokeRect(CktRGBAColor(0.0f, 0.0f, 0.75f, 1.0f), context->GetDevicePixelLength(), box);
    context->RestoreState();
}

void CktMapViewAttributeBoxBusinessDataRenderer::DrawRows(CktGraphicsContext* context, const CktFloatRect& box)
{
    // Without attribute data the root group is null, and DrawBox is still called with it, so
    // background and separator are painted all the same.
    const CktAttributeBoxBusinessDataProperty* data = AttributeBoxManager::FindTopicAttributeBox(m_pTopic);
    CktAttributeGroup* root = data != nullptr ? data->FindAttributeGroup() : nullptr;
    // The box is drawn in the form it was laid out in.
    const bool shortForm = AttributeBoxManager::IsShortForm(data, AttributeBoxManager::GetLayoutDefinition(m_pTopic));
    uint32_t firstRow = 0;
    if (m_pOwner != nullptr)
        if (const CktTopicMapViewCache* record = m_pOwner->GetTopicViewCache(m_pTopic)) {
            // This height is used as the distance scrolled: it is turned into a number of whole
            // rows to skip. With 25 scrolled and rows 10 high, floor(2.5) gives a first row of 2,
            // so the list moves by full rows only.
            const float scrolled = record->GetAttributeBoxContentSize().height;
            // A row height of zero must not reach the division, and the cap of 1.0e9 keeps the
            // quotient inside the range of uint32_t before the cast.
            const float row = AttributeBoxManager::GetAttributeRowHeight();
            if (scrolled > 0.0f && row > 0.0f)
                firstRow = uint32_t(std::min(std::floor(scrolled / row), 1.0e9f));
        }
    // The root group is passed without a definition; definitions come in with the sub-groups found
    // during the walk.
    DrawBox(context, nullptr, root, box, AttributeBoxManager::GetNameColumnWidth(m_pTopic), firstRow, shortForm);
}

void CktMapViewAttributeBoxBusinessDataRenderer::DrawBox(CktGraphicsContext* context, const CktAttributeGroupDefinition* definition,
                                                         CktAttributeGroup* group, const CktFloatRect& rect, float nameColumnWidth,
                                                         uint32_t firstRow, bool shortForm)
{
    // Must come first: it would paint over anything drawn earlier, and its clip cuts off a last
    // row that reaches past the bottom of the box.
    DrawBackground(context, rect);
    const float boundary = rect.x + nameColumnWidth;
    // Counts rows over all groups together, not per group, because firstRow is a position in the
    // whole list.
    uint32_t index = 0;
    // A working copy that the walk moves down; rect keeps the full box for the fill and the
    // separator.
    CktFloatRect running = rect;
    DrawGroupRows(context, definition, group, running, boundary, shortForm, index, firstRow);
    // Whatever is left under the last row is painted white. If the box runs from 0 to 100 and the
    // rows end at 60, the fill starts at 60.1 and is 39.9 high. When the rows reach the bottom
    // there is nothing to fill.
    const float blankTop = running.y + kBlankGap;
    if (rect.GetMaxY() > blankTop)
        context->FillRect(CktRGBAColor(1.0f, 1.0f, 1.0f, 1.0f), CktFloatRect(rect.x, blankTop, rect.width, rect.GetMaxY() - blankTop));
    // Drawn after the rows and the white fill, so the line runs unbroken over the full height of
    // the box, including the part without rows.
    DrawColumnSeparator(context, CktFloatPoint{boundary, rect.y}, CktFloatPoint{boundary, rect.GetMaxY()});
}

// Draws the group's own attributes first, then each sub-group with its header by calling itself.
// Nested groups therefore appear in depth-first order, directly under their header.
void CktMapViewAttributeBoxBusinessDataRenderer::DrawGroupRows(CktGraphicsContext* context, const CktAttributeGroupDefinition* definition,
                                                               CktAttributeGroup* group, CktFloatRect& rect, float boundary,
                                                               bool shortForm, uint32_t& index, uint32_t firstRow)
{
    // The bottom edge stays fixed through the recursion; only the top moves down, and the height
    // is recomputed from the two.
    const float maxY = rect.GetMaxY();
    CktFloatRect running = rect;
    DrawAttributeRows(context, definition, group, running, boundary, shortForm, index, firstRow);
    // The indent is applied after the group's own attributes, so it affects only what lies below
    // the sub-group headers. The column boundary doesn't move, which means the name column gets
    // 4.5 narrower with each level while values stay aligned.
    if (!shortForm) {
        running.x += kSubGroupIndent;
        running.width -= kSubGroupIndent;
    }
    const AttributeBoxManager::GroupVisit visit = AttributeBoxManager::VisitGroup(definition, group, group);
    const float header = AttributeBoxManager::GetHeaderRowHeight();
    for (const auto& [subDefinition, subGroup] : visit.groups) {
        // Stops once the next row would start at or below the bottom. A row that starts above it
        // is still drawn in full and clipped. The negated test also stops on a NaN position.
        if (!(running.y < maxY))
            break;
        // The short form has no headers, and they are not counted either, so the index matches the
        // rows that this form really shows.
        if (!shortForm) {
            if (index >= firstRow) {
                // The header uses the x and width of the enclosing group, not the indented ones,
                // so it spans the level it belongs to.
                DrawGroupHeader(context, subDefinition, subGroup, CktFloatRect(rect.x, running.y, rect.width, header));
                running.y += header;
                running.height = maxY - running.y;
            }
            // Counted even when scrolled out of view; otherwise the walk would never reach
            // firstRow.
            index += 1;
        }
        // The callee moves the top of running past everything it drew, so the next sub-group
        // continues right below. It leaves x and width alone.
        DrawGroupRows(context, subDefinition, subGroup, running, boundary, shortForm, index, firstRow);
    }
    // Only the vertical extent goes back to the caller. The indent stays local, so siblings of
    // this group are not shifted.
    rect.y = running.y;
    rect.height = maxY - running.y;
}

void CktMapViewAttributeBoxBusinessDataRenderer::DrawAttributeRows(CktGraphicsContext* context,
                                                                   const CktAttributeGroupDefinition* definition, CktAttributeGroup* group,
                                                                   CktFloatRect& rect, float boundary, bool shortForm, uint32_t& index,
                                                                   uint32_t firstRow)
{
    const float maxY = rect.GetMaxY();
    float y = rect.y;
    const float height = AttributeBoxManager::GetAttributeRowHeight();
    const AttributeBoxManager::GroupVisit visit = AttributeBoxManager::VisitGroup(definition, group, group);
    for (const auto& [attributeDefinition, attribute] : visit.attributes) {
        if (!(y < maxY))
            break;
        // Skipped before the index is raised, so a hidden attribute doesn't use up a row number.
        if (shortForm && !AttributeBoxManager::IsBasic(attribute, attributeDefinition))
            continue;
        // With firstRow 2, the rows 0 and 1 raise the index but leave y as it is, so row 2 is
        // drawn at the very top of the box.
        if (index >= firstRow) {
            DrawAttributeRow(context, attributeDefinition, attribute, CktFloatRect(rect.x, y, rect.width, height), boundary);
            y += height;
        }
        index += 1;
    }
    rect.y = y;
    rect.height = maxY - y;
}

void CktMapViewAttributeBoxBusinessDataRenderer::DrawGroupHeader(CktGraphicsContext* context, const CktAttributeGroupDefinition* definition,
                                                                 CktAttributeGroup* group, const CktFloatRect& header)
{
    const float m = AttributeBoxManager::GetCellMargin();
    // The name starts at the cell margin plus kGroupNameIndent, and the width is cut by the same
    // amount plus the right margin, so the text ends one margin before the header's right edge.
    DrawGroupName(context, AttributeBoxManager::GetGroupName(group, definition),
                  CktFloatRect(header.x + m + kGroupNameIndent, header.y + m, header.width - (2 * m + kGroupNameIndent), header.height - 2 * m));
}

void CktMapViewAttributeBoxBusinessDataRenderer::DrawAttributeRow(CktGraphicsContext* context, const CktAttributeDefinition* definition,
                                                                  CktAttribute* attribute, const CktFloatRect& row, float boundary)
{
    const float m = AttributeBoxManager::GetCellMargin();
    const CktFloatRect inner(row.x + m, row.y + m, row.width - 2 * m, row.height - 2 * m);
    // With a row of 100 by 10 at the origin, margin 1 and boundary 40, the name cell runs from x 1
    // to 39. It keeps one margin clear of the separator.
    DrawAttributeName(context, AttributeBoxManager::GetAttributeName(attribute, definition),
                      CktFloatRect(inner.x, inner.y, boundary - inner.x - m, inner.height));
    // In the same example the value cell starts at 41.25 and is 57.75 wide, ending at 99, one
    // margin inside the row.
    const CktFloatRect value(boundary + m + kValueGap, inner.y, inner.GetMaxX() - boundary - m - kValueGap, inner.height);
    switch (AttributeBoxDefinition::GetFormat(attribute, definition)) {
    case kAttributeDataValueFormatCurrency:
        return DrawCurrencyValue(context, definition, attribute, value);
    case kAttributeDataValueFormatPercentage:
        return DrawPercentageValue(context, definition, attribute, value);
    case kAttributeDataValueFormatColor:
        // A colour fills the whole cell from the boundary to the row's right edge, without margins
        // or gap. The separator is drawn later and so stays visible at its left edge.
        return DrawColorValue(context, definition, attribute, CktFloatRect(boundary, row.y, row.GetMaxX() - boundary, row.height));
    case kAttributeDataValueFormatDate:
        return DrawDateValue(context, definition, attribute, value);
    case kAttributeDataValueFormatTime:
        return DrawTimeValue(context, definition, attribute, value);
    case kAttributeDataValueFormatDateAndTime:
        return DrawDateAndTimeValue(context, definition, attribute, value);
    case kAttributeDataValueFormatMaskedField:
        return DrawMaskedFieldValue(context, definition, attribute, value);
    case kAttributeDataValueFormatInteger:
        return DrawIntegerValue(context, definition, attribute, value);
    case kAttributeDataValueFormatMultiLineText:
        return DrawMultiLineTextValue(context, definition, attribute, value);
    case kAttributeDataValueFormatBoolean:
        return DrawBooleanValue(context, definition, attribute, value);
    case kAttributeDataValueFormatReal:
        return DrawRealValue(context, definition, attribute, value);
    // Every format without a case of its own is shown as its display text.
    default:
        return DrawTextValue(context, definition, attribute, value);
    }
}

void CktMapViewAttributeBoxBusinessDataRenderer::DrawBooleanValue(CktGraphicsContext* context, const CktAttributeDefinition* definition,
                                                                  CktAttribute* attribute, const CktFloatRect& rect)
{
    DrawValueText(context, AttributeBoxDefinition::GetBooleanText(attribute, definition), rect);
}

void CktMapViewAttributeBoxBusinessDataRenderer::DrawIntegerValue(CktGraphicsContext* context, const CktAttributeDefinition* definition,
                                                                  CktAttribute* attribute, const CktFloatRect& rect)
{
    DrawValueText(context, AttributeBoxDefinition::GetIntegerText(attribute, definition), rect);
}

void CktMapViewAttributeBoxBusinessDataRenderer::DrawCurrencyValue(CktGraphicsContext* context, const CktAttributeDefinition* definition,
                                                                   CktAttribute* attribute, const CktFloatRect& rect)
{
    DrawValueText(context, AttributeBoxDefinition::GetCurrencyText(attribute, definition), rect);
}

void CktMapViewAttributeBoxBusinessDataRenderer::DrawPercentageValue(CktGraphicsContext* context, const CktAttributeDefinition* definition,
                                                                     CktAttribute* attribute, const CktFloatRect& rect)
{
    DrawValueText(context, AttributeBoxDefinition::GetPercentageText(attribute, definition), rect);
}

void CktMapViewAttributeBoxBusinessDataRenderer::DrawRealValue(CktGraphicsContext* context, const CktAttributeDefinition* definition,
                                                               CktAttribute* attribute, const CktFloatRect& rect)
{
    DrawValueText(context, AttributeBoxDefinition::GetRealText(attribute, definition), rect);
}

void CktMapViewAttributeBoxBusinessDataRenderer::DrawDateValue(CktGraphicsContext* context, const CktAttributeDefinition* definition,
                                                               CktAttribute* attribute, const CktFloatRect& rect)
{
    DrawValueText(context, AttributeBoxDefinition::GetDateText(attribute, definition), rect);
}

void CktMapViewAttributeBoxBusinessDataRenderer::DrawTimeValue(CktGraphicsContext* context, const CktAttributeDefinition* definition,
                                                               CktAttribute* attribute, const CktFloatRect& rect)
{
    DrawValueText(context, AttributeBoxDefinition::GetTimeText(attribute, definition), rect);
}

void CktMapViewAttributeBoxBusinessDataRenderer::DrawDateAndTimeValue(CktGraphicsContext* context, const CktAttributeDefinition* definition,
                                                                      CktAttribute* attribute, const CktFloatRect& rect)
{
    DrawValueText(context, AttributeBoxDefinition::GetDateAndTimeText(attribute, definition), rect);
}

void CktMapViewAttributeBoxBusinessDataRenderer::DrawMaskedFieldValue(CktGraphicsContext* context, const CktAttributeDefinition* definition,
                                                                      CktAttribute* attribute, const CktFloatRect& rect)
{
    DrawValueText(context, AttributeBoxDefinition::GetMaskedFieldText(attribute, definition), rect);
}

void CktMapViewAttributeBoxBusinessDataRenderer::DrawMultiLineTextValue(CktGraphicsContext* context,
                                                                        const CktAttributeDefinition* definition, CktAttribute* attribute,
                                                                        const CktFloatRect& rect)
{
    // The text gets a cell of the same fixed row height as the other values; the row doesn't grow
    // with the number of lines.
    DrawValueText(context, AttributeBoxDefinition::GetMultiLineText(attribute, definition), rect);
}

void CktMapViewAttributeBoxBusinessDataRenderer::DrawTextValue(CktGraphicsContext* context, const CktAttributeDefinition* definition,
                                                               CktAttribute* attribute, const CktFloatRect& rect)
{
    DrawValueText(context, AttributeBoxDefinition::GetDisplayText(attribute, definition), rect);
}

void CktMapViewAttributeBoxBusinessDataRenderer::DrawColorValue(CktGraphicsContext* context, const CktAttributeDefinition* definition,
                                                                CktAttribute* attribute, const CktFloatRect& rect)
{
    context->FillRect(CktRGBAColor(AttributeBoxDefinition::GetColor(attribute, definition)), rect);
}
