// A marker that stands for an icon: a stock icon or a custom picture.
#pragma once

#include "CktMarker.h"

class CObject;

class CktIconMarker : public CktMarker {
    DECLARE_XML_ABSTRACT_COMPLEX_CLASS(CktIconMarker, CktMarker)
public:
    CktIconMarker();
    ~CktIconMarker() override;

    // The platform picture that draws the icon; the host's, never the caller's.
    virtual CObject* GetImageObject() = 0;
};
