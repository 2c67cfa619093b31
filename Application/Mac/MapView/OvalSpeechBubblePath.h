/*
 * An elliptical balloon with a pointer, built entirely in its constructor.
 */
#pragma once

#include "SpeechBubblePath.h"

class OvalSpeechBubblePath : public SpeechBubblePath
{
public:
    OvalSpeechBubblePath(const CktFloatRect& rect, const CktFloatPoint& tip, const CktFloatPoint& base);
    ~OvalSpeechBubblePath() override;
};
