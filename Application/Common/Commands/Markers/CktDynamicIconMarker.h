// The record of an icon used on topics; the picture is the topic's (the document keeps it), whether or not the legend names it.
#pragma once

#include "CktDynamicMarker.h"

class CktGraphicsImage;

class CktDynamicIconMarker : public CktDynamicMarker {
    DECLARE_RUNTIME_CLASS(CktDynamicIconMarker)
public:
    explicit CktDynamicIconMarker(CktGraphicsImage* value) : m_value(value) {}
    ~CktDynamicIconMarker() override;

    CktGraphicsImage* GetValue() const { return m_value; }
    void SetValue(CktGraphicsImage* value) { m_value = value; }

private:
    CktGraphicsImage* m_value;
};
