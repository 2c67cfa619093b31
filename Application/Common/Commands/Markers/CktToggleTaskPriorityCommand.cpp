/*
 * Supplies the priority side of the stepping command. The enum's integer value is the cycle value
 * itself, so reading, collecting and writing need only casts, with no conversion table.
 */
#include "CktToggleTaskPriorityCommand.h"

#include "CktMap.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktTaskCommand.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityMarkerCollection.h"
#include "CktTaskPriorityProperty.h"
#include "CktTopic.h"

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktToggleTaskPriorityCommand, CktCommand)

CktToggleTaskPriorityCommand::CktToggleTaskPriorityCommand(CktDocument* document, CktTopic* topic)
    : CktToggleTaskValueCommand(document, topic)
{
}

CktToggleTaskPriorityCommand::~CktToggleTaskPriorityCommand() = default;

int32_t CktToggleTaskPriorityCommand::ReadValue(CktTopic* topic)
{
    CktTaskCommand task(m_pDocument, topic);
    // The property must exist before its priority can be tested. Returning -1, below the first
    // priority 1, makes the base's Execute stop before it writes.
    if (!task.HasTaskProperty() || task.IsPriorityEmpty())
        return -1;
    return static_cast<int32_t>(task.GetPriority());
}

void CktToggleTaskPriorityCommand::CollectLegendValues(CktMap* map, std::set<int32_t>& values)
{
    if (!map->HasMarkersSetGroupProperty())
        return;
    CktTaskPriorityMarkerCollection* markers = map->GetMarkersSetGroupProperty()->GetTaskPriorityMarkers();
    // A legend without a priority collection adds nothing, and values used by other topics can
    // still be stepped to.
    for (POSITION position = markers != nullptr ? markers->GetHeadPosition() : nullptr; position != nullptr;) {
        CktTaskPriorityMarker* marker = markers->GetNext(position);
        values.insert(static_cast<int32_t>(marker->GetTaskPriorityProperty()->m_taskPriority.GetValue()));
    }
}

void CktToggleTaskPriorityCommand::WriteValue(CktTopic* topic, int32_t value)
{
    CktTaskCommand task(m_pDocument, topic);
    // The cast relies on Step: a value that differs from the current one lies between 1 and 9.
    task.SetPriority(static_cast<EktTaskPriority>(value));
    CktCommand::Process(&task);
}
