#pragma once

#include <Quartz/CGPath.h>

// Walks the elements of a path and hands each to the operation of its kind.
class CktQuartzPathApplier
{
public:
    CktQuartzPathApplier() = default;
    CktQuartzPathApplier(const CktQuartzPathApplier&) = delete;
    CktQuartzPathApplier& operator=(const CktQuartzPathApplier&) = delete;
    virtual ~CktQuartzPathApplier();

    // Nothing for no path.
    virtual void Apply(CGPathRef path);

    virtual void MoveTo(const CGPoint& point) = 0;
    virtual void AddLineTo(const CGPoint& point) = 0;
    virtual void AddCurveTo(const CGPoint& control1, const CGPoint& control2, const CGPoint& end) = 0;
    virtual void AddQuadCurveTo(const CGPoint& control, const CGPoint& end) = 0;
    virtual void CloseSubpath() = 0;
};
