// Helpers over the document model for the map view.
#pragma once

#include "CktFloatRect.h"

class CktTopicMapViewCache;

class CktAppDataModelUtilities {
public:
    // The topic's content area: the topic rectangle less both side extensions and the structure
    // margins.
    static CktFloatRect GetTopicInnerRect(const CktTopicMapViewCache& record);
};
