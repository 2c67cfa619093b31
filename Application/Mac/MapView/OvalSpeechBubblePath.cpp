/*
 * Builds an elliptical balloon outline from a whole ellipse and two cuts towards the pointer's
 * tip.
 */
#include "OvalSpeechBubblePath.h"

#include "OvalPathPiece.h"

#include <cmath>

OvalSpeechBubblePath::OvalSpeechBubblePath(const CktFloatRect& rect, const CktFloatPoint& tip,
                                           const CktFloatPoint& base)
    : SpeechBubblePath(rect, tip, base)
{
    AddPiece(new OvalPathPiece(rect, 0.0f, static_cast<float>(2.0 * M_PI)));
    CktFloatPoint first, second;
    ComputePointerBase(first, second);
    // This first cut meets the whole ellipse and leaves two halves; the second cut then works on
    // those pieces.
    SplitPiecesAlongLine(tip, second, false);
    SplitPiecesAlongLine(first, tip, true);
}

OvalSpeechBubblePath::~OvalSpeechBubblePath() = default;
