// "TopicAtLevelDefaultsGroup": the defaults of the sub-topics of one tree level, stored in a
// level array of the style sheet at its "Level" (0 is the first level below a main topic).
// "Level" is a plain attribute: setting it reports no change.
#pragma once

#include "CktTopicDefaultsGroupProperty.h"
#include "CktXmlDirectAttribute.h"

#include <cstdint>

class CktLevelAttribute;

class CktTopicAtLevelDefaultsGroupProperty : public CktTopicDefaultsGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTopicAtLevelDefaultsGroupProperty, CktTopicDefaultsGroupProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTopicAtLevelDefaultsGroupProperty();
    ~CktTopicAtLevelDefaultsGroupProperty() override;

    bool IsMandatory() override;
    // The index is the "Level" (0 while absent).
    uint32_t GetArrayIndex() const override;
    void SetArrayIndex(uint32_t index) override;
    bool IsCoreAttributeName(const CktXmlName& name) override;

    CktXmlDirectAttribute<uint32_t, CktLevelAttribute> m_level;
};
