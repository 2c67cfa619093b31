// Tag of the legend's list of text colours: its class is its whole meaning.
#pragma once

#include "CktStaticMarkerGroup.h"

class CktStaticTextColorMarkerGroup : public CktStaticMarkerGroup {
    DECLARE_RUNTIME_CLASS(CktStaticTextColorMarkerGroup)
public:
    CktStaticTextColorMarkerGroup();
    ~CktStaticTextColorMarkerGroup() override;
};
