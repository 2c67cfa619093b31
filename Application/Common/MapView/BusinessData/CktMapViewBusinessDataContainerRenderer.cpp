/*
 * Draws the parts of a topic's business data: the indicator icon, the container's contents and the
 * row of buttons. All of them do nothing for a topic without business data, and the contents also
 * need an expanded container. DrawContainer computes the rectangle from the cached size and passes
 * it to DrawContent, which picks the drawing method by the kind of data. Sizes and the collapsed
 * state come from the owner's managers and caches.
 */
#include "CktMapViewBusinessDataContainerRenderer.h"

#include "CktBusinessDataGroupProperty.h"
#include "CktBusinessDataProperty.h"
#include "CktBusinessType.h"
#include "CktBusinessTypeRegistry.h"
#include "CktBusinessTypeVariation.h"
#include "CktGraphicsContext.h"
#include "CktGraphicsImage.h"
#include "CktMapViewBusinessDataContainerManager.h"
#include "CktMapViewRendererHost.h"
#include "CktMapViewMetrics.h"
#include "CktMapViewTopicManager.h"
#include "CktStockImages.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "EktBusinessDataType.h"

#include <cmath>

namespace {

using ContainerManager = CktMapViewBusinessDataContainerManager;

// Shrinks all four sides: a 10 by 10 rectangle with inset 0.5 becomes 9 by 9, moved by 0.5 in both
// directions.
CktFloatRect ContainerInset(const CktFloatRect& rect, float inset)
{
    return CktFloatRect(rect.x + inset, rect.y + inset, rect.width - 2 * inset, rect.height - 2 * inset);
}

}  // namespace

CktMapViewBusinessDataContainerRenderer::CktMapViewBusinessDataContainerRenderer(CktMapViewRendererHost* owner) : m_pOwner(owner) {}

CktMapViewBusinessDataContainerRenderer::~CktMapViewBusinessDataContainerRenderer() = default;

bool CktMapViewBusinessDataContainerRenderer::IsContainerExpanded(CktGraphicsContext*, CktTopic* topic)
{
    return !m_pOwner->GetTopicManager()->GetBusinessDataContainerManager()->IsContainerCollapsed(topic);
}

void CktMapViewBusinessDataContainerRenderer::DrawIndicator(CktGraphicsContext* context, CktTopic* topic)
{
    if (!ContainerManager::HasBusinessData(topic))
        return;
    CktGraphicsImage* image = nullptr;
    if (CktBusinessType* type = ContainerManager::GetTopicBusinessType(topic)) {
        const CktBusinessDataProperty* data = topic->FindBusinessDataGroupProperty()->FindBusinessDataProperty();
        // A variation is looked up only when its URI is present and not empty; otherwise the
        // type's own image is used.
        const CktBusinessTypeVariation* variation =
            data != nullptr && !data->m_variationUri.IsNull() && !data->m_variationUri.GetValue().IsEmpty()
                ? type->FindVariation(data->m_variationUri.GetValue())
                : nullptr;
        // A variation without an image also falls back to the type's image. The stock icon is only
        // for topics whose type can't be found.
        image = variation != nullptr && variation->GetImage() != nullptr ? variation->GetImage() : type->GetImage();
    } else {
        image = CktStockImages::GetDefaultBusinessIconImage();
    }
    const CktFloatRect indicator = m_pOwner->GetTopicManager()->GetBusinessDataContainerManager()->GetIndicatorRect(topic);
    const CktFloatRect imageRect = ContainerInset(indicator, 0.5f);
    // The image inset by 0.75, grown by 0.1 and by 0.75: the indicator inset by 0.4, whole
    // device units wide and high.
    CktFloatRect frame = context->ConvertRectToDevice(ContainerInset(indicator, 0.4f));
    // Rounding has to happen in device units, so the frame is converted there and back. A width of
    // 23.7 becomes 23; the origin is left as it is.
    frame.width = std::floor(frame.width);
    frame.height = std::floor(frame.height);
    DrawIndicatorFrame(context, context->ConvertRectToUser(frame), imageRect, image);
}

void CktMapViewBusinessDataContainerRenderer::DrawContainer(CktGraphicsContext* context, CktTopic* topic, float x, float y)
{
    if (!ContainerManager::HasBusinessData(topic) || !IsContainerExpanded(context, topic))
        return;
    const CktFloatSize& size = m_pOwner->GetTopicViewCache(topic)->GetBusinessDataContainerSize();
    // y is the bottom edge: with y at 100 and a height of 30, the contents start at 70.
    DrawContent(context, topic, CktFloatRect(x, y - size.height, size.width, size.height));
}

void CktMapViewBusinessDataContainerRenderer::DrawContent(CktGraphicsContext* context, CktTopic* topic, const CktFloatRect& rect)
{
    // Tested again because this method can also be called directly, without going through
    // DrawContainer.
    if (!ContainerManager::HasBusinessData(topic) || !IsContainerExpanded(context, topic))
        return;
    switch (GetTopicBusinessDataKind(topic)) {
    case kBusinessDataTypeCustomProperties:
        return DrawAttributeBox(context, topic, rect);
    case kBusinessDataTypeTable:
        return DrawTable(context, topic, rect);
    case kBusinessDataTypeCustom:
        return DrawCustomDataPlaceholder(context, topic, rect);
    // Other kinds of data have no contents to draw here.
    default:
        return;
    }
}

void CktMapViewBusinessDataContainerRenderer::DrawButtons(CktGraphicsContext* context, CktTopic* topic, float x, float y)
{
    if (!ContainerManager::HasBusinessData(topic))
        return;
    const CktFloatSize button = CktMapViewMetrics::GetBusinessDataContainerIconSize();
    // As in DrawContainer, y marks the bottom. The inset shrinks only the image, while the step to
    // the next button uses the full button width.
    CktFloatRect rect = ContainerInset(CktFloatRect(x, y - button.height, button.width, button.height), ContainerManager::kButtonImageInset);
    const auto draw = [&](CktGraphicsImage* image) {
        // A missing image leaves its slot empty but still moves on, so the following buttons keep
        // their places.
        if (image != nullptr)
            image->Draw(context, rect);
        rect.x += button.width + ContainerManager::kButtonGap;
    };
    // A button that isn't shown takes no slot at all, so the remaining ones close up to the left
    // in the order refresh, pin, collapse.
    if (ContainerManager::ShowsRefreshButton(topic))
        draw(CktStockImages::GetBusinessButtonRefreshImage());
    if (ContainerManager::ShowsPinButton(topic))
        draw(CktStockImages::GetBusinessButtonPinImage());
    // One slot serves both states: the collapse image while expanded, the expand image while
    // collapsed.
    if (ContainerManager::ShowsCollapseButton(topic))
        draw(IsContainerExpanded(context, topic) ? CktStockImages::GetBusinessButtonCollapseImage()
                                                 : CktStockImages::GetBusinessButtonExpandImage());
}
