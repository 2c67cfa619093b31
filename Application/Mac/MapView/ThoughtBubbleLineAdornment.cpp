/*
 * Draws the trail as three filled and outlined ellipses, placed along the line between the two end
 * points and scaled from the reference rectangle.
 */
#include "ThoughtBubbleLineAdornment.h"

#include "CktQuartzGraphicsContext.h"

#include <Quartz/CGContext.h>

ThoughtBubbleLineAdornment::~ThoughtBubbleLineAdornment() = default;

CktFloatRect ThoughtBubbleLineAdornment::GetBubbleRect(int i) const
{
    // With a reference 100 wide, bubbles 1, 2 and 3 are 6, 12 and 18 wide.
    const float k = i * 0.18f / 3.0f;
    const float w = k * m_reference.width;
    const float h = k * m_reference.height;
    const float t = i * 0.25f;
    const float cx = (1.0f - t) * m_first.x + t * m_second.x;
    const float cy = (1.0f - t) * m_first.y + t * m_second.y;
    return CktFloatRect(cx - w / 2.0f, cy - h / 2.0f, w, h);
}

void ThoughtBubbleLineAdornment::Draw(CktGraphicsContext* graphicsContext)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(graphicsContext);
    if (quartz == nullptr)
        return;
    CGContextRef context = quartz->GetCGContext();
    // Largest first, so that a smaller bubble lies on top where two overlap.
    for (int i = 3; i >= 1; --i) {
        const CktFloatRect r = GetBubbleRect(i);
        CGContextBeginPath(context);
        CGContextAddEllipseInRect(context, CGRectMake(r.x, r.y, r.width, r.height));
        CGContextDrawPath(context, kCGPathFillStroke);
    }
}
