#pragma once

#include "CktFloatRect.h"
#include "SpeechBubblePathPiece.h"

// An arc of the ellipse in a rectangle, from a start to an end angle (radians, growing from the
// x axis towards y); the start is brought into [0, 2π] with the end following it.
class OvalPathPiece : public SpeechBubblePathPiece
{
public:
    OvalPathPiece(const CktFloatRect& rect, float startAngle, float endAngle, EktPathPieceKind kind = PathPieceOrdinary);
    ~OvalPathPiece() override;

    CktFloatPoint GetStartPoint() const override;
    CktFloatPoint GetEndPoint() const override;
    void AddToPath(CGMutablePathRef path, bool moveFirst) const override;
    void Print() const override;
    bool Split(const CktFloatPoint& start, const CktFloatPoint& end, bool incoming, SpeechBubblePathPiece** first,
               SpeechBubblePathPiece** second) const override;

    const CktFloatRect& GetRect() const { return m_rect; }
    float GetStartAngle() const { return m_startAngle; }
    float GetEndAngle() const { return m_endAngle; }

private:
    CktFloatPoint PointAt(double angle) const;

    CktFloatRect m_rect;
    float m_startAngle;
    float m_endAngle;
};
