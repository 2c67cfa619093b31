/*
 * Owns the optional adornment and supplies the clipping that keeps it outside a shape.
 * DrawAdornment lets the subclass clip out its interior, then draws within a saved state, so the
 * clip does not outlast the adornment.
 */
#include "QuartzTopicShape.h"

#include "CalloutLineAdornment.h"
#include "CktQuartzGraphicsContext.h"

#include <Quartz/CGContext.h>

QuartzTopicShape::~QuartzTopicShape()
{
    delete m_adornment;
}

void QuartzTopicShape::SetAdornment(CalloutLineAdornment* adornment)
{
    // Setting the held adornment again must not delete it, or the member would dangle. Null
    // removes the current one.
    if (adornment == m_adornment)
        return;
    delete m_adornment;
    m_adornment = adornment;
}

CalloutLineAdornment* QuartzTopicShape::GetAdornment() const
{
    return m_adornment;
}

void QuartzTopicShape::DrawAdornment(CktGraphicsContext* context)
{
    if (m_adornment == nullptr)
        return;
    context->SaveState();
    ClipOutInterior(context);
    m_adornment->Draw(context);
    context->RestoreState();
}

void QuartzTopicShape::ClipOutPath(CktGraphicsContext* graphicsContext, CGPathRef path, bool fallBack)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(graphicsContext);
    if (quartz == nullptr || path == nullptr)
        return;
    CGContextRef context = quartz->GetCGContext();
    CGRect box = CGContextGetClipBoundingBox(context);
    if (fallBack && CGRectIsEmpty(box))
        box = quartz->GetClipBounds();
    CGContextBeginPath(context);
    CGContextAddPath(context, path);
    // Under the even-odd rule, a point inside both path and box counts twice and is cut out, while
    // one in the box alone stays.
    CGContextAddRect(context, box);
    CGContextEOClip(context);
}
