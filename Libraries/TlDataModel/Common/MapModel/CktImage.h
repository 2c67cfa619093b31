// "Image": the picture of a topic, held by the topic's "OneImage": its data, its displayed
// size, one view group per view and alternate renditions that the host makes. The objects it
// draws come from the host: its own decoded picture, an alternate one or a picture of the
// user's image library found by checksum. Never selected itself.
#pragma once

#include "CktDataModelObject.h"
#include "CktXmlDirectElement.h"
#include "CktXmlDirectElementArray.h"
#include "EktImageType.h"

#include <cstdint>

class CObject;
class CktAlternateImageDataProperty;
class CktImageDataProperty;
class CktImageSizeProperty;
class CktImageViewGroupProperty;
class CktTopic;

class CktImage : public CktDataModelObject {
    DECLARE_XML_COMPLEX_CLASS(CktImage, CktDataModelObject)
    DECLARE_XML_GLOBAL_ELEMENT(CktImage)
    DECLARE_XML_DIRECT_NODES()
public:
    CktImage();
    ~CktImage() override;

    // With its image data and a size of the given width and height.
    static CktImage* New(CktXmlContext* context, float width, float height);

    // The topic whose "OneImage" holds the image, or null.
    CktTopic* GetContainingTopic();

    // Made when missing (an image always has its data).
    CktImageDataProperty* GetImageDataProperty();
    // Made when missing, with the size the host measures of the best picture.
    CktImageSizeProperty* GetImageSizeProperty();
    bool HasImageSizeProperty() const { return !m_imageSize.IsNull(); }
    // Made when missing.
    CktAlternateImageDataProperty* GetAlternateImageDataProperty();
    bool HasAlternateImageDataProperty() const { return !m_alternateImageData.IsNull(); }

    // With best the object to draw, else the data's own (the unknown image when it cannot be
    // decoded). Not the caller's.
    CObject* GetImageObject(bool best);
    // Stores the picture (the caller keeps its object), replaces the alternates and forgets the
    // library picture.
    virtual void SetImageObject(EktImageType type, CObject* image);
    // Stores the host's alternate rendition, if any, at index 0.
    virtual void SaveAlternateImages();
    virtual bool HasAlternateImages();
    virtual void RemoveAllAlternateImages();
    // The data's own picture, else the first alternate that decodes, else the library picture,
    // else the unknown image.
    virtual CObject* GetBestImageObject();
    // For a metafile picture, the library's picture of the same checksum, asked once.
    virtual CObject* GetLibraryImageObject();

    bool IsSelectable() override;
    CktImageViewGroupProperty* GetImageViewGroupProperty(uint32_t viewIndex, bool create);
    CktDataModelProperty* GetViewGroupProperty(uint32_t viewIndex, bool create) override;
    bool HasViewGroupProperty(uint32_t viewIndex) override;
    uint32_t GetDataModelViewGroupPropertiesArraySize() override;

protected:
    void OnBeforeDelete() override;

    CktXmlDirectElement<CktImageSizeProperty> m_imageSize;
    CktXmlDirectElement<CktImageDataProperty> m_imageData;
    CktXmlDirectElementArray<CktImageViewGroupProperty> m_imageViewGroups;
    CktXmlDirectElement<CktAlternateImageDataProperty> m_alternateImageData;

private:
    void DeleteLibraryImageObject();

    bool m_libraryLookedUp = false;
    CObject* m_pLibraryImageObject = nullptr;
};
