/*
 * Turns a Quartz path into a sequence of virtual calls, one for each element in path order, which
 * derived classes implement.
 */
#include "CktQuartzPathApplier.h"

CktQuartzPathApplier::~CktQuartzPathApplier() = default;

void CktQuartzPathApplier::Apply(CGPathRef path)
{
    if (path == nullptr)
        return;
    // CGPathApply takes a plain function pointer, so the lambda can capture nothing and the object
    // travels through the info argument.
    CGPathApply(path, this, [](void* info, const CGPathElement* element) {
        CktQuartzPathApplier* applier = static_cast<CktQuartzPathApplier*>(info);
        const CGPoint* p = element->points;
        switch (element->type) {
        case kCGPathElementMoveToPoint:
            applier->MoveTo(p[0]);
            break;
        case kCGPathElementAddLineToPoint:
            applier->AddLineTo(p[0]);
            break;
        case kCGPathElementAddQuadCurveToPoint:
            applier->AddQuadCurveTo(p[0], p[1]);
            break;
        case kCGPathElementAddCurveToPoint:
            applier->AddCurveTo(p[0], p[1], p[2]);
            break;
        case kCGPathElementCloseSubpath:
            applier->CloseSubpath();
            break;
        }
    });
}
