#include "CktMarkerUtilities.h"

#include "CktAppDataModelUtilities.h"
#include "CktCustomIconMarker.h"
#include "CktCustomIconProperty.h"
#include "CktIconMarker.h"
#include "CktIconMarkerCollection.h"
#include "CktIconMarkersSet.h"
#include "CktIconMarkersSetCollection.h"
#include "CktIconsProperty.h"
#include "CktMap.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktStockIconMarker.h"
#include "CktStockIconProperty.h"
#include "CktTaskPercentageMarker.h"
#include "CktTaskPercentageMarkerCollection.h"
#include "CktTaskPercentageProperty.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityMarkerCollection.h"
#include "CktTaskPriorityProperty.h"

bool CktMarkerUtilities::IsSameIcon(CktIconMarker* marker, CktIconsProperty* icons, uint32_t index)
{
    EktIconType type{};
    CktIconSignature signature;
    if (auto* stock = dynamic_cast<CktStockIconMarker*>(marker))
        return icons->FindStockIconAt(index, type) && stock->GetStockIconProperty()->m_iconType.GetValue() == type;
    if (auto* custom = dynamic_cast<CktCustomIconMarker*>(marker))
        return icons->FindCustomIconAt(index, signature) && custom->GetCustomIconProperty()->m_iconSignature.GetValue() == signature;
    return false;
}

CktIconMarker* CktMarkerUtilities::FindIconMarker(CktMap* map, CktIconsProperty* icons, uint32_t index)
{
    if (map == nullptr || icons == nullptr || !map->HasMarkersSetGroupProperty())
        return nullptr;
    const auto find = [&](CktIconMarkerCollection* markers) -> CktIconMarker* {
        for (POSITION position = markers != nullptr ? markers->GetHeadPosition() : nullptr; position != nullptr;) {
            CktIconMarker* marker = markers->GetNext(position);
            if (IsSameIcon(marker, icons, index))
                return marker;
        }
        return nullptr;
    };
    CktMarkersSetGroupProperty* legend = map->GetMarkersSetGroupProperty();
    CktIconMarkersSetCollection* sets = legend->GetIconMarkersSets();
    for (POSITION setPosition = sets != nullptr ? sets->GetHeadPosition() : nullptr; setPosition != nullptr;)
        if (CktIconMarker* marker = find(sets->GetNext(setPosition)->GetIconMarkers()))
            return marker;
    return find(legend->GetIconMarkers());
}

CktTaskPriorityMarker* CktMarkerUtilities::FindTaskPriorityMarker(CktMap* map, EktTaskPriority priority)
{
    if (map == nullptr || !map->HasMarkersSetGroupProperty())
        return nullptr;
    CktTaskPriorityMarkerCollection* markers = map->GetMarkersSetGroupProperty()->GetTaskPriorityMarkers();
    for (POSITION position = markers != nullptr ? markers->GetHeadPosition() : nullptr; position != nullptr;) {
        CktTaskPriorityMarker* marker = markers->GetNext(position);
        if (marker->GetTaskPriorityProperty()->m_taskPriority.GetValue() == priority)
            return marker;
    }
    return nullptr;
}

CktTaskPercentageMarker* CktMarkerUtilities::FindTaskPercentageMarker(CktMap* map, uint8_t percent)
{
    if (map == nullptr || !map->HasMarkersSetGroupProperty())
        return nullptr;
    const uint8_t level = CktAppDataModelUtilities::PercentToTaskPercentage(percent);
    CktTaskPercentageMarkerCollection* markers = map->GetMarkersSetGroupProperty()->GetTaskPercentageMarkers();
    for (POSITION position = markers != nullptr ? markers->GetHeadPosition() : nullptr; position != nullptr;) {
        CktTaskPercentageMarker* marker = markers->GetNext(position);
        if (CktAppDataModelUtilities::PercentToTaskPercentage(marker->GetTaskPercentageProperty()->m_taskPercentage.GetValue()) == level)
            return marker;
    }
    return nullptr;
}
