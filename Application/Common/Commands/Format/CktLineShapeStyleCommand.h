// The line shape that new relationships of the style take.
#pragma once

#include "CktRelationshipLineShapeProperty.h"
#include "CktStyleCommand.h"

class CktLineShapeStyleCommand : public CktStyleCommand {
    using P = CktRelationshipLineShapeProperty;

public:
    CktLineShapeStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level);
    ~CktLineShapeStyleCommand() override;

    EktLineShape GetLineShape() const { return GetMember<P, &P::m_lineShape>(); }
    void SetLineShape(EktLineShape value) { SetMember<P, &P::m_lineShape>(value); }
};
