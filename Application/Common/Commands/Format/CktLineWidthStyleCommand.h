// The line width of the style default of a kind.
#pragma once

#include "CktLineStyleProperty.h"
#include "CktStyleCommand.h"

class CktLineWidthStyleCommand : public CktStyleCommand {
    using P = CktLineStyleProperty;

public:
    CktLineWidthStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level);
    ~CktLineWidthStyleCommand() override;

    float GetLineWidth() const { return GetMember<P, &P::m_lineWidth>(); }
    void SetLineWidth(float value) { SetMember<P, &P::m_lineWidth>(value); }
};
