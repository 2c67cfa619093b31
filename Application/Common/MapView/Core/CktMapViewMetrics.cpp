/*
 * Answers size queries from constants and keeps no state. Getters that depend on an option read it
 * again through IsPenMode or IsLargeIcons at each call, so a changed option takes effect at the
 * next query. Pen mode affects only hit sizes and the hit tolerance, while large icons switches
 * the icon and indicator sizes.
 */
#include "CktMapViewMetrics.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktViewConstants.h"

namespace CktMapViewMetricsSupport {

CktFloatSize Scaled(const CktFloatSize& size, float factor)
{
    return CktFloatSize{size.width * factor, size.height * factor};
}

}  // namespace CktMapViewMetricsSupport

bool CktMapViewMetrics::IsPenMode()
{
    const CktApplicationOptions* options = CktApplication::GetOptions();
    // The null test must come first: without options the switch reads false and the normal sizes
    // apply.
    return options != nullptr && options->IsPenViewShown();
}

bool CktMapViewMetrics::IsLargeIcons()
{
    const CktApplicationOptions* options = CktApplication::GetOptions();
    return options != nullptr && options->GetShowLargeIcons();
}

CktFloatSize CktMapViewMetrics::GetBusinessDataContainerIconSize()
{
    return IsLargeIcons() ? CktViewConstants::BusinessDataContainerIconSizeLarge : CktViewConstants::BusinessDataContainerIconSize;
}

CktFloatSize CktMapViewMetrics::GetImageHandleSize()
{
    return CktViewConstants::ImageHandleSize;
}

CktFloatSize CktMapViewMetrics::GetImageHandleHitSize()
{
    // Outside pen mode the hit size is the drawn size, so changing ImageHandleSize changes both.
    return IsPenMode() ? CktViewConstants::ImageHandleHitSizePen : CktViewConstants::ImageHandleSize;
}

float CktMapViewMetrics::GetRelationshipHandleLength()
{
    return 2.5f;
}

CktFloatSize CktMapViewMetrics::GetCollapseSignSize()
{
    return CktViewConstants::CollapseSignSize;
}

CktFloatSize CktMapViewMetrics::GetConnectionPointSize()
{
    return CktViewConstants::ConnectionPointSize;
}

CktFloatSize CktMapViewMetrics::GetConnectionPointHitSize()
{
    // The factor applies to whichever base was chosen: a base of 2 by 2 would give a hit size of 3
    // by 3.
    return CktMapViewMetricsSupport::Scaled(IsPenMode() ? CktViewConstants::ConnectionPointHitBasePen : CktViewConstants::ConnectionPointSize, 1.5f);
}

float CktMapViewMetrics::GetCollapseSignDistance()
{
    return 4.25f;
}

float CktMapViewMetrics::GetRelationshipHitTolerance()
{
    // Pen mode doubles the distance, from 2.5 to 5.
    return IsPenMode() ? 5.0f : 2.5f;
}

CktFloatSize CktMapViewMetrics::GetCollapseSignHitSize()
{
    return IsPenMode() ? CktViewConstants::CollapseSignHitSizePen : CktViewConstants::CollapseSignSize;
}

CktFloatSize CktMapViewMetrics::GetIconSize()
{
    return IsLargeIcons() ? CktViewConstants::IconSizeLarge : CktViewConstants::IconSize;
}

CktFloatSize CktMapViewMetrics::GetIndicatorIconSize()
{
    return IsLargeIcons() ? CktViewConstants::IndicatorIconSizeLarge : CktViewConstants::IndicatorIconSize;
}

CktFloatSize CktMapViewMetrics::GetBusinessDataIndicatorSize()
{
    return IsLargeIcons() ? CktViewConstants::BusinessDataIndicatorSizeLarge : CktViewConstants::BusinessDataIndicatorSize;
}
