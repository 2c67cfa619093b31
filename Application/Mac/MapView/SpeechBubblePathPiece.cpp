/*
 * Gives the pieces of a balloon outline their shared defaults: end points at the origin for a
 * piece class that overrides neither getter, and a readable name for each kind.
 */
#include "SpeechBubblePathPiece.h"

SpeechBubblePathPiece::~SpeechBubblePathPiece() = default;

CktFloatPoint SpeechBubblePathPiece::GetStartPoint() const
{
    return CktFloatPoint{0.0f, 0.0f};
}

CktFloatPoint SpeechBubblePathPiece::GetEndPoint() const
{
    return CktFloatPoint{0.0f, 0.0f};
}

const char* SpeechBubblePathPiece::GetKindName(EktPathPieceKind kind)
{
    switch (kind) {
    case PathPieceOrdinary:
        return "Ordinary";
    case PathPieceRemove:
        return "Remove";
    case PathPieceConnectsToIncoming:
        return "Connects To Incoming";
    case PathPieceConnectsToOutgoing:
        return "Connects To Outgoing";
    }
    return "?";
}
