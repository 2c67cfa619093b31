// Edits how topics arrange their sub-topics: the distances, connection point and style and the
// alignment, each in the horizontal or the vertical attribute that a topic's growth uses, and
// the depth, shape and width factor.
#pragma once

#include "CktDualValueAccessor.h"
#include "CktRangeMemberCommand.h"
#include "CktSizeAttribute.h"
#include "CktSubTopicsAlignmentAttribute.h"
#include "CktSubTopicsConnectionPointAttribute.h"
#include "CktSubTopicsConnectionStyleAttribute.h"
#include "CktSubTopicsShapeProperty.h"

#include <memory>

class CktSubTopicsShapeCommand : public CktRangeMemberCommand<CktSubTopicsShapeProperty> {
    using P = CktSubTopicsShapeProperty;

public:
    explicit CktSubTopicsShapeCommand(CktDocument* document);
    CktSubTopicsShapeCommand(CktDocument* document, CktDataModelRange* range);
    CktSubTopicsShapeCommand(CktDocument* document, CktDataModelObject* object);
    ~CktSubTopicsShapeCommand() override;

    void Execute() override;

    float GetDistanceFromParent();
    void SetDistanceFromParent(float distance);
    float GetDistanceBetweenSiblings();
    void SetDistanceBetweenSiblings(float distance);
    EktSubTopicsConnectionPoint GetConnectionPoint();
    void SetConnectionPoint(EktSubTopicsConnectionPoint point);
    EktSubTopicsConnectionStyle GetConnectionStyle();
    void SetConnectionStyle(EktSubTopicsConnectionStyle style);
    EktSubTopicsAlignment GetAlignment();
    uint32_t GetSubTopicsDepth() { return GetMember<&P::m_subTopicsDepth>(); }
    void SetSubTopicsDepth(uint32_t depth) { SetMember<&P::m_subTopicsDepth>(depth); }

    // Both attributes of each pair, the shape and the width factor back to the style.
    void SetAllDefault();
    // Whether any of those holds an own value on the range.
    bool HasOwnValues();

private:
    void Initialize();

    using Distance = CktDualValueAccessor<float, kDefaultSourceStyle, CktSizeAttribute>;
    using ConnectionPoint = CktDualValueAccessor<EktSubTopicsConnectionPoint, kDefaultSourceStyle, CktSubTopicsConnectionPointAttribute>;
    using ConnectionStyle = CktDualValueAccessor<EktSubTopicsConnectionStyle, kDefaultSourceStyle, CktSubTopicsConnectionStyleAttribute>;
    using Alignment = CktDualValueAccessor<EktSubTopicsAlignment, kDefaultSourceAncestorsThenStyle, CktSubTopicsAlignmentAttribute>;

    std::unique_ptr<Distance> m_distanceFromParent;
    std::unique_ptr<Distance> m_distanceBetweenSiblings;
    std::unique_ptr<ConnectionPoint> m_connectionPoint;
    std::unique_ptr<ConnectionStyle> m_connectionStyle;
    std::unique_ptr<Alignment> m_alignment;
    bool m_dualEdited = false;
};
