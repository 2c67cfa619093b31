// "SpellingOptions": the spelling options of a topic's text. Only the element for now.
#pragma once

#include "CktDataModelValueProperty.h"

class CktSpellingOptionsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktSpellingOptionsProperty, CktDataModelValueProperty)
public:
    CktSpellingOptionsProperty();
    ~CktSpellingOptionsProperty() override;
};
