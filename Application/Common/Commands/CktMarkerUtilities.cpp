/*
 * Matches the values a topic carries with the markers in the map's legend. The three Find
 * functions walk the legend's collections and answer the first marker that fits, or null; a
 * missing map, legend or collection counts as no match. Icons are compared in one place,
 * IsSameIcon, which serves both the search and the exclusive groups. RemoveExclusiveIcons takes
 * icons off the list it is given and leaves the legend's markers alone.
 */
#include "CktMarkerUtilities.h"

#include "CktAppDataModelUtilities.h"
#include "CktCustomIconMarker.h"
#include "CktCustomIconProperty.h"
#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktIconMarker.h"
#include "CktIconMarkerCollection.h"
#include "CktIconMarkersSet.h"
#include "CktIconMarkersSetCollection.h"
#include "CktIconMarkersSetOptionsProperty.h"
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

#include <cstring>

bool CktMarkerUtilities::IsSameIcon(CktIconMarker* marker, CktIconsProperty* icons, uint32_t index)
{
    EktIconType type{};
    CktIconSignature signature;
    // The lookup comes first in the condition because it fills in the type. If it finds no stock
    // icon at the index, the comparison is skipped, so the initial value of type cannot produce a
    // false match.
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
        // A null collection gives a null starting position, so the loop ends at once. GetNext
        // returns the current marker and moves the position on.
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
    // Both percentages are reduced to a level before comparing, so a marker need not hold exactly
    // the percent asked for.
    const uint8_t level = CktAppDataModelUtilities::PercentToTaskPercentage(percent);
    CktTaskPercentageMarkerCollection* markers = map->GetMarkersSetGroupProperty()->GetTaskPercentageMarkers();
    for (POSITION position = markers != nullptr ? markers->GetHeadPosition() : nullptr; position != nullptr;) {
        CktTaskPercentageMarker* marker = markers->GetNext(position);
        if (CktAppDataModelUtilities::PercentToTaskPercentage(marker->GetTaskPercentageProperty()->m_taskPercentage.GetValue()) == level)
            return marker;
    }
    return nullptr;
}

CktIconSignature CktMarkerUtilities::SignatureOf(const CktGraphicsImage* image)
{
    CktIconSignature signature;
    // The length comes from the picture's signature, so the icon signature must have room for at
    // least that many bytes.
    std::memcpy(signature.GetBytes(), image->GetSignature().bytes, sizeof(image->GetSignature().bytes));
    return signature;
}

namespace {

bool LegendSetHasIconAt(CktIconMarkersSet* set, CktIconsProperty* icons, uint32_t index)
{
    CktIconMarkerCollection* markers = set->GetIconMarkers();
    for (POSITION position = markers->GetHeadPosition(); position != nullptr;)
        if (CktMarkerUtilities::IsSameIcon(markers->GetNext(position), icons, index))
            return true;
    return false;
}

}  // namespace

// Removing icons shifts the ones behind them, so the caller has to go on with the returned index
// instead of the one passed in.
uint32_t CktMarkerUtilities::RemoveExclusiveIcons(CktDocument* document, CktIconsProperty* icons, uint32_t kept)
{
    CktMap* map = document != nullptr ? document->GetMap() : nullptr;
    if (map == nullptr)
        return kept;
    CktIconMarkersSetCollection* sets = map->GetMarkersSetGroupProperty()->GetIconMarkersSets();
    for (POSITION position = sets->GetHeadPosition(); position != nullptr;) {
        CktIconMarkersSet* set = sets->GetNext(position);
        // A set takes part only if it is exclusive and holds the kept icon. Two other icons that
        // share an exclusive set without the kept one both stay.
        if (!set->GetIconMarkersSetOptionsProperty()->m_mutuallyExclusive.GetValue() || !LegendSetHasIconAt(set, icons, kept))
            continue;
        // Going from last to first keeps the indices still to be visited valid after a removal.
        // The test happens before the decrement, so an empty list never enters the body with a
        // wrapped unsigned index.
        for (uint32_t index = icons->GetIconsCount(); index-- > 0;) {
            if (index != kept && LegendSetHasIconAt(set, icons, index)) {
                icons->RemoveIconAt(index);
                // With kept 2, removing index 3 changes nothing, while removing index 0 moves the
                // kept icon to 1. The adjusted value also carries over to the next set.
                if (index < kept)
                    --kept;
            }
        }
    }
    return kept;
}
