// "SubTopicsShape": how a topic arranges its sub-topics: distances, the outline of the
// arrangement, alignments, horizontal (map) or vertical (org chart) growth and its direction,
// connection points and connection styles, most of them once for horizontal layouts and once
// for org charts. Defaults come from the style, but the growth of a topic below a vertically
// growing one follows that topic's depth, directions below the roots of trees are automatic,
// and alignments follow the nearest ancestor that sets one (not across an org chart's top).
// A change invalidates every cached default below the topic.
#pragma once

#include "CktDataModelDirectValueDefaultsCustomizer.h"
#include "CktDataModelDirectValueWithDefault.h"
#include "CktDataModelValueProperty.h"
#include "CktLevelAttribute.h"
#include "CktSizeAttribute.h"
#include "CktSubTopicsAlignmentAttribute.h"
#include "CktSubTopicsConnectionPointAttribute.h"
#include "CktSubTopicsConnectionStyleAttribute.h"
#include "CktSubTopicsGrowthAttribute.h"
#include "CktSubTopicsGrowthDirectionAttribute.h"
#include "CktSubTopicsShapeAttribute.h"
#include "CktSubTopicsShapeWidthFactorAttribute.h"
#include "CktSubTopicsVerticalAlignmentAttribute.h"
#include "CktSubTopicsVerticalGrowthDirectionAttribute.h"

#include <cstdint>

class CktTopic;

class CktSubTopicsShapeProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktSubTopicsShapeProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktSubTopicsShapeProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    // The sources of the two alignments: inside an org chart only the ancestors below the
    // org-chart topic count.
    class CktSubTopicsAlignmentDualHorizontalCustomizer : public CktDataModelDirectValueDefaultsCustomizer<EktSubTopicsAlignment> {
    public:
        explicit CktSubTopicsAlignmentDualHorizontalCustomizer(CktSubTopicsShapeProperty* owner);
        EktSubTopicsAlignment CustomizeDefaultValue(const EktSubTopicsAlignment& value, EktDefaultSourceUsed used) override;
        EktDefaultSource CustomizeDefaultSource(EktDefaultSource source) override;

    private:
        CktSubTopicsShapeProperty* m_pProperty;
    };
    class CktSubTopicsAlignmentDualVerticalCustomizer : public CktDataModelDirectValueDefaultsCustomizer<EktSubTopicsAlignment> {
    public:
        explicit CktSubTopicsAlignmentDualVerticalCustomizer(CktSubTopicsShapeProperty* owner);
        EktSubTopicsAlignment CustomizeDefaultValue(const EktSubTopicsAlignment& value, EktDefaultSourceUsed used) override;
        EktDefaultSource CustomizeDefaultSource(EktDefaultSource source) override;

    private:
        CktSubTopicsShapeProperty* m_pProperty;
    };
    // The depth rule of the growth below a vertically growing topic.
    class CktSubTopicsGrowthCustomizer : public CktDataModelDirectValueDefaultsCustomizer<EktSubTopicsGrowth> {
    public:
        explicit CktSubTopicsGrowthCustomizer(CktSubTopicsShapeProperty* owner);
        EktSubTopicsGrowth CustomizeDefaultValue(const EktSubTopicsGrowth& value, EktDefaultSourceUsed used) override;
        EktDefaultSource CustomizeDefaultSource(EktDefaultSource source) override;

    private:
        CktSubTopicsShapeProperty* m_pProperty;
    };
    // Only the central and free-floating topics take a direction from the style.
    class CktSubTopicsGrowthDirectionCustomizer : public CktDataModelDirectValueDefaultsCustomizer<EktSubTopicsGrowthDirection> {
    public:
        explicit CktSubTopicsGrowthDirectionCustomizer(CktSubTopicsShapeProperty* owner);
        EktSubTopicsGrowthDirection CustomizeDefaultValue(const EktSubTopicsGrowthDirection& value, EktDefaultSourceUsed used) override;
        EktDefaultSource CustomizeDefaultSource(EktDefaultSource source) override;

    private:
        CktSubTopicsShapeProperty* m_pProperty;
    };
    class CktSubTopicsVerticalGrowthDirectionCustomizer
        : public CktDataModelDirectValueDefaultsCustomizer<EktSubTopicsVerticalGrowthDirection> {
    public:
        explicit CktSubTopicsVerticalGrowthDirectionCustomizer(CktSubTopicsShapeProperty* owner);
        EktSubTopicsVerticalGrowthDirection CustomizeDefaultValue(const EktSubTopicsVerticalGrowthDirection& value,
                                                                  EktDefaultSourceUsed used) override;
        EktDefaultSource CustomizeDefaultSource(EktDefaultSource source) override;

    private:
        CktSubTopicsShapeProperty* m_pProperty;
    };

    CktSubTopicsShapeProperty();
    ~CktSubTopicsShapeProperty() override;

    bool IsInvalidatingAllDefaultsCaches() override;
    bool IsMergedInRange() override;

    // The growth values that apply: the effective value outside the style; inside it, by the
    // group's kind.
    EktSubTopicsGrowth GetSubTopicsGrowth();
    EktSubTopicsGrowthDirection GetSubTopicsGrowthDirection();
    EktSubTopicsVerticalGrowthDirection GetSubTopicsVerticalGrowthDirection();
    // Whether "SubTopicsGrowth" holds a value of its own.
    bool HasOwnSubTopicsGrowth() const { return !m_subTopicsGrowth.IsDefault(); }
    // When the property holds no own values but the growth and its two directions: those, with
    // their flags, packed (never 0); else 0.
    uint64_t GetOwnGrowthValuesKey();
    // Effective values.
    EktSubTopicsAlignment GetSubTopicsAlignment() const { return m_subTopicsAlignment.Get(); }
    EktSubTopicsAlignment GetSubTopicsAlignmentDualVertical() const { return m_subTopicsAlignmentDualVertical.Get(); }
    EktSubTopicsConnectionPoint GetSubTopicsTreeConnectionPoint() const { return m_subTopicsTreeConnectionPoint.Get(); }
    EktSubTopicsConnectionPoint GetVerticalSubTopicsTreeConnectionPoint() const
    {
        return m_verticalSubTopicsTreeConnectionPoint.Get();
    }
    uint32_t GetSubTopicsDepth() const { return m_subTopicsDepth.Get(); }

    // Steps of the validation of a default.
    void EnsureMapCenterTopicGrowthValid();
    void EnsureSubTopicGrowthValid(uint32_t level);

    using CktDistance = CktDataModelDirectValueWithDefault<float, kDefaultSourceStyle, CktSizeAttribute>;
    using CktAlignment = CktDataModelDirectValueWithDefault<EktSubTopicsAlignment, kDefaultSourceAncestorsThenStyle,
                                                            CktSubTopicsAlignmentAttribute>;
    using CktConnectionPoint =
        CktDataModelDirectValueWithDefault<EktSubTopicsConnectionPoint, kDefaultSourceStyle, CktSubTopicsConnectionPointAttribute>;
    using CktConnectionStyle =
        CktDataModelDirectValueWithDefault<EktSubTopicsConnectionStyle, kDefaultSourceStyle, CktSubTopicsConnectionStyleAttribute>;

    CktDistance m_distanceFromParent;
    CktDistance m_verticalDistanceFromParent;
    CktDistance m_distanceBetweenSiblings;
    CktDistance m_verticalDistanceBetweenSiblings;
    CktDataModelDirectValueWithDefault<uint32_t, kDefaultSourceStyle, CktLevelAttribute> m_subTopicsDepth;
    CktDataModelDirectValueWithDefault<EktSubTopicsShape, kDefaultSourceStyle, CktSubTopicsShapeAttribute> m_subTopicsShape;
    CktDataModelDirectValueWithDefault<float, kDefaultSourceStyle, CktSubTopicsShapeWidthFactorAttribute> m_subTopicsShapeWidthFactor;
    CktAlignment m_subTopicsAlignment{&m_dualHorizontalCustomizer};
    CktAlignment m_subTopicsAlignmentDualVertical{&m_dualVerticalCustomizer};
    CktDataModelDirectValueWithDefault<EktSubTopicsVerticalAlignment, kDefaultSourceStyle, CktSubTopicsVerticalAlignmentAttribute>
        m_subTopicsVerticalAlignment;
    CktDataModelDirectValueWithDefault<EktSubTopicsGrowth, kDefaultSourceStyle, CktSubTopicsGrowthAttribute> m_subTopicsGrowth{
        &m_growthCustomizer};
    CktDataModelDirectValueWithDefault<EktSubTopicsGrowthDirection, kDefaultSourceStyle, CktSubTopicsGrowthDirectionAttribute>
        m_subTopicsGrowthDirection{&m_growthDirectionCustomizer};
    CktDataModelDirectValueWithDefault<EktSubTopicsVerticalGrowthDirection, kDefaultSourceStyle,
                                       CktSubTopicsVerticalGrowthDirectionAttribute>
        m_subTopicsVerticalGrowthDirection{&m_verticalGrowthDirectionCustomizer};
    CktConnectionPoint m_subTopicsTreeConnectionPoint;
    CktConnectionPoint m_subTopicsConnectionPoint;
    CktConnectionPoint m_verticalSubTopicsConnectionPoint;
    CktConnectionPoint m_verticalSubTopicsTreeConnectionPoint;
    CktConnectionStyle m_subTopicsConnectionStyle;
    CktConnectionStyle m_verticalSubTopicsConnectionStyle;

protected:
    void OnValidateMandatoryDefaultsProperty() override;
    void OnValidateDefaultsProperty() override;

private:
    // The topic that holds the property, or null.
    CktTopic* GetTopic();
    // Org-chart rule of the alignment sources; the alignment is that of the value given.
    EktDefaultSource GetAlignmentDefaultSource(EktDefaultSource source, bool dualVertical);
    // The kind of the containing defaults group; 0 outside the style.
    EktStyleDefaults GetDefaultsKind();

    CktSubTopicsAlignmentDualHorizontalCustomizer m_dualHorizontalCustomizer{this};
    CktSubTopicsAlignmentDualVerticalCustomizer m_dualVerticalCustomizer{this};
    CktSubTopicsGrowthCustomizer m_growthCustomizer{this};
    CktSubTopicsGrowthDirectionCustomizer m_growthDirectionCustomizer{this};
    CktSubTopicsVerticalGrowthDirectionCustomizer m_verticalGrowthDirectionCustomizer{this};
};
