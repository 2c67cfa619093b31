#pragma once

#include "SpeechBubblePathPiece.h"

// A straight piece of a balloon outline.
class LinearPathPiece : public SpeechBubblePathPiece
{
public:
    LinearPathPiece(const CktFloatPoint& start, const CktFloatPoint& end, EktPathPieceKind kind = PathPieceOrdinary);
    ~LinearPathPiece() override;

    CktFloatPoint GetStartPoint() const override { return m_start; }
    CktFloatPoint GetEndPoint() const override { return m_end; }
    // Without moveFirst, on a path that has a current point, only the line to the end.
    void AddToPath(CGMutablePathRef path, bool moveFirst) const override;
    void Print() const override;
    bool Split(const CktFloatPoint& start, const CktFloatPoint& end, bool incoming, SpeechBubblePathPiece** first,
               SpeechBubblePathPiece** second) const override;

private:
    CktFloatPoint m_start;
    CktFloatPoint m_end;
};
