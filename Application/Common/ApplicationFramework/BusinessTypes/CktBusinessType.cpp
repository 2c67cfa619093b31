/*
 * Builds a business type around its container kind: the constructor picks the matching definition
 * class and makes sure that an icon is requested. The typed definition getters later rely on that
 * same choice. The icon lives in the base class's owned-object slot, so setting an image, changing
 * the file path and falling back to the default all act on one place. Variations are owned in a
 * list and searched by URI.
 */
#include "CktBusinessType.h"

#include "CktAttributeBoxDataContainerDefinition.h"
#include "CktBusinessTypeVariation.h"
#include "CktCustomDataContainerDefinition.h"
#include "CktEmptyDataContainerDefinition.h"
#include "CktGraphicsImage.h"
#include "CktTableDataContainerDefinition.h"
#include "EktBusinessDataType.h"

IMPLEMENT_RUNTIME_CLASS(CktBusinessType, CktCustomInteractiveObject)

CktBusinessType::CktBusinessType(const CString& uri, const CString& imagePath, uint32_t serialNumber, int32_t containerKind)
    : CktCustomInteractiveObject(CString(), imagePath, uint32_t(containerKind)), m_uri(uri), m_serialNumber(serialNumber),
      m_containerKind(containerKind)
{
    // This mapping must stay in step with the typed getters below, which use static_cast on the
    // strength of the kind alone.
    switch (containerKind) {
    case kBusinessDataTypeCustomProperties:
        m_pDefinition = std::make_unique<CktAttributeBoxDataContainerDefinition>();
        break;
    case kBusinessDataTypeTable:
        m_pDefinition = std::make_unique<CktTableDataContainerDefinition>();
        break;
    case kBusinessDataTypeCustom:
        m_pDefinition = std::make_unique<CktCustomDataContainerDefinition>();
        break;
    default:
        // Any other kind still gets a definition, so m_pDefinition is set for every type. The
        // empty definition serves many kinds and therefore has to be told which one it stands for.
        m_pDefinition = std::make_unique<CktEmptyDataContainerDefinition>(containerKind);
        break;
    }
    // The base constructor has already received the path. If that left no valid image, SetFilePath
    // brings in the default icon; called from a constructor, it runs this class's version even
    // when a derived object is being built.
    CktGraphicsImage* image = GetImage();
    if (image == nullptr || !image->IsValid())
        SetFilePath(imagePath);
}

CktBusinessType::~CktBusinessType() = default;

CktGraphicsImage* CktBusinessType::GetImage() const
{
    // Yields null both when nothing is owned and when the owned object is not a CktGraphicsImage.
    return dynamic_cast<CktGraphicsImage*>(GetOwnedObject());
}

void CktBusinessType::SetImage(CktGraphicsImage* image)
{
    SetOwnedObject(image);
}

void CktBusinessType::SetFilePath(const CString& path)
{
    // The base call must come first: the test below has to see the state after the path change,
    // not the previous image.
    CktCustomInteractiveObject::SetFilePath(path);
    CktGraphicsImage* image = GetImage();
    if (image == nullptr || !image->IsValid())
        SetOwnedObject(CktGraphicsImage::CreateFromBundleImage(CString(u"DefaultBusinessIcon")));
}

CktTableDataContainerDefinition* CktBusinessType::GetTableDataContainerDefinition() const
{
    // The kind has no setter, so the check still matches the class chosen in the constructor and
    // the downcast needs no runtime test.
    return m_containerKind == kBusinessDataTypeTable ? static_cast<CktTableDataContainerDefinition*>(m_pDefinition.get()) : nullptr;
}

CktAttributeBoxDataContainerDefinition* CktBusinessType::GetAttributeBoxDataContainerDefinition() const
{
    return m_containerKind == kBusinessDataTypeCustomProperties ? static_cast<CktAttributeBoxDataContainerDefinition*>(m_pDefinition.get())
                                                                 : nullptr;
}

int CktBusinessType::FindVariationIndex(const CString& uri) const
{
    // With duplicate URIs the earliest added variation wins.
    for (size_t index = 0; index < m_variations.size(); ++index)
        if (m_variations[index]->GetUri() == uri)
            return int(index);
    return -1;
}

CktBusinessTypeVariation* CktBusinessType::FindVariation(const CString& uri) const
{
    const int index = FindVariationIndex(uri);
    // The list holds pointers, so the returned variation stays put when later additions make the
    // vector grow.
    return index >= 0 ? m_variations[size_t(index)].get() : nullptr;
}

void CktBusinessType::AddVariation(std::unique_ptr<CktBusinessTypeVariation> variation)
{
    // The variation must not be null, because the URI search dereferences every entry.
    m_variations.push_back(std::move(variation));
}
