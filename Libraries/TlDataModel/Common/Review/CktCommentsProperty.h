// "Comments": the comments on a topic. Only the element for now.
#pragma once

#include "CktDataModelValueProperty.h"

class CktCommentsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktCommentsProperty, CktDataModelValueProperty)
public:
    CktCommentsProperty();
    ~CktCommentsProperty() override;
};
