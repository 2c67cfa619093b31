// Brings the chart previews of a document's table topics in line with its
// "SaveAlternateImages" option: without it they are emptied; with it a missing or stale preview
// is drawn again from the table as a PNG picture.
#pragma once

#include "CktCommand.h"

class CktTopic;

class CktUpdateChartPreviewImagesCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktUpdateChartPreviewImagesCommand)
public:
    explicit CktUpdateChartPreviewImagesCommand(CktDocument* document);
    ~CktUpdateChartPreviewImagesCommand() override;

    bool CanExecute() override { return true; }
    // The previews follow the tables; the edit that changed a table is what undo takes back.
    bool EmitsRollforwardDeltas() override { return false; }
    bool EmitsRollbackDeltas() override { return false; }
    void Execute() override;

    // Whether the topic's table has a chart (a chart cell range); makes nothing.
    static bool HasChart(CktTopic* topic);
    // Whether a change of the topic's chart data or settings has not been drawn into its preview.
    static bool IsChartPreviewStale(CktTopic* topic);
};
