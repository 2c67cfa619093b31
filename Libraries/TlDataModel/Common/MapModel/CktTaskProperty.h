// "Task": the task data of a topic. Only the element for now.
#pragma once

#include "CktDataModelValueProperty.h"

class CktTaskProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTaskProperty, CktDataModelValueProperty)
public:
    CktTaskProperty();
    ~CktTaskProperty() override;
};
