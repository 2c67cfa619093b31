// "SubTopicShape": the shape of a central topic or sub-topic, "SubTopicShape" for horizontal
// layouts and "VerticalSubTopicShape" in org charts, with the margins and picture of its base.
#pragma once

#include "CktSubTopicShapeAttribute.h"
#include "CktTopicShapeProperty.h"

class CktSubTopicShapeProperty : public CktTopicShapeProperty {
    DECLARE_XML_COMPLEX_CLASS(CktSubTopicShapeProperty, CktTopicShapeProperty)
    DECLARE_XML_ELEMENT_NAME(CktSubTopicShapeProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktSubTopicShapeProperty();
    ~CktSubTopicShapeProperty() override;

    CktDataModelDirectValueWithDefault<EktSubTopicShape, kDefaultSourceStyle, CktSubTopicShapeAttribute> m_subTopicShape;
    CktDataModelDirectValueWithDefault<EktSubTopicShape, kDefaultSourceStyle, CktSubTopicShapeAttribute> m_verticalSubTopicShape;

protected:
    // Oval and Rectangle, then the margins.
    void OnValidateMandatoryDefaultsProperty() override;
    // In the sub-topic levels of the central and free-floating trees only: the vertical shape
    // (Rectangle at levels 0 and 1, Line deeper) and the vertical margins.
    void OnValidateDefaultsProperty() override;
};
