// The marker values that topics carry, one keyed map per kind, filled by the collection walk of
// CktMarkerUtilities: each value maps to its record (null when no records were asked for). Only
// the kinds switched on are collected. The maps own the records they hold.
#pragma once

#include "CString.h"
#include "CktIconSignature.h"
#include "EktTaskPriority.h"

#include <cstdint>
#include <map>
#include <unordered_map>

class CktDynamicFillColorMarker;
class CktDynamicIconMarker;
class CktDynamicTaskCategoryMarker;
class CktDynamicTaskPercentageMarker;
class CktDynamicTaskPriorityMarker;
class CktDynamicTaskResourceMarker;
class CktDynamicTextColorMarker;
class CktDynamicTextLabelMarker;

class CktMarkerValueMaps {
public:
    enum EktKind : uint32_t {
        kTextColors = 1,
        kFillColors = 2,
        kPriorities = 4,
        kPercentages = 8,
        kResources = 16,
        kCategories = 32,
        kIcons = 64,
        kTextLabels = 128,
        kAll = 255
    };
    struct SignatureHash {
        size_t operator()(const CktIconSignature& signature) const { return signature.Hash(); }
    };

    explicit CktMarkerValueMaps(uint32_t kinds) : m_kinds(kinds) {}
    ~CktMarkerValueMaps();
    CktMarkerValueMaps(const CktMarkerValueMaps&) = delete;
    CktMarkerValueMaps& operator=(const CktMarkerValueMaps&) = delete;

    bool Wants(EktKind kind) const { return (m_kinds & kind) != 0; }

    std::map<uint32_t, CktDynamicTextColorMarker*> m_textColors;
    std::map<uint32_t, CktDynamicFillColorMarker*> m_fillColors;
    std::map<EktTaskPriority, CktDynamicTaskPriorityMarker*> m_priorities;
    std::map<uint8_t, CktDynamicTaskPercentageMarker*> m_percentages;
    std::map<CString, CktDynamicTaskResourceMarker*> m_resources;
    std::map<CString, CktDynamicTaskCategoryMarker*> m_categories;
    std::unordered_map<CktIconSignature, CktDynamicIconMarker*, SignatureHash> m_icons;
    std::map<CString, CktDynamicTextLabelMarker*> m_textLabels;

private:
    uint32_t m_kinds;
};
