// A text-label marker: its name is the label text.
#pragma once

#include "CktMarker.h"

class CktTextLabelMarker : public CktMarker {
    DECLARE_XML_COMPLEX_CLASS(CktTextLabelMarker, CktMarker)
public:
    CktTextLabelMarker();
    ~CktTextLabelMarker() override;
};
