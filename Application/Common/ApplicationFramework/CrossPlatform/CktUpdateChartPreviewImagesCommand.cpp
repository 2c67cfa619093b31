/*
 * Goes through the topics that have a chart and empties, keeps or redraws each preview. Whether a
 * preview is out of date is read from the topic's table cache, where CktCrossPlatformManager sets
 * the mark and Execute clears it after a successful drawing. Reading the numbers and drawing them
 * are left to CktChartPreviewRenderer.
 */
#include "CktUpdateChartPreviewImagesCommand.h"

#include "CktBusinessDataGroupProperty.h"
#include "CktCellRange.h"
#include "CktChartPreviewRenderer.h"
#include "CktChartBusinessDataGroupProperty.h"
#include "CktChartPreviewImageProperty.h"
#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktTableBusinessDataGroupProperty.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTopic.h"
#include "CktTopicBusinessDataCache.h"
#include "CktTopicCache.h"
#include "CktTopicTableCache.h"
#include "CktUpdateAlternateImagesCommand.h"

#include <CoreFoundation/CFString.h>

#include <memory>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktUpdateChartPreviewImagesCommand, CktCommand)

CktUpdateChartPreviewImagesCommand::CktUpdateChartPreviewImagesCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_UPDATE_ALTERNATE_IMAGES"));
}

CktUpdateChartPreviewImagesCommand::~CktUpdateChartPreviewImagesCommand() = default;

// A topic that is null or not held by a CktDocument counts as not stale. The mark lives in the
// cache, so a topic whose cache is newly made here has lost nothing but has no earlier mark
// either.
bool CktUpdateChartPreviewImagesCommand::IsChartPreviewStale(CktTopic* topic)
{
    auto* document = topic != nullptr ? dynamic_cast<CktDocument*>(topic->GetHost()) : nullptr;
    return document != nullptr && document->GetTopicCache(topic)->GetBusinessDataCache()->GetTableCache()->IsPreview();
}

bool CktUpdateChartPreviewImagesCommand::HasChart(CktTopic* topic)
{
    // Asks whether the group exists before getting it, so that a topic without business data is
    // turned away first.
    if (topic == nullptr || !topic->HasBusinessDataGroupProperty())
        return false;
    CktTableBusinessDataProperty* table = topic->GetBusinessDataGroupProperty()->GetTableBusinessDataProperty();
    return table != nullptr && table->GetChartCellRange() != nullptr && table->GetChartCellRange()->HasRange();
}

void CktUpdateChartPreviewImagesCommand::Execute()
{
    const bool saving = m_pDocument->IsSavingAlternateImages();
    std::unique_ptr<CktChartPreviewRenderer> renderer;
    for (CktTopic* topic : CktUpdateAlternateImagesCommand::CollectTopics(m_pDocument, &HasChart)) {
        CktTableBusinessDataGroupProperty* tables = topic->GetBusinessDataGroupProperty()->GetTableBusinessDataGroupProperty();
        CktChartBusinessDataGroupProperty* chart = tables != nullptr ? tables->GetChartBusinessDataGroupProperty() : nullptr;
        CktChartPreviewImageProperty* preview = chart != nullptr ? chart->GetChartPreviewImageProperty() : nullptr;
        if (preview == nullptr)
            continue;
        if (!saving) {
            // An already empty preview is left alone, so repeated runs with the option off do not
            // modify it again.
            if (!preview->IsDataNull()) {
                preview->SetImageObject(kImageTypePngImage, nullptr, CString());
                // The call above still names PNG as the type, so both type values are set to null
                // afterwards to leave no trace of a picture.
                preview->m_imageType.SetNull();
                preview->m_customImageType.SetNull();
            }
            continue;
        }
        // A missing preview is drawn even when no mark is set; an existing one is redrawn only
        // when marked.
        if (!preview->IsDataNull() && !IsChartPreviewStale(topic))
            continue;
        // Drawn from the table itself; a preview that cannot be drawn stays stale.
        if (!renderer)
            renderer.reset(CktChartPreviewRenderer::Create());
        const SktChartPreviewData data = CktChartPreviewRenderer::ReadChart(
            topic->GetBusinessDataGroupProperty()->GetTableBusinessDataProperty(), chart);
        std::unique_ptr<CktGraphicsImage> image(renderer ? renderer->CreatePreviewImage(data) : nullptr);
        if (!image)
            continue;
        preview->SetImageObject(kImageTypePngImage, image.get(), CString());
        // Cleared only after the new picture is in place. The mark must outlive the earlier exits
        // of the loop, or the old picture would pass for current on the next run.
        m_pDocument->GetTopicCache(topic)->GetBusinessDataCache()->GetTableCache()->SetPreview(false);
    }
}
