// The map-view controller's selection queries, view geometry, map dragging and context menus.
#include "CktMapViewController.h"

#include "CktAttachmentGroupProperty.h"
#include "CktBookmarkProperty.h"
#include "CktBoundary.h"
#include "CktCollapsedProperty.h"
#include "CktCommandFactory.h"
#include "CktCommentsProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktDocumentCache.h"
#include "CktHitTestDropZoneResult.h"
#include "CktHitTestResult.h"
#include "CktHostView.h"
#include "CktHyperlinkProperty.h"
#include "CktIconsProperty.h"
#include "CktMapViewGroupProperty.h"
#include "CktMapViewLayoutManager.h"
#include "CktNotesGroupProperty.h"
#include "CktRelationship.h"
#include "CktSelectionProperty.h"
#include "CktTaskProperty.h"
#include "CktTextLabelsProperty.h"
#include "CktTopic.h"

#include "CktGraphicsContext.h"
#include "CktMapViewRenderer.h"
#include "CktMapViewVisualHintsRenderer.h"
#include "CktOffscreenBitmapCanvas.h"
#include "CktRGBAColor.h"

#include <algorithm>
#include <cmath>
#include <memory>

// The selection hangs off the map view's group property, and either may be missing. Both steps are
// therefore tested and a missing one gives null, just as an empty primary selection may, so
// callers must test the result.
CktDataModelObject* CktMapViewController::GetPrimarySelectedObject()
{
    CktMapViewGroupProperty* group = GetMapViewGroupProperty();
    CktSelectionProperty* selection = group != nullptr ? group->GetSelectionProperty() : nullptr;
    return selection != nullptr ? selection->GetPrimaryDataModelObject() : nullptr;
}

// The selection is asked for a primary object of the topic type, and that filter is what makes the
// unchecked static_cast valid. Changing the type map passed here without changing the cast would
// hand out a wrongly typed pointer.
CktTopic* CktMapViewController::GetPrimarySelectedTopic()
{
    CktMapViewGroupProperty* group = GetMapViewGroupProperty();
    CktSelectionProperty* selection = group != nullptr ? group->GetSelectionProperty() : nullptr;
    return selection != nullptr ? static_cast<CktTopic*>(selection->GetPrimaryDataModelObjectOfType(CktTopic::GetThisSchemaTypeMap()))
                                : nullptr;
}

// The caller owns the collection. Without a selection property it still gets an empty one, so it
// can walk the result without treating that case apart.
std::unique_ptr<CktDataModelObjectCollection> CktMapViewController::CreateSelectedObjectCollection()
{
    CktMapViewGroupProperty* group = GetMapViewGroupProperty();
    CktSelectionProperty* selection = group != nullptr ? group->GetSelectionProperty() : nullptr;
    if (selection == nullptr)
        return std::make_unique<CktDataModelObjectCollection>();
    return std::unique_ptr<CktDataModelObjectCollection>(selection->CreateDataModelObjectCollection());
}

bool CktMapViewController::GetObjectsHitByRect(const CktFloatPoint& point, uint32_t zoneMask, CktDataModelObjectCollection* dragged,
                                               CktHitTestDropZoneResult& result)
{
    // Cleared before the layout manager is tested, so a false return without one leaves no earlier
    // hit in the caller's result.
    result = CktHitTestDropZoneResult();
    return m_pLayoutManager != nullptr && m_pLayoutManager->FindDropTarget(point, zoneMask, dragged, result);
}

bool CktMapViewController::IsCollapsedInView(CktTopic* topic)
{
    return topic != nullptr && IsTopicCollapsedInView(topic);
}

CktFloatMargin CktMapViewController::GetViewMargins()
{
    // The same width is used on the four sides first, and the growth direction and alignment then
    // narrow single sides. For instance, outside a preview, growth 2 with alignment 1 gives left
    // 30, top 250, right 250 and bottom 30.
    const float margin = m_preview ? 80.0f : 250.0f;
    CktFloatMargin margins(margin, margin, margin, margin);
    // A map that grows to one side only, or whose main topics align at one edge, needs little
    // room on the other.
    CktCommandFactory* factory = CktCommandFactory::Get();
    const uint32_t growth = factory->GetStructureGrowthDirection(m_pDocument);
    if (growth == 2)
        margins.left = 30.0f;
    else if (growth == 1)
        margins.right = 30.0f;
    // Growth decides only between left and right, alignment only between top and bottom, so the
    // two choices can't overwrite each other. Other values leave the wide margins in place.
    const uint32_t alignment = factory->GetSubTopicsAlignment(m_pDocument, GetCentralTopic());
    if (alignment == 1)
        margins.bottom = 30.0f;
    else if (alignment == 2)
        margins.top = 30.0f;
    return margins;
}

CktFloatRect CktMapViewController::GetInvalidRect()
{
    CktFloatRect bounds;
    GetMapBounds(bounds);
    const CktFloatMargin margins = GetViewMargins();
    // The origin is rounded down and the size to the nearest whole number. With bounds at x
    // -100.4, 200.6 wide and margins of 250, x becomes floor(-350.4) = -351 and the width
    // round(700.6) = 701.
    const float x = std::floor(bounds.x - margins.left);
    const float y = std::floor(bounds.y - margins.top);
    return CktFloatRect(x, y, std::round(bounds.width + margins.left + margins.right), std::round(bounds.height + margins.top + margins.bottom));
}

CktFloatSize CktMapViewController::ConvertSizeToView(const CktFloatSize& size)
{
    // Without a host view there is no scale to apply, and the size comes back unchanged.
    return m_pHostView != nullptr ? m_pHostView->ConvertSizeToWindow(size) : size;
}

// The host view carries out the whole drag and this controller keeps no state for it. Without a
// host, the begin, move and end calls do nothing.
void CktMapViewController::BeginMapDrag(const CktFloatPoint& point)
{
    if (m_pHostView != nullptr)
        m_pHostView->BeginMapDrag(point);
}

void CktMapViewController::DragMapTo(const CktFloatPoint& point)
{
    if (m_pHostView != nullptr)
        m_pHostView->DragMapTo(point);
}

void CktMapViewController::EndMapDrag(const CktFloatPoint& point)
{
    if (m_pHostView != nullptr)
        m_pHostView->EndMapDrag(point);
}

// Reports that nothing was scrolled and leaves the caller's arguments untouched.
bool CktMapViewController::AutoScroll(int32_t*, uint32_t)
{
    return false;
}

bool CktMapViewController::ScrollTowardsPoint(const CktFloatPoint&, int32_t*)
{
    return false;
}

// A null point stands for the last known mouse position. Without a layout manager the answer is
// false and the result keeps whatever the caller had in it.
bool CktMapViewController::HitTest(const CktFloatPoint* point, CktHitTestResult& result)
{
    if (m_pLayoutManager == nullptr)
        return false;
    return m_pLayoutManager->HitTest(point != nullptr ? *point : m_lastMousePoint, result);
}

bool CktMapViewController::GetObjectsInRect(const CktFloatRect& rect, CktDataModelObjectCollection* objects)
{
    return m_pLayoutManager != nullptr && m_pLayoutManager->CollectObjectsInRect(rect, objects);
}

void CktMapViewController::SetFaded(bool faded)
{
    // An unchanged state returns here, which spares a redraw of the whole visible area.
    if (faded == m_faded)
        return;
    // Stored before the host view is tested, so the state is kept even while there is no view to
    // redraw.
    m_faded = faded;
    if (m_pHostView == nullptr)
        return;
    // The visible rectangle is added and the redraw flag set before Refresh is called, so both are
    // in place when it runs.
    AddInvalidRect(m_pHostView->GetVisibleRect());
    m_redrawPending = true;
    Refresh(false, false);
}

// The object's type is decided first, then the part of a topic that was hit. The tests run in
// order and the first match wins. An object that is neither relationship, boundary nor topic gives
// 0, and a topic part without a menu of its own falls back to 388, the plain topic's menu.
int32_t CktMapViewController::GetContextMenuId(CktDataModelObject* object, CktDataModelProperty* part, int32_t index, int32_t hitKind)
{
    if (object == nullptr)
        return 390;
    if (dynamic_cast<CktRelationship*>(object) != nullptr)
        return 399;
    if (dynamic_cast<CktBoundary*>(object) != nullptr)
        return 2548;
    if (dynamic_cast<CktTopic*>(object) == nullptr)
        return 0;
    // With no part hit, only the hit kind tells the cases apart. Kind 19 counts only at index 0:
    // at index 1 it falls through to 388.
    if (part == nullptr) {
        if (hitKind == 19 && index == 0)
            return 5373;
        return hitKind == 17 ? 4363 : 388;
    }
    if (dynamic_cast<CktCollapsedProperty*>(part) != nullptr)
        return 397;
    if (dynamic_cast<CktHyperlinkProperty*>(part) != nullptr)
        return 2231;
    if (dynamic_cast<CktBookmarkProperty*>(part) != nullptr)
        return 3870;
    if (dynamic_cast<CktNotesGroupProperty*>(part) != nullptr)
        return 2758;
    if (dynamic_cast<CktIconsProperty*>(part) != nullptr)
        return 3246;
    if (dynamic_cast<CktCommentsProperty*>(part) != nullptr)
        return 3309;
    if (dynamic_cast<CktTaskProperty*>(part) != nullptr) {
        static const int32_t taskMenus[] = {3335, 3345, 3533};
        // The hit kind is the table index here, so the range test must stay in step with the
        // table's three entries. Kind 1 gives 3345, while kind 5 gives 388.
        return hitKind >= 0 && hitKind <= 2 ? taskMenus[hitKind] : 388;
    }
    if (dynamic_cast<CktAttachmentGroupProperty*>(part) != nullptr)
        return 4376;
    if (dynamic_cast<CktTextLabelsProperty*>(part) != nullptr)
        return 4420;
    return 388;
}

void CktMapViewController::ShowContextMenu(CktDataModelObject* object, CktDataModelProperty* part, int32_t index, const CktFloatPoint& point,
                                           int32_t hitKind)
{
    const int32_t menu = GetContextMenuId(object, part, index, hitKind);
    // The background menu's commands (a map paste) place what they insert where it was clicked.
    CktDocumentCache* cache = menu == 390 && m_pDocument != nullptr ? m_pDocument->GetDocumentCache() : nullptr;
    // Stored before the menu is shown, because a command chosen from it may need the point at
    // once.
    if (cache != nullptr)
        cache->SetLastEmptyMapClick(point);
    if (m_pHostView != nullptr)
        m_pHostView->ShowContextMenu(menu, point);
}

// Finds the largest scale at which the map fits the bitmap, within the given limits, and centres
// it. The placement is left, top, right, bottom in pixels. A 400 by 100 map in 200 by 200 pixels
// with limits 0.1 and 2 takes min(0.5, 2) = 0.5, is 200 by 50 pixels and gives 0, 75, 200, 125.
void CktMapViewController::PlaceMapImage(const CktFloatRect& map, int32_t pixelWidth, int32_t pixelHeight, float minimumScale,
                                         float maximumScale, int32_t placement[4])
{
    // An empty map would divide by zero: it takes the largest scale.
    float scale = maximumScale;
    // std::clamp needs the minimum not to exceed the maximum. The minimum can also win over
    // fitting: a map 1000 wide in 100 pixels with minimum 0.5 is 500 wide, so its left edge lands
    // at -200 and both sides are cut equally.
    if (map.width > 0.0f && map.height > 0.0f)
        scale = std::clamp(std::min(pixelWidth / map.width, pixelHeight / map.height), minimumScale, maximumScale);
    const float width = std::max(map.width, 0.0f) * scale;
    const float height = std::max(map.height, 0.0f) * scale;
    placement[0] = static_cast<int32_t>(std::floor((pixelWidth - width) / 2.0f));
    placement[1] = static_cast<int32_t>(std::floor((pixelHeight - height) / 2.0f));
    placement[2] = placement[0] + static_cast<int32_t>(std::ceil(width));
    placement[3] = placement[1] + static_cast<int32_t>(std::ceil(height));
}

CktOffscreenBitmapCanvas* CktMapViewController::CreateBitmapCanvas(int32_t, int32_t, const int32_t[4], const CktFloatRect&)
{
    // Without a canvas CreateMapImage gives up and returns null.
    return nullptr;
}

CktGraphicsImage* CktMapViewController::CreateMapImage(int32_t pixelWidth, int32_t pixelHeight, float minimumScale, float maximumScale)
{
    // The product is formed in 64 bits, since 65536 by 65536 would overflow a 32-bit integer
    // before it could be compared with the limit.
    if (pixelWidth <= 0 || pixelHeight <= 0 || int64_t(pixelWidth) * pixelHeight > kMaximumMapImagePixels)
        return nullptr;
    // The picture's bounds come from the layout, so a pending one has to run before they are read.
    if (m_layoutNeeded)
        Layout();
    CktFloatRect picture;
    GetMapImageBounds(picture);
    int32_t placement[4];
    PlaceMapImage(picture, pixelWidth, pixelHeight, minimumScale, maximumScale, placement);
    std::unique_ptr<CktOffscreenBitmapCanvas> canvas(CreateBitmapCanvas(pixelWidth, pixelHeight, placement, picture));
    if (canvas == nullptr)
        return nullptr;
    // Drawing is complete, EndDrawing included, before the image is made from the canvas. The
    // canvas is destroyed on return and the caller receives the image.
    DrawIntoCanvas(canvas.get(), picture);
    return canvas->CreateImage();
}

void CktMapViewController::GetMapImageBounds(CktFloatRect& bounds)
{
    GetMapBounds(bounds);
    // The margin is part of the picture: CreateMapImage scales by the widened bounds and has them
    // filled as background.
    bounds.Inflate(kMapImageMargin, kMapImageMargin);
}

void CktMapViewController::DrawIntoCanvas(CktOffscreenCanvas* canvas, const CktFloatRect& area)
{
    // EndDrawing below pairs with this call even when the canvas offers no context, so no early
    // return may be put between them.
    canvas->BeginDrawing();
    CktGraphicsContext* context = canvas->GetGraphicsContext();
    if (context != nullptr) {
        // The opaque white comes first, as anything drawn before it would be covered.
        context->FillRect(CktRGBAColor(1.0f, 1.0f, 1.0f, 1.0f), area);
        GetMapViewRenderer()->Draw(context, true);
    }
    canvas->EndDrawing();
}

bool CktMapViewController::MeasureVisualHint(const CktFloatRect& anchor, const CString& text, CktFloatRect& bounds,
                                             CktFloatRect& anchorFrame, CktFloatRect& labelBox, CktFloatPoint& textOrigin)
{
    CktMapViewRenderer* renderer = GetMapViewRenderer();
    CktMapViewVisualHintsRenderer* hints = renderer != nullptr ? renderer->GetVisualHintsRenderer() : nullptr;
    // Without a hints renderer the output rectangles and the text origin stay as the caller passed
    // them, so they are meaningful only after a true return.
    if (hints == nullptr)
        return false;
    hints->MeasureHint(anchor, text, bounds, anchorFrame, labelBox, textOrigin);
    return true;
}
