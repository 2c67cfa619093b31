/*
 * Caps the level of the four sub-topic kinds, so 7 becomes 4 and 2 stays; kind is only read.
 */
#include "CktStyleDefaultsUtilities.h"

void CktStyleDefaultsUtilities::MakeEditable(EktStyleDefaults& kind, uint32_t& level)
{
    switch (kind) {
    case kStyleDefaultsRootSubTopic:
    case kStyleDefaultsCalloutSubTopic:
    case kStyleDefaultsLabelSubTopic:
    case kStyleDefaultsOrgChartSubTopic:
        if (level > 4)
            level = 4;
        break;
    default:
        break;
    }
}
