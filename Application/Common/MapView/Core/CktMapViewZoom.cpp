#include "CktMapViewZoom.h"

#include "CktMapViewController.h"
#include "CktMapViewGroupProperty.h"
#include "CktZoomFactorProperty.h"

float CktMapViewZoom::GetZoomFactor(CktMapViewController* controller)
{
    if (controller == nullptr)
        return 1.0f;
    CktMapViewGroupProperty* group = controller->GetMapViewGroupProperty();
    const CktZoomFactorProperty* zoomProperty = group != nullptr ? group->GetZoomFactorProperty() : nullptr;
    if (zoomProperty == nullptr || zoomProperty->m_zoomFactor.IsNull())
        return 1.0f;
    const float zoom = zoomProperty->m_zoomFactor.GetValue();
    return zoom > 0.0f ? zoom : 1.0f;
}
