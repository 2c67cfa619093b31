// "LabelFloatingTopicShape": the shape of a free-floating topic. Only the element for now.
#pragma once

#include "CktDataModelValueProperty.h"

class CktLabelFloatingTopicShapeProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktLabelFloatingTopicShapeProperty, CktDataModelValueProperty)
public:
    CktLabelFloatingTopicShapeProperty();
    ~CktLabelFloatingTopicShapeProperty() override;
};
