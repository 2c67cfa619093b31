// The kinds of defaults groups of a style, from the most particular to the most general; the
// kinds of sub-topic levels go together with a level (NoStyleDefaultsLevel where there is none).
#pragma once

#include <cstdint>

enum EktStyleDefaults : int32_t {
    kStyleDefaultsNone = 0,
    kStyleDefaultsRootTopic = 1,
    kStyleDefaultsRootSubTopic = 2,
    kStyleDefaultsCalloutTopic = 3,
    kStyleDefaultsCalloutSubTopic = 4,
    kStyleDefaultsLabelTopic = 5,
    kStyleDefaultsLabelSubTopic = 6,
    kStyleDefaultsRelationship = 7,
    kStyleDefaultsBoundary = 8,
    kStyleDefaultsImage = 9,
    kStyleDefaultsOrgChartTopic = 10,
    kStyleDefaultsOrgChartSubTopic = 11
};

constexpr uint32_t NoStyleDefaultsLevel = 0xFFFFFFFF;
