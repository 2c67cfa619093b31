// A custom icon marker: a name, the picture's signature (its "OneCustomIcon" child) and the
// picture itself (its "CustomIconImageData" child); both children are made with it.
#pragma once

#include "CktIconMarker.h"
#include "CktXmlDirectElement.h"

class CktCustomIconImageDataProperty;
class CktCustomIconProperty;

class CktCustomIconMarker : public CktIconMarker {
    DECLARE_XML_COMPLEX_CLASS(CktCustomIconMarker, CktIconMarker)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCustomIconMarker();
    ~CktCustomIconMarker() override;

    CktCustomIconProperty* GetCustomIconProperty();
    CktCustomIconImageDataProperty* GetCustomIconImageDataProperty();
    // The picture of the image data; the host's unknown custom icon when it makes none.
    CObject* GetImageObject() override;

protected:
    CktXmlDirectElement<CktCustomIconProperty> m_customIcon;
    CktXmlDirectElement<CktCustomIconImageDataProperty> m_customIconImageData;
};
