/*
 * A straight outline piece that can append itself to a path and be cut where another segment
 * crosses it. Split leaves the piece itself unchanged and hands two new pieces to the caller,
 * marked as joining the pointer or as to be removed.
 */
#include "LinearPathPiece.h"

#include "CktFloatVector2D.h"

#include <cmath>
#include <cstdio>

LinearPathPiece::LinearPathPiece(const CktFloatPoint& start, const CktFloatPoint& end, EktPathPieceKind kind)
    : SpeechBubblePathPiece(kind), m_start(start), m_end(end)
{
}

LinearPathPiece::~LinearPathPiece() = default;

void LinearPathPiece::AddToPath(CGMutablePathRef path, bool moveFirst) const
{
    if (moveFirst || CGPathIsEmpty(path))
        CGPathMoveToPoint(path, nullptr, m_start.x, m_start.y);
    CGPathAddLineToPoint(path, nullptr, m_end.x, m_end.y);
}

void LinearPathPiece::Print() const
{
    std::printf("Line (%g, %g) - (%g, %g) %s\n", m_start.x, m_start.y, m_end.x, m_end.y, GetKindName(GetKind()));
}

bool LinearPathPiece::Split(const CktFloatPoint& start, const CktFloatPoint& end, bool incoming,
                            SpeechBubblePathPiece** first, SpeechBubblePathPiece** second) const
{
    const CktFloatVector2D p0(m_start.x, m_start.y);
    const CktFloatVector2D d = CktFloatVector2D(m_end.x, m_end.y) - p0;
    const CktFloatVector2D q0(start.x, start.y);
    const CktFloatVector2D e = CktFloatVector2D(end.x, end.y) - q0;
    const float c = e.Kross(d);
    // Parallel segments, or one of almost no length, have no single crossing. The output pointers
    // are left untouched on every failure.
    if (std::fabs(c) < 1e-6f)
        return false;
    // Here t runs along this piece and u along the cutting segment. For (0, 0) to (10, 0) cut by
    // (4, -5) to (4, 5), t is 0.4 and u is 0.5, so the cut is at (4, 0).
    const float t = e.Kross(q0 - p0) / c;
    const float u = d.Kross(q0 - p0) / c;
    if (!(t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f))
        return false;
    const CktFloatPoint x = p0 + t * d;
    *first = new LinearPathPiece(m_start, x, incoming ? PathPieceConnectsToIncoming : PathPieceRemove);
    *second = new LinearPathPiece(x, m_end, incoming ? PathPieceRemove : PathPieceConnectsToOutgoing);
    return true;
}
