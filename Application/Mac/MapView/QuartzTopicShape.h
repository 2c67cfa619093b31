#pragma once

#include "CktTopicShape.h"

#include <Quartz/CGPath.h>

class CalloutLineAdornment;

// A topic shape drawn with Quartz, with an optional adornment it owns.
class QuartzTopicShape : public CktTopicShape
{
public:
    using CktTopicShape::CktTopicShape;
    ~QuartzTopicShape() override;

    // The shape takes the adornment over, deleting the one it held.
    virtual void SetAdornment(CalloutLineAdornment* adornment);
    virtual CalloutLineAdornment* GetAdornment() const;
    // Draws the adornment outside the outline.
    virtual void DrawAdornment(CktGraphicsContext* context);

protected:
    // Adds the path and the area the context can draw in and clips with the even-odd rule. With
    // fallBack, an empty clip box gives way to the context's own drawable bounds.
    static void ClipOutPath(CktGraphicsContext* context, CGPathRef path, bool fallBack);

private:
    CalloutLineAdornment* m_adornment = nullptr;
};
