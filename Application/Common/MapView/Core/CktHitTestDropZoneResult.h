// What a drop-target test found: the target, the sibling beside which a drop inserts (or none)
// and the drop zone. Zero when made.
#pragma once

#include <cstdint>

class CktDataModelObject;

class CktHitTestDropZoneResult {
public:
    enum : uint32_t {
        ZoneTopic = 1,
        ZoneInsertionGap = 2,
        ZoneInsertionBand = 4,
        ZoneLeftStrip = 8,
        ZoneRightStrip = 16,
        ZoneMiddleUpper = 32,
        ZoneMiddleLower = 64,
    };

    CktDataModelObject* m_pTarget = nullptr;
    CktDataModelObject* m_pSibling = nullptr;
    uint32_t m_dropZone = 0;
};
