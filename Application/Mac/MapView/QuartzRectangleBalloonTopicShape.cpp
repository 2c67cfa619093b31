/*
 * Builds a speech bubble outline around the rectangle bounds, using the topic's pointer tip and
 * pointer base.
 */
#include "QuartzRectangleBalloonTopicShape.h"

#include "RectangleSpeechBubblePath.h"

#include <Quartz/CGPath.h>

QuartzRectangleBalloonTopicShape::~QuartzRectangleBalloonTopicShape() = default;

CGMutablePathRef QuartzRectangleBalloonTopicShape::CreatePath() const
{
    RectangleSpeechBubblePath bubble(GetRectangleBounds(), GetPointerTip(), GetPointerBase());
    return bubble.CreatePath();
}
