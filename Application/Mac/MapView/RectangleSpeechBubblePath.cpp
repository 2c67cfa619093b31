/*
 * Outlines a rectangle with a pointer: four edges are laid end to end, then split where the
 * pointer's two sides meet them. The edges must run in one direction round the rectangle, because
 * the path is drawn in piece order.
 */
#include "RectangleSpeechBubblePath.h"

#include "LinearPathPiece.h"

RectangleSpeechBubblePath::RectangleSpeechBubblePath(const CktFloatRect& rect, const CktFloatPoint& tip,
                                                     const CktFloatPoint& base)
    : SpeechBubblePath(rect, tip, base)
{
    const float x0 = rect.GetMinX(), y0 = rect.GetMinY(), x1 = rect.GetMaxX(), y1 = rect.GetMaxY();
    AddPiece(new LinearPathPiece({x0, y1}, {x0, y0}));
    AddPiece(new LinearPathPiece({x0, y0}, {x1, y0}));
    AddPiece(new LinearPathPiece({x1, y0}, {x1, y1}));
    AddPiece(new LinearPathPiece({x1, y1}, {x0, y1}));
    CktFloatPoint first, second;
    ComputePointerBase(first, second);
    SplitPiecesAlongLine(first, tip, true);
    SplitPiecesAlongLine(tip, second, false);
}

RectangleSpeechBubblePath::~RectangleSpeechBubblePath() = default;
