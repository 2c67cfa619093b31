// "AlternateImageData": further renditions of an image's picture in other formats, by index
// from 0; an index may hold none.
#pragma once

#include "CktDataModelValueProperty.h"
#include "CktXmlDirectElementArray.h"

#include <cstdint>

class CktImageDataProperty;

class CktAlternateImageDataProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktAlternateImageDataProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktAlternateImageDataProperty();
    ~CktAlternateImageDataProperty() override;

    // The rendition at the index; with create a missing one is made there.
    virtual CktImageDataProperty* GetAlternateImage(uint32_t index, bool create);
    virtual bool HasAlternateImage(uint32_t index);
    // The size of the array, indexes without rendition included.
    virtual uint32_t GetAlternateImagesCount();
    // Empties and deletes every rendition, then clears the array as one change.
    virtual void RemoveAllAlternateImages();
    // One change: the other's typed values and a clone of each of its renditions.
    void SetFrom(CktDataModelValueProperty* other) override;

protected:
    CktXmlDirectElementArray<CktImageDataProperty> m_alternateImages;
};
