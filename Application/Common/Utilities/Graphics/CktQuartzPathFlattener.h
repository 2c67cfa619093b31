#pragma once

#include "CktQuartzPathApplier.h"

// Builds a copy of a path in which every curve is replaced by line segments, 2^n of them for a
// cubic curve with n from its flatness (0 to 8).
class CktQuartzPathFlattener : public CktQuartzPathApplier
{
public:
    CktQuartzPathFlattener() = default;
    ~CktQuartzPathFlattener() override;

    // A new path the caller releases; none for no path.
    CGMutablePathRef Flatten(CGPathRef path);
    static CGMutablePathRef FlattenPath(CGPathRef path);

    // The subdivision depth of a cubic curve.
    static int GetSubdivisionDepth(const CGPoint& p0, const CGPoint& p1, const CGPoint& p2, const CGPoint& p3);

    void MoveTo(const CGPoint& point) override;
    void AddLineTo(const CGPoint& point) override;
    void AddCurveTo(const CGPoint& control1, const CGPoint& control2, const CGPoint& end) override;
    void AddQuadCurveTo(const CGPoint& control, const CGPoint& end) override;
    void CloseSubpath() override;

private:
    void Subdivide(const CGPoint& p1, const CGPoint& p2, const CGPoint& p3, int depth);

    CGMutablePathRef m_path = nullptr;
};
