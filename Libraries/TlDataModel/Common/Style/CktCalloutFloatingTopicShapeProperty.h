// "CalloutFloatingTopicShape": the shape of a callout or summary topic. Only the element for
// now.
#pragma once

#include "CktDataModelValueProperty.h"

class CktCalloutFloatingTopicShapeProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktCalloutFloatingTopicShapeProperty, CktDataModelValueProperty)
public:
    CktCalloutFloatingTopicShapeProperty();
    ~CktCalloutFloatingTopicShapeProperty() override;
};
