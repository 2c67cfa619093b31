// "TextLabels": the text labels of a topic. Only the element for now.
#pragma once

#include "CktDataModelValueProperty.h"

class CktTextLabelsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTextLabelsProperty, CktDataModelValueProperty)
public:
    CktTextLabelsProperty();
    ~CktTextLabelsProperty() override;
};
