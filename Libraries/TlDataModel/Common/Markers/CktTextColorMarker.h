// A text-colour marker: a name and the colour (its "TextColor" child, made with it).
#pragma once

#include "CktMarker.h"
#include "CktXmlDirectElement.h"

class CktTextColorProperty;

class CktTextColorMarker : public CktMarker {
    DECLARE_XML_COMPLEX_CLASS(CktTextColorMarker, CktMarker)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTextColorMarker();
    ~CktTextColorMarker() override;

    CktTextColorProperty* GetTextColorProperty();

protected:
    CktXmlDirectElement<CktTextColorProperty> m_textColor;
};
