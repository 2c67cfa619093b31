/*
 * Reads the stored zoom through the view's map-view group property and falls back to 1.0 at each
 * link that is missing.
 */
#include "CktMapViewZoom.h"

#include "CktMapViewGroupProperty.h"
#include "CktView.h"
#include "CktZoomFactorProperty.h"

float CktMapViewZoom::GetZoomFactor(CktView* view)
{
    if (view == nullptr)
        return 1.0f;
    CktMapViewGroupProperty* group = view->GetMapViewGroupProperty();
    const CktZoomFactorProperty* zoomProperty = group != nullptr ? group->GetZoomFactorProperty() : nullptr;
    if (zoomProperty == nullptr || zoomProperty->m_zoomFactor.IsNull())
        return 1.0f;
    const float zoom = zoomProperty->m_zoomFactor.GetValue();
    // Callers divide by the result, so zero must not pass; NaN fails the comparison too and gives
    // 1.0.
    return zoom > 0.0f ? zoom : 1.0f;
}
