// The style sheet of a map or of a style document ("StyleGroup"); its defaults groups come with
// the style model.
#pragma once

#include "CktDataModelGroupProperty.h"

class CktStyleGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktStyleGroupProperty, CktDataModelGroupProperty)
    DECLARE_XML_GLOBAL_ELEMENT(CktStyleGroupProperty)
public:
    CktStyleGroupProperty();
    ~CktStyleGroupProperty() override;
};
