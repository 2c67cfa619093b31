// "SpellingOptions": whether a topic's text and its notes take part in spell checking.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

class CktXmlBooleanAttribute;

class CktSpellingOptionsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktSpellingOptionsProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktSpellingOptionsProperty();
    ~CktSpellingOptionsProperty() override;

    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_spellText;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_spellNotes;
};
