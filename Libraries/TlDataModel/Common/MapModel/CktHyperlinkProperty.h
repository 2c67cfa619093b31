// "Hyperlink": the hyperlink of a topic. Only the element for now.
#pragma once

#include "CktDataModelValueProperty.h"

class CktHyperlinkProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktHyperlinkProperty, CktDataModelValueProperty)
public:
    CktHyperlinkProperty();
    ~CktHyperlinkProperty() override;
};
