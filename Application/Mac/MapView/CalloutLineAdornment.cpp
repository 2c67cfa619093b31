/*
 * Strokes one straight segment between two stored points in the stroke colour already current, and
 * draws nothing when no Quartz context is found.
 */
#include "CalloutLineAdornment.h"

#include "CktQuartzGraphicsContext.h"

#include <Quartz/CGContext.h>
#include <algorithm>

CalloutLineAdornment::~CalloutLineAdornment() = default;

void CalloutLineAdornment::Draw(CktGraphicsContext* graphicsContext)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(graphicsContext);
    if (quartz == nullptr)
        return;
    CGContextRef context = quartz->GetCGContext();
    CGContextSaveGState(context);
    // One device pixel wide, but at least 0.1: a pixel length of 0.05 gives 0.1, while 0.3 stays
    // 0.3.
    CGContextSetLineWidth(context, std::max(graphicsContext->GetDevicePixelLength(), 0.1f));
    CGContextBeginPath(context);
    CGContextMoveToPoint(context, m_first.x, m_first.y);
    CGContextAddLineToPoint(context, m_second.x, m_second.y);
    CGContextStrokePath(context);
    CGContextRestoreGState(context);
}
