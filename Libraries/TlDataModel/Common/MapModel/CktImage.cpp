/*
 * Manages a topic's picture and chooses the object to draw for it. The stored bytes live in the
 * image data child, which decodes them on demand; when that fails, the search moves on to the
 * alternates and then to a library picture found through the host. Storing a new picture replaces
 * the data first, then the alternates, and finally drops the cached library result, since both
 * depend on the data. Children are made on first access by the getters, so pure queries read the
 * members directly instead. The library object is owned here and freed on replacement and
 * deletion.
 */
#include "CktImage.h"

#include "CObject.h"
#include "CString.h"
#include "CktAlternateImageDataProperty.h"
#include "CktCrc32.h"
#include "CktDataModelHost.h"
#include "CktDocumentChildren.h"
#include "CktImageDataProperty.h"
#include "CktImageSizeProperty.h"
#include "CktImageViewGroupProperty.h"
#include "CktTopic.h"
#include "CktXmlByteArray.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktImage, ThoughtLoomApplicationNamespaceUri, ImageTypeName)
IMPLEMENT_XML_GLOBAL_ELEMENT(CktImage, ThoughtLoomApplicationNamespaceUri, ImageElementName)

BEGIN_XML_DIRECT_NODES(CktImage)
    XML_DIRECT_NODE(m_imageSize, ThoughtLoomApplicationNamespaceUri, ImageSizeElementName)
    XML_DIRECT_NODE(m_imageData, ThoughtLoomApplicationNamespaceUri, ImageDataElementName)
    XML_DIRECT_NODE(m_imageViewGroups, ThoughtLoomApplicationNamespaceUri, ImageViewGroupElementName)
    XML_DIRECT_NODE(m_alternateImageData, ThoughtLoomApplicationNamespaceUri, AlternateImageDataElementName)
END_XML_DIRECT_NODES()

CktImage::CktImage() = default;

CktImage::~CktImage()
{
    // OnBeforeDelete may have freed the object already; the pointer is null then, and deleting
    // null does nothing.
    DeleteLibraryImageObject();
}

CktImage* CktImage::New(CktXmlContext* context, float width, float height)
{
    CktImage* image = New(context);
    // Called for its side effect: it creates the data child, so a new image has one from the
    // start.
    image->GetImageDataProperty();
    image->m_imageSize.SetTypedElement(CktImageSizeProperty::New(context, width, height));
    return image;
}

CktTopic* CktImage::GetContainingTopic()
{
    // The parent data model object is asked for, not the parent element, and its class is checked
    // before the cast.
    CktDataModelObject* parent = GetParentDataModelObject();
    return parent != nullptr && parent->IsKindOf(&CktTopic::classCktTopic) ? static_cast<CktTopic*>(parent) : nullptr;
}

CktImageDataProperty* CktImage::GetImageDataProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_imageData);
}

CktImageSizeProperty* CktImage::GetImageSizeProperty()
{
    if (CktImageSizeProperty* size = m_imageSize.GetTypedElement())
        return size;
    float width = 0.0f;
    float height = 0.0f;
    // Without a host the size is stored as 0 by 0. The result is kept as a child, so later calls
    // return it and do not measure again, even after SetImageObject.
    if (CktDataModelHost* host = GetHost())
        host->GetImageObjectSize(GetImageObject(true), width, height);
    CktImageSizeProperty* size = CktImageSizeProperty::New(CktMapModelNewNodeContext(GetHost(), GetContext()), width, height);
    m_imageSize.SetTypedElement(size);
    return size;
}

CktAlternateImageDataProperty* CktImage::GetAlternateImageDataProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_alternateImageData);
}

CObject* CktImage::GetImageObject(bool best)
{
    return best ? GetBestImageObject() : GetImageDataProperty()->GetImageObject(true);
}

void CktImage::SetImageObject(EktImageType type, CObject* image)
{
    CktDataModelHost* host = GetHost();
    const CString name = host != nullptr ? host->GetImageObjectName(image) : CString();
    const bool savingAlternates = host != nullptr && host->IsSavingAlternateImages();
    GetImageDataProperty()->SetImageObject(type, image, name);
    // The old alternates show the previous picture, so they go before a new one is saved. A null
    // image empties the data and ends with no alternates at all.
    GetAlternateImageDataProperty()->RemoveAllAlternateImages();
    if (savingAlternates && image != nullptr)
        SaveAlternateImages();
    // The cached answer belongs to the checksum of the old bytes; clearing it lets the next
    // request ask the host again.
    DeleteLibraryImageObject();
}

void CktImage::SaveAlternateImages()
{
    CktDataModelHost* host = GetHost();
    if (host == nullptr)
        return;
    EktImageType type = kImageTypePngImage;
    CObject* alternate = host->GetAlternateImage(this, type);
    if (alternate == nullptr)
        return;
    // The data property writes the rendition into its own bytes and keeps no pointer to the
    // object, so the object is still this method's to free afterwards.
    GetAlternateImageDataProperty()->GetAlternateImage(0, true)->SetImageObject(type, alternate, CString());
    delete alternate;
}

bool CktImage::HasAlternateImages()
{
    // Reads the member, not the getter, so that asking does not add an empty child to the
    // document.
    CktAlternateImageDataProperty* alternates = m_alternateImageData.GetTypedElement();
    return alternates != nullptr && alternates->HasAlternateImage(0);
}

void CktImage::RemoveAllAlternateImages()
{
    if (CktAlternateImageDataProperty* alternates = m_alternateImageData.GetTypedElement())
        alternates->RemoveAllAlternateImages();
}

CObject* CktImage::GetBestImageObject()
{
    // Passing false makes a failed decode return null; the unknown image would end the search
    // here. If the own data and alternate 0 fail but alternate 1 decodes, alternate 1 is returned
    // and the library is not asked.
    if (CObject* own = GetImageDataProperty()->GetImageObject(false))
        return own;
    CktAlternateImageDataProperty* alternates = GetAlternateImageDataProperty();
    const uint32_t count = alternates->GetAlternateImagesCount();
    for (uint32_t index = 0; index < count; ++index) {
        if (CktImageDataProperty* alternate = alternates->GetAlternateImage(index, false)) {
            if (CObject* object = alternate->GetImageObject(false))
                return object;
        }
    }
    if (CObject* library = GetLibraryImageObject())
        return library;
    // Last resort: the same data is asked again, this time with the fallback allowed.
    return GetImageDataProperty()->GetImageObject(true);
}

CObject* CktImage::GetLibraryImageObject()
{
    // The flag, not the pointer, tells whether the host was asked, so a null answer is remembered
    // too. The early returns below leave it unset, and a later call can still succeed once the
    // type or host is there.
    if (m_libraryLookedUp)
        return m_pLibraryImageObject;
    CktImageDataProperty* data = GetImageDataProperty();
    if (data->m_imageType.IsNull() || data->m_imageType.GetValue() != kImageTypeMetafileImage)
        return nullptr;
    CktDataModelHost* host = GetHost();
    if (host == nullptr)
        return nullptr;
    CktCrc32 checksum;
    // With no bytes the host is still asked, using the checksum as constructed.
    if (!data->IsDataNull()) {
        const CktXmlByteArray& bytes = data->GetData();
        checksum.Add(bytes.GetData(), static_cast<unsigned long>(bytes.GetCount()));
    }
    m_pLibraryImageObject = host->GetLibraryImageObjectForChecksum(checksum);
    m_libraryLookedUp = true;
    return m_pLibraryImageObject;
}

void CktImage::DeleteLibraryImageObject()
{
    // Pointer and flag are reset together: a flag left set would make the next lookup return null
    // without asking the host.
    delete m_pLibraryImageObject;
    m_pLibraryImageObject = nullptr;
    m_libraryLookedUp = false;
}

bool CktImage::IsSelectable()
{
    return false;
}

CktImageViewGroupProperty* CktImage::GetImageViewGroupProperty(uint32_t viewIndex, bool create)
{
    return CktDocumentChildren::GetOrMakeViewGroup(this, m_imageViewGroups, viewIndex, create);
}

CktDataModelProperty* CktImage::GetViewGroupProperty(uint32_t viewIndex, bool create)
{
    return GetImageViewGroupProperty(viewIndex, create);
}

// Only looks at the array, whereas GetViewGroupProperty can create the group when told to.
bool CktImage::HasViewGroupProperty(uint32_t viewIndex)
{
    return m_imageViewGroups.GetTypedElementAt(viewIndex) != nullptr;
}

uint32_t CktImage::GetDataModelViewGroupPropertiesArraySize()
{
    return m_imageViewGroups.GetCount();
}

void CktImage::OnBeforeDelete()
{
    CktDataModelObject::OnBeforeDelete();
    DeleteLibraryImageObject();
}
