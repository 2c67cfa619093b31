/*
 * Builds a speech bubble outline with rounded corners around the rectangle bounds, using the
 * topic's pointer tip and base.
 */
#include "QuartzRoundedRectangleBalloonTopicShape.h"

#include "RoundedRectSpeechBubblePath.h"

#include <Quartz/CGPath.h>

QuartzRoundedRectangleBalloonTopicShape::~QuartzRoundedRectangleBalloonTopicShape() = default;

CGMutablePathRef QuartzRoundedRectangleBalloonTopicShape::CreatePath() const
{
    RoundedRectSpeechBubblePath bubble(GetRectangleBounds(), GetPointerTip(), GetPointerBase());
    return bubble.CreatePath();
}
