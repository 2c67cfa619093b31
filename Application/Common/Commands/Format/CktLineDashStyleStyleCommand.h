// The dash style of the style default of a kind.
#pragma once

#include "CktLineStyleProperty.h"
#include "CktStyleCommand.h"

// Touches only m_lineDashStyle of the line style property; the width is another member of that
// property and is changed through the line width style command.
class CktLineDashStyleStyleCommand : public CktStyleCommand {
    using P = CktLineStyleProperty;

public:
    CktLineDashStyleStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level);
    ~CktLineDashStyleStyleCommand() override;

    EktLineDashStyle GetLineDashStyle() const { return GetMember<P, &P::m_lineDashStyle>(); }
    void SetLineDashStyle(EktLineDashStyle value) { SetMember<P, &P::m_lineDashStyle>(value); }
};
