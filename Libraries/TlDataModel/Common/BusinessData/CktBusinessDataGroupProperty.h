// "BusinessDataGroup": the business data of a topic. Only the element for now.
#pragma once

#include "CktDataModelGroupProperty.h"

class CktBusinessDataGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktBusinessDataGroupProperty, CktDataModelGroupProperty)
public:
    CktBusinessDataGroupProperty();
    ~CktBusinessDataGroupProperty() override;
};
