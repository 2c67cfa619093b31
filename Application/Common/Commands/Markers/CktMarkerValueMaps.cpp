/*
 * Frees the records held by the eight value maps when their owner is destroyed; the record headers
 * are included because delete needs complete types to run the right destructors.
 */
#include "CktMarkerValueMaps.h"

#include "CktDynamicFillColorMarker.h"
#include "CktDynamicIconMarker.h"
#include "CktDynamicTaskCategoryMarker.h"
#include "CktDynamicTaskPercentageMarker.h"
#include "CktDynamicTaskPriorityMarker.h"
#include "CktDynamicTaskResourceMarker.h"
#include "CktDynamicTextColorMarker.h"
#include "CktDynamicTextLabelMarker.h"

namespace CktMarkerValueMapsDetail {
template <class TMap>
void DeleteRecords(TMap& map)
{
    // An entry collected without a record holds null, which delete ignores.
    for (auto& entry : map)
        delete entry.second;
    map.clear();
}
}  // namespace CktMarkerValueMapsDetail

CktMarkerValueMaps::~CktMarkerValueMaps()
{
    using CktMarkerValueMapsDetail::DeleteRecords;
    DeleteRecords(m_textColors);
    DeleteRecords(m_fillColors);
    DeleteRecords(m_priorities);
    DeleteRecords(m_percentages);
    DeleteRecords(m_resources);
    DeleteRecords(m_categories);
    DeleteRecords(m_icons);
    DeleteRecords(m_textLabels);
}
