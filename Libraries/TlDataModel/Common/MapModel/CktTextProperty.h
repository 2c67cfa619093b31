// "Text": the text of a topic, of a relationship or of a boundary. Only the element for now:
// its runs, fonts and formats are added with the text model.
#pragma once

#include "CktDataModelValueProperty.h"

class CktTextProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTextProperty, CktDataModelValueProperty)
public:
    CktTextProperty();
    ~CktTextProperty() override;
};
