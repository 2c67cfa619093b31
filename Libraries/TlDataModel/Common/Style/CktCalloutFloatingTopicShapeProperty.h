// "CalloutFloatingTopicShape": the shape of a callout or summary topic, horizontal and
// vertical, with the margins and picture of its base.
#pragma once

#include "CktCalloutFloatingTopicShapeAttribute.h"
#include "CktTopicShapeProperty.h"

class CktCalloutFloatingTopicShapeProperty : public CktTopicShapeProperty {
    DECLARE_XML_COMPLEX_CLASS(CktCalloutFloatingTopicShapeProperty, CktTopicShapeProperty)
    DECLARE_XML_ELEMENT_NAME(CktCalloutFloatingTopicShapeProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCalloutFloatingTopicShapeProperty();
    ~CktCalloutFloatingTopicShapeProperty() override;

    CktDataModelDirectValueWithDefault<EktCalloutFloatingTopicShape, kDefaultSourceStyle, CktCalloutFloatingTopicShapeAttribute>
        m_calloutFloatingTopicShape;
    CktDataModelDirectValueWithDefault<EktCalloutFloatingTopicShape, kDefaultSourceStyle, CktCalloutFloatingTopicShapeAttribute>
        m_verticalCalloutFloatingTopicShape;

protected:
    // None for both, then the margins.
    void OnValidateMandatoryDefaultsProperty() override;
    // Nothing, in every group: not even the margins.
    void OnValidateDefaultsProperty() override;
};
