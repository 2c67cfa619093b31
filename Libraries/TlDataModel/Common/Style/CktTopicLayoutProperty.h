// "TopicLayout": the layout of a topic's content. Only the element for now.
#pragma once

#include "CktDataModelValueProperty.h"

class CktTopicLayoutProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTopicLayoutProperty, CktDataModelValueProperty)
public:
    CktTopicLayoutProperty();
    ~CktTopicLayoutProperty() override;
};
