// The application's record of one marker value found on topics, without regard to the legend:
// one subclass per kind of value. Made by the collection walk of CktMarkerUtilities and owned by
// whoever asked for it; never part of the document.
#pragma once

#include "CObject.h"

class CktDynamicMarker : public CObject {
    DECLARE_RUNTIME_CLASS(CktDynamicMarker)
public:
    CktDynamicMarker();
    ~CktDynamicMarker() override;
};
