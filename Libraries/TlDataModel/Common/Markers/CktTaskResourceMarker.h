// A task-resource marker: its name is the resource.
#pragma once

#include "CktMarker.h"

class CktTaskResourceMarker : public CktMarker {
    DECLARE_XML_COMPLEX_CLASS(CktTaskResourceMarker, CktMarker)
public:
    CktTaskResourceMarker();
    ~CktTaskResourceMarker() override;
};
