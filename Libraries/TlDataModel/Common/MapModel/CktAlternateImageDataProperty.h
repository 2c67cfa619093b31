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

    // Shared with the other holders of renditions: the rendition at the index of the array,
    // made there for the owner when missing and create is true (change brackets are the
    // caller's); emptying and deleting every rendition, leaving the array to clear; a clone of
    // each of the source's renditions at its index.
    static CktImageDataProperty* GetAlternateImageIn(CktXmlDirectElementArray<CktImageDataProperty>& images, uint32_t index,
                                                     bool create, CktDataModelValueProperty* owner);
    static void DeleteAlternateImagesIn(CktXmlDirectElementArray<CktImageDataProperty>& images);
    static void CloneAlternateImagesInto(CktXmlDirectElementArray<CktImageDataProperty>& source,
                                         CktXmlDirectElementArray<CktImageDataProperty>& target);

protected:
    CktXmlDirectElementArray<CktImageDataProperty> m_alternateImages;
};
