// "LabelFloatingTopicShape": the shape of a free-floating topic, horizontal and vertical, with
// the margins and picture of its base.
#pragma once

#include "CktLabelFloatingTopicShapeAttribute.h"
#include "CktTopicShapeProperty.h"

class CktLabelFloatingTopicShapeProperty : public CktTopicShapeProperty {
    DECLARE_XML_COMPLEX_CLASS(CktLabelFloatingTopicShapeProperty, CktTopicShapeProperty)
    DECLARE_XML_ELEMENT_NAME(CktLabelFloatingTopicShapeProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktLabelFloatingTopicShapeProperty();
    ~CktLabelFloatingTopicShapeProperty() override;

    CktDataModelDirectValueWithDefault<EktLabelFloatingTopicShape, kDefaultSourceStyle, CktLabelFloatingTopicShapeAttribute>
        m_labelFloatingTopicShape;
    CktDataModelDirectValueWithDefault<EktLabelFloatingTopicShape, kDefaultSourceStyle, CktLabelFloatingTopicShapeAttribute>
        m_verticalLabelFloatingTopicShape;

protected:
    // None for both, then the margins.
    void OnValidateMandatoryDefaultsProperty() override;
    // In the free-floating topics' group only: the vertical shape Rectangle and the margins.
    void OnValidateDefaultsProperty() override;
};
