// The boundary shape of the style default.
#pragma once

#include "CktBoundaryShapeProperty.h"
#include "CktStyleCommand.h"

// Reads and writes m_boundaryShape through GetMember and SetMember of the base, with property type
// and member fixed at compile time, so this class stores no value itself.
class CktBoundaryShapeStyleCommand : public CktStyleCommand {
    using P = CktBoundaryShapeProperty;

public:
    CktBoundaryShapeStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level);
    ~CktBoundaryShapeStyleCommand() override;

    EktBoundaryShape GetBoundaryShape() const { return GetMember<P, &P::m_boundaryShape>(); }
    void SetBoundaryShape(EktBoundaryShape value) { SetMember<P, &P::m_boundaryShape>(value); }
};
