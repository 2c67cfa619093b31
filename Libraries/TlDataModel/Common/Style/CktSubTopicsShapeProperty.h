// "SubTopicsShape": how a topic lays out its sub-topics. Only the attributes that tell the
// side, growth and org-chart layout of topics for now; each reads its own value, else the
// style's default, else the built-in value (horizontal growth, automatic directions, centred
// alignment, centre connection points, depth 0).
#pragma once

#include "CktDataModelDirectValueWithDefault.h"
#include "CktDataModelValueProperty.h"
#include "CktSubTopicsAlignmentAttribute.h"
#include "CktSubTopicsConnectionPointAttribute.h"
#include "CktSubTopicsGrowthAttribute.h"
#include "CktSubTopicsGrowthDirectionAttribute.h"
#include "CktSubTopicsVerticalGrowthDirectionAttribute.h"
#include "CktXmlUnsignedIntAttribute.h"

#include <cstdint>

class CktSubTopicsShapeProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktSubTopicsShapeProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktSubTopicsShapeProperty();
    ~CktSubTopicsShapeProperty() override;

    EktSubTopicsGrowth GetSubTopicsGrowth() const;
    // Whether "SubTopicsGrowth" holds a value of its own.
    bool HasOwnSubTopicsGrowth() const { return !m_subTopicsGrowth.IsDefault(); }
    EktSubTopicsGrowthDirection GetSubTopicsGrowthDirection() const;
    EktSubTopicsVerticalGrowthDirection GetSubTopicsVerticalGrowthDirection() const;
    EktSubTopicsAlignment GetSubTopicsAlignment() const;
    EktSubTopicsAlignment GetSubTopicsAlignmentDualVertical() const;
    EktSubTopicsConnectionPoint GetSubTopicsTreeConnectionPoint() const;
    EktSubTopicsConnectionPoint GetVerticalSubTopicsTreeConnectionPoint() const;
    uint32_t GetSubTopicsDepth() const;

    CktDataModelDirectValueWithDefault<EktSubTopicsGrowth, kDefaultSourceStyle, CktSubTopicsGrowthAttribute> m_subTopicsGrowth;
    CktDataModelDirectValueWithDefault<EktSubTopicsGrowthDirection, kDefaultSourceStyle, CktSubTopicsGrowthDirectionAttribute>
        m_subTopicsGrowthDirection;
    CktDataModelDirectValueWithDefault<EktSubTopicsVerticalGrowthDirection, kDefaultSourceStyle,
                                       CktSubTopicsVerticalGrowthDirectionAttribute>
        m_subTopicsVerticalGrowthDirection;
    CktDataModelDirectValueWithDefault<EktSubTopicsAlignment, kDefaultSourceStyle, CktSubTopicsAlignmentAttribute>
        m_subTopicsAlignment;
    CktDataModelDirectValueWithDefault<EktSubTopicsAlignment, kDefaultSourceStyle, CktSubTopicsAlignmentAttribute>
        m_subTopicsAlignmentDualVertical;
    CktDataModelDirectValueWithDefault<EktSubTopicsConnectionPoint, kDefaultSourceStyle, CktSubTopicsConnectionPointAttribute>
        m_subTopicsTreeConnectionPoint;
    CktDataModelDirectValueWithDefault<EktSubTopicsConnectionPoint, kDefaultSourceStyle, CktSubTopicsConnectionPointAttribute>
        m_verticalSubTopicsTreeConnectionPoint;
    CktDataModelDirectValueWithDefault<uint32_t, kDefaultSourceStyle, CktXmlUnsignedIntAttribute> m_subTopicsDepth;
};
