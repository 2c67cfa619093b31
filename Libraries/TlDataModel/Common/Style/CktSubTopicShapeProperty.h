// "SubTopicShape": the shape of a central topic or sub-topic. Only the element for now.
#pragma once

#include "CktDataModelValueProperty.h"

class CktSubTopicShapeProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktSubTopicShapeProperty, CktDataModelValueProperty)
public:
    CktSubTopicShapeProperty();
    ~CktSubTopicShapeProperty() override;
};
