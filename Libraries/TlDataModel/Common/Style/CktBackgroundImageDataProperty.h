// "BackgroundImageData": the map's background picture (and, as "NotesInkBackgroundImageData",
// that of ink notes, only kept): the image data with its transparency (0 opaque, 100 invisible)
// and how it is tiled (NoFlip when a file gives none).
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktImageDataProperty.h"
#include "CktImageTileOptionAttribute.h"
#include "CktTransparencyAttribute.h"

#include <cstdint>

class CktBackgroundImageDataProperty : public CktImageDataProperty {
    DECLARE_XML_COMPLEX_CLASS(CktBackgroundImageDataProperty, CktImageDataProperty)
    DECLARE_XML_ELEMENT_NAME(CktBackgroundImageDataProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktBackgroundImageDataProperty();
    ~CktBackgroundImageDataProperty() override;

    // The opacity the picture is drawn with: (100 - Transparency) / 100.
    float GetOpacity() const;

    // No picture, no transparency and the tile option NoFlip afterwards.
    void Empty() override;

    CktDataModelDirectValueSimple<uint32_t, CktTransparencyAttribute> m_transparency;
    CktDataModelDirectValueSimple<EktImageTileOption, CktImageTileOptionAttribute> m_imageTileOption;

protected:
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
};
