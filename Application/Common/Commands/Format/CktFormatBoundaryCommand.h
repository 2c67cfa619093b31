// The format of the selected boundaries, or of the style's boundary defaults: shape, colours
// and transparency, line width and dash style. Built, it reads them; executed, it writes back
// what differs as one undo step.
#pragma once

#include "CktCommand.h"
#include "CktFormatColor.h"
#include "EktBoundaryShape.h"
#include "EktLineDashStyle.h"

#include <cstdint>
#include <memory>

class CktDataModelRange;

class CktFormatBoundaryCommand : public CktCommand {
public:
    CktFormatBoundaryCommand(CktDocument* document, bool styleMode);
    ~CktFormatBoundaryCommand() override;

    void Execute() override;

    EktBoundaryShape m_boundaryShape = kBoundaryShapeLines;
    CktFormatColor m_fillColor;
    int32_t m_fillTransparency = 0;
    CktFormatColor m_lineColor;
    CktFormatColor m_defaultFillColor;
    CktFormatColor m_defaultLineColor;
    // An index of the width table; a width the table does not hold reads as no index and is
    // kept as it is unless an index is chosen.
    int32_t m_lineWidthIndex = 0;
    EktLineDashStyle m_lineDashStyle = kLineDashStyleSolid;

    CktDataModelRange* GetRange() const { return m_range.get(); }
    bool IsStyleMode() const { return m_styleMode; }

private:
    void ReadSelection();
    void ReadStyle();
    void ApplyToSelection();
    void ApplyToStyle();

    std::unique_ptr<CktDataModelRange> m_range;
    bool m_styleMode;
    int32_t m_readLineWidthIndex = 0;
    float m_readLineWidth = 0.0f;
};
