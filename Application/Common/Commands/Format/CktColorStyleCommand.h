// The line and fill colours of the style default of a kind.
#pragma once

#include "CktColorProperty.h"
#include "CktStyleCommand.h"

// Gives typed access to the two colour members of one style default. Reading, writing, resetting
// and testing for the default all go through the base class's member templates with the same
// member pointer, so the four accessors of a colour must change together.
class CktColorStyleCommand : public CktStyleCommand {
    using P = CktColorProperty;

public:
    CktColorStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level);
    ~CktColorStyleCommand() override;

    uint32_t GetLineColor() const { return GetMember<P, &P::m_lineColor>(); }
    void SetLineColor(uint32_t value) { SetMember<P, &P::m_lineColor>(value); }
    void SetLineColorDefault() { SetMemberDefault<P, &P::m_lineColor>(); }
    bool IsLineColorDefault() const { return IsMemberDefault<P, &P::m_lineColor>(); }
    uint32_t GetFillColor() const { return GetMember<P, &P::m_fillColor>(); }
    void SetFillColor(uint32_t value) { SetMember<P, &P::m_fillColor>(value); }
    void SetFillColorDefault() { SetMemberDefault<P, &P::m_fillColor>(); }
    bool IsFillColorDefault() const { return IsMemberDefault<P, &P::m_fillColor>(); }
};
