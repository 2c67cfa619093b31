// A fill-colour marker: a name and the colour (its "FillColor" child, made with it).
#pragma once

#include "CktMarker.h"
#include "CktXmlDirectElement.h"

class CktFillColorProperty;

class CktFillColorMarker : public CktMarker {
    DECLARE_XML_COMPLEX_CLASS(CktFillColorMarker, CktMarker)
    DECLARE_XML_DIRECT_NODES()
public:
    CktFillColorMarker();
    ~CktFillColorMarker() override;

    CktFillColorProperty* GetFillColorProperty();

protected:
    CktXmlDirectElement<CktFillColorProperty> m_fillColor;
};
