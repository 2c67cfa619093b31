// The format of the selected relationships, or of the style's relationship defaults: line
// colour, width and dash style, the arrowheads, the line shape and automatic routing. Built, it
// reads them; executed, it writes back what differs as one undo step.
#pragma once

#include "CktCommand.h"
#include "CktFormatColor.h"
#include "EktConnectionShape.h"
#include "EktLineDashStyle.h"
#include "EktLineShape.h"

#include <cstdint>
#include <memory>

class CktDataModelRange;

class CktFormatRelationshipCommand : public CktCommand {
public:
    CktFormatRelationshipCommand(CktDocument* document, bool styleMode);
    ~CktFormatRelationshipCommand() override;

    void Execute() override;

    CktFormatColor m_lineColor;
    CktFormatColor m_defaultLineColor;
    int32_t m_lineWidthIndex = 0;
    EktLineDashStyle m_lineDashStyle = kLineDashStyleSolid;
    EktConnectionShape m_startArrowhead = kConnectionShapeNoArrow;
    EktConnectionShape m_endArrowhead = kConnectionShapeNoArrow;
    EktLineShape m_lineShape = kLineShapeBezier;
    bool m_autoRoute = true;

    CktDataModelRange* GetRange() const { return m_range.get(); }

private:
    void ReadSelection();
    void ReadStyle();
    void ApplyToSelection();
    void ApplyToStyle();

    bool m_styleMode;
    std::unique_ptr<CktDataModelRange> m_range;
    int32_t m_readLineWidthIndex = 0;
};
