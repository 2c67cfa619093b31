// "Color": the fill and line colours (0xAARRGGBB) of a topic, boundary or relationship, and the
// "DefaultColor" of the style's topic and relationship groups. Defaults: a topic's fill from the
// style walk, or the reviewer's fill for a topic under review; a topic's line from its nearest
// ancestor that sets one, else the style; a boundary's fill from its topic with a quarter of
// the alpha, its line from the topics above it.
#pragma once

#include "CktColorAttribute.h"
#include "CktDataModelDirectValueDefaultsCustomizer.h"
#include "CktDataModelDirectValueWithDefault.h"
#include "CktDataModelValueProperty.h"

#include <cstdint>

class CktDataModelObject;

class CktColorProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktColorProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktColorProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    class CktFillColorCustomizer : public CktDataModelDirectValueDefaultsCustomizer<uint32_t> {
    public:
        explicit CktFillColorCustomizer(CktColorProperty* owner);
        uint32_t CustomizeDefaultValue(const uint32_t& value, EktDefaultSourceUsed used) override;
        EktDefaultSource CustomizeDefaultSource(EktDefaultSource source) override;

    private:
        CktColorProperty* m_pProperty;
    };

    class CktLineColorCustomizer : public CktDataModelDirectValueDefaultsCustomizer<uint32_t> {
    public:
        explicit CktLineColorCustomizer(CktColorProperty* owner);
        uint32_t CustomizeDefaultValue(const uint32_t& value, EktDefaultSourceUsed used) override;
        EktDefaultSource CustomizeDefaultSource(EktDefaultSource source) override;

    private:
        CktColorProperty* m_pProperty;
    };

    // The review model's answer for a topic under review: true, with the reviewer's topic fill
    // colour, when the topic's reviewer has formatting that sets one.
    using ReviewTopicFillColorLookup = bool (*)(CktDataModelObject* topic, uint32_t& fillColor);
    // Installs the lookup (null removes it) and answers the one installed before.
    static ReviewTopicFillColorLookup SetReviewTopicFillColorLookup(ReviewTopicFillColorLookup lookup);
    // The installed lookup's answer for the topic; false without a lookup.
    static bool FindReviewTopicFillColor(CktDataModelObject* topic, uint32_t& fillColor);

    CktColorProperty();
    ~CktColorProperty() override;

    bool IsMergedInRange() override;

protected:
    void OnValidateMandatoryDefaultsProperty() override;
    void OnAfterResetDefaultsPropertyToSuperLevel() override;

private:
    CktFillColorCustomizer m_fillColorCustomizer{this};
    CktLineColorCustomizer m_lineColorCustomizer{this};

public:
    CktDataModelDirectValueWithDefault<uint32_t, kDefaultSourceStyle, CktColorAttribute> m_fillColor{&m_fillColorCustomizer};
    CktDataModelDirectValueWithDefault<uint32_t, kDefaultSourceAncestorsThenStyle, CktColorAttribute> m_lineColor{
        &m_lineColorCustomizer};
};
