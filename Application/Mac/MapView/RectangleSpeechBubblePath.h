/*
 * Describes a square-cornered speech bubble, assembled wholly in its constructor from straight
 * pieces.
 */
#pragma once

#include "SpeechBubblePath.h"

class RectangleSpeechBubblePath : public SpeechBubblePath
{
public:
    RectangleSpeechBubblePath(const CktFloatRect& rect, const CktFloatPoint& tip, const CktFloatPoint& base);
    ~RectangleSpeechBubblePath() override;
};
