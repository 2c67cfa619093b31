// The map legend's marker that stands for a value a topic carries: an icon, a task priority or a
// task completion level.
#pragma once

#include "CktIconSignature.h"
#include "EktTaskPriority.h"

#include <cstdint>

class CktDocument;
class CktGraphicsImage;
class CktIconMarker;
class CktIconsProperty;
class CktMap;
class CktTaskPercentageMarker;
class CktTaskPriorityMarker;

class CktMarkerUtilities {
public:
    // Whether the marker stands for the icon at the index (same stock type or same signature).
    static bool IsSameIcon(CktIconMarker* marker, CktIconsProperty* icons, uint32_t index);
    // The legend marker of the icon at the index: the icon sets in order, then the single icons;
    // null without one.
    static CktIconMarker* FindIconMarker(CktMap* map, CktIconsProperty* icons, uint32_t index);
    static CktTaskPriorityMarker* FindTaskPriorityMarker(CktMap* map, EktTaskPriority priority);
    // The marker whose percentage falls in the same completion level as the percent.
    static CktTaskPercentageMarker* FindTaskPercentageMarker(CktMap* map, uint8_t percent);
    // The signature icons keep for the picture's bytes.
    static CktIconSignature SignatureOf(const CktGraphicsImage* image);
    // Takes the topic's other icons of each mutually exclusive legend group that holds the icon
    // at the index off the topic; answers that icon's index afterwards.
    static uint32_t RemoveExclusiveIcons(CktDocument* document, CktIconsProperty* icons, uint32_t kept);
};
