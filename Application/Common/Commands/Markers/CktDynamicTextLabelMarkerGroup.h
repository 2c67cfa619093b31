// Tag of the group of text labels used on topics that the legend does not name: its class is its whole meaning.
#pragma once

#include "CObject.h"

class CktDynamicTextLabelMarkerGroup : public CObject {
    DECLARE_RUNTIME_CLASS(CktDynamicTextLabelMarkerGroup)
public:
    CktDynamicTextLabelMarkerGroup();
    ~CktDynamicTextLabelMarkerGroup() override;
};
