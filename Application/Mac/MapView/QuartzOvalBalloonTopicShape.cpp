/*
 * Builds a speech bubble outline from the same ellipse as the oval shape, so both leave equal room
 * around the text.
 */
#include "QuartzOvalBalloonTopicShape.h"

#include "OvalSpeechBubblePath.h"
#include "QuartzOvalTopicShape.h"

#include <Quartz/CGPath.h>

QuartzOvalBalloonTopicShape::~QuartzOvalBalloonTopicShape() = default;

CGMutablePathRef QuartzOvalBalloonTopicShape::CreatePath() const
{
    OvalSpeechBubblePath bubble(QuartzOvalTopicShape::ComputeEllipseRect(GetRect(), GetMargin()), GetPointerTip(),
                                GetPointerBase());
    return bubble.CreatePath();
}
