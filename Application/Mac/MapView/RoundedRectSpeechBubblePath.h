/*
 * Describes a speech bubble with rounded corners, assembled wholly in its constructor.
 */
#pragma once

#include "SpeechBubblePath.h"

class RoundedRectSpeechBubblePath : public SpeechBubblePath
{
public:
    RoundedRectSpeechBubblePath(const CktFloatRect& rect, const CktFloatPoint& tip, const CktFloatPoint& base);
    ~RoundedRectSpeechBubblePath() override;
};
