/*
 * Draws the stored preview picture of a topic's chart by walking from the topic through its
 * business data, table and chart properties to the preview image, and reports whether it got as
 * far as drawing.
 */
#include "CktQuartzChartRenderer.h"

#include "CktBusinessDataGroupProperty.h"
#include "CktChartBusinessDataGroupProperty.h"
#include "CktChartPreviewImageProperty.h"
#include "CktGraphicsImage.h"
#include "CktTableBusinessDataGroupProperty.h"
#include "CktTopic.h"

CktQuartzChartRenderer* CktQuartzChartRenderer::CreateRenderer(CktMapViewRendererHost* controller, CktTopic* topic)
{
    return new CktQuartzChartRenderer(controller, topic);
}

bool CktQuartzChartRenderer::Draw(CktGraphicsContext* context, const CktFloatRect& rect)
{
    // Drawing makes no element: a missing link means there is no picture.
    CktBusinessDataGroupProperty* data = m_pTopic != nullptr ? m_pTopic->FindBusinessDataGroupProperty() : nullptr;
    CktTableBusinessDataGroupProperty* table = data != nullptr ? data->FindTableBusinessDataGroupProperty() : nullptr;
    CktChartBusinessDataGroupProperty* chart = table != nullptr ? table->FindChartBusinessDataGroupProperty() : nullptr;
    CktChartPreviewImageProperty* preview = chart != nullptr ? chart->FindChartPreviewImageProperty() : nullptr;
    if (preview == nullptr)
        return false;
    // The cast gives null both when no image object comes back and when it is of another kind;
    // either way the context stays untouched and the result is false.
    auto* image = dynamic_cast<CktGraphicsImage*>(preview->GetImageObject(true));
    if (image == nullptr)
        return false;
    image->Draw(context, rect);
    return true;
}
