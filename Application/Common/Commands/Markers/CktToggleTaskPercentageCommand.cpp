/*
 * Supplies the percentage side of the stepping command: reading a topic, gathering the legend's
 * values and writing the result. The base works on step indexes, so percentages become indexes on
 * the way in and percentages again on the way out.
 */
#include "CktToggleTaskPercentageCommand.h"

#include "CktAppDataModelUtilities.h"
#include "CktMap.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktTaskCommand.h"
#include "CktTaskPercentageMarker.h"
#include "CktTaskPercentageMarkerCollection.h"
#include "CktTaskPercentageProperty.h"
#include "CktTopic.h"

// CktToggleTaskValueCommand declares no runtime class, so the chain goes straight to CktCommand.
IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktToggleTaskPercentageCommand, CktCommand)

CktToggleTaskPercentageCommand::CktToggleTaskPercentageCommand(CktDocument* document, CktTopic* topic)
    : CktToggleTaskValueCommand(document, topic)
{
}

CktToggleTaskPercentageCommand::~CktToggleTaskPercentageCommand() = default;

int32_t CktToggleTaskPercentageCommand::ReadValue(CktTopic* topic)
{
    CktTaskCommand task(m_pDocument, topic);
    // The property test comes first because the emptiness query dereferences it. The -1 lies below
    // GetFirst, so a topic without a value does not step, while one at 0 percent does.
    if (!task.HasTaskProperty() || task.IsPercentCompleteEmpty())
        return -1;
    return CktAppDataModelUtilities::PercentToTaskPercentage(task.GetPercentComplete());
}

void CktToggleTaskPercentageCommand::CollectLegendValues(CktMap* map, std::set<int32_t>& values)
{
    if (!map->HasMarkersSetGroupProperty())
        return;
    CktTaskPercentageMarkerCollection* markers = map->GetMarkersSetGroupProperty()->GetTaskPercentageMarkers();
    // A missing collection gives a null start position and the loop adds nothing.
    for (POSITION position = markers != nullptr ? markers->GetHeadPosition() : nullptr; position != nullptr;) {
        CktTaskPercentageMarker* marker = markers->GetNext(position);
        values.insert(CktAppDataModelUtilities::PercentToTaskPercentage(marker->GetTaskPercentageProperty()->m_taskPercentage.GetValue()));
    }
}

void CktToggleTaskPercentageCommand::WriteValue(CktTopic* topic, int32_t value)
{
    CktTaskCommand task(m_pDocument, topic);
    task.SetPercentComplete(static_cast<uint8_t>(CktAppDataModelUtilities::TaskPercentageToPercent(static_cast<uint8_t>(value))));
    CktCommand::Process(&task);
}
