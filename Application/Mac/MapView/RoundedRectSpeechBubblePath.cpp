/*
 * Outlines a rounded rectangle with a pointer: corner arcs and edges alternate in one closed ring,
 * which is then cut by the pointer's two sides.
 */
#include "RoundedRectSpeechBubblePath.h"

#include "LinearPathPiece.h"
#include "OvalPathPiece.h"

#include <algorithm>
#include <cmath>

RoundedRectSpeechBubblePath::RoundedRectSpeechBubblePath(const CktFloatRect& rect, const CktFloatPoint& tip,
                                                         const CktFloatPoint& base)
    : SpeechBubblePath(rect, tip, base)
{
    const float x0 = rect.GetMinX(), y0 = rect.GetMinY(), x1 = rect.GetMaxX(), y1 = rect.GetMaxY();
    // Measured on the bounds passed in: a height of 15 gives a radius of 3 and arc boxes 6 across.
    const float r = std::min(0.2f * rect.height, 4.0f);
    const float d = 2.0f * r;
    const float pi = static_cast<float>(M_PI);
    // Each piece ends where the next begins; this arc runs from the edge at y1 round to x0, where
    // the following line starts.
    AddPiece(new OvalPathPiece(CktFloatRect(x0, y1 - d, d, d), pi / 2.0f, pi));
    AddPiece(new LinearPathPiece({x0, y1 - r}, {x0, y0 + r}));
    AddPiece(new OvalPathPiece(CktFloatRect(x0, y0, d, d), pi, 3.0f * pi / 2.0f));
    AddPiece(new LinearPathPiece({x0 + r, y0}, {x1 - r, y0}));
    AddPiece(new OvalPathPiece(CktFloatRect(x1 - d, y0, d, d), 3.0f * pi / 2.0f, 2.0f * pi));
    AddPiece(new LinearPathPiece({x1, y0 + r}, {x1, y1 - r}));
    AddPiece(new OvalPathPiece(CktFloatRect(x1 - d, y1 - d, d, d), 0.0f, pi / 2.0f));
    AddPiece(new LinearPathPiece({x1 - r, y1}, {x0 + r, y1}));
    CktFloatPoint first, second;
    ComputePointerBase(first, second);
    SplitPiecesAlongLine(first, tip, true);
    SplitPiecesAlongLine(tip, second, false);
    // Needs both cuts made first, as it looks for the outgoing piece. It drops whole pieces, such
    // as a corner arc, caught within the pointer's opening.
    RemoveEnclosedPieces();
}

RoundedRectSpeechBubblePath::~RoundedRectSpeechBubblePath() = default;
