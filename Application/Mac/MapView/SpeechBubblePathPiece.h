#pragma once

#include "CktFloatPoint.h"

#include <Quartz/CGPath.h>
#include <cstdint>

// What the outline does with a piece once the wedge has been cut in.
enum EktPathPieceKind : int32_t {
    PathPieceOrdinary = 0,
    PathPieceRemove = 1,
    // Drawn, then a line to the tip follows.
    PathPieceConnectsToIncoming = 2,
    // Reached by a line from the tip, then drawn.
    PathPieceConnectsToOutgoing = 3
};

// One piece of a balloon's base outline.
class SpeechBubblePathPiece
{
public:
    explicit SpeechBubblePathPiece(EktPathPieceKind kind = PathPieceOrdinary) : m_kind(kind) {}
    SpeechBubblePathPiece(const SpeechBubblePathPiece&) = delete;
    SpeechBubblePathPiece& operator=(const SpeechBubblePathPiece&) = delete;
    virtual ~SpeechBubblePathPiece();

    virtual CktFloatPoint GetStartPoint() const;
    virtual CktFloatPoint GetEndPoint() const;
    virtual void AddToPath(CGMutablePathRef path, bool moveFirst) const = 0;
    // One line describing the piece on standard output.
    virtual void Print() const = 0;
    // Cuts the piece where the segment crosses it: true with the two new pieces, the caller's,
    // whose kinds say which half lies inside the wedge.
    virtual bool Split(const CktFloatPoint& start, const CktFloatPoint& end, bool incoming,
                       SpeechBubblePathPiece** first, SpeechBubblePathPiece** second) const = 0;

    EktPathPieceKind GetKind() const { return m_kind; }
    void SetKind(EktPathPieceKind kind) { m_kind = kind; }

protected:
    static const char* GetKindName(EktPathPieceKind kind);

private:
    EktPathPieceKind m_kind;
};

// Whether a piece is where the outline comes back from the tip.
struct ConnectsToOutgoing {
    bool operator()(const SpeechBubblePathPiece* piece) const
    {
        return piece->GetKind() == PathPieceConnectsToOutgoing;
    }
};
