/*
 * Keeps a picture as encoded bytes plus a type, and holds the decoded object as a cache owned by
 * this property. The host does both conversions: GetImageObject decodes on first use, and
 * SetImageObject encodes the given object without adopting it. Any path that replaces or clears
 * the bytes must drop the cache first, or the old picture would still be shown. Changes are
 * bracketed by BeforeValuePropertyModified and AfterValuePropertyModified, which pass to the
 * holding value property when there is one.
 */
#include "CktImageDataProperty.h"

#include "CObject.h"
#include "CktDataModelHost.h"
#include "CktImageTypeAttribute.h"
#include "CktXmlByteArray.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktImageDataProperty, ThoughtLoomApplicationNamespaceUri, ImageDataTypeName)

BEGIN_XML_DIRECT_NODES(CktImageDataProperty)
    XML_DIRECT_NODE(m_imageType, ThoughtLoomApplicationNamespaceUri, ImageTypeAttributeName)
    XML_DIRECT_NODE(m_customImageType, ThoughtLoomApplicationNamespaceUri, CustomImageTypeAttributeName)
END_XML_DIRECT_NODES()

CktImageDataProperty::CktImageDataProperty() = default;

CktImageDataProperty::~CktImageDataProperty()
{
    DeleteImageObject();
}

void CktImageDataProperty::DeleteImageObject()
{
    delete m_pImageObject;
    m_pImageObject = nullptr;
}

// The result stays owned by this property or by the host, so callers must not delete it. A cached
// object is returned whatever fallback says.
CObject* CktImageDataProperty::GetImageObject(bool fallback)
{
    if (m_pImageObject != nullptr)
        return m_pImageObject;
    const bool hasBytes = !IsDataNull();
    const bool hasType = !m_imageType.IsNull();
    if (hasBytes && hasType) {
        CktDataModelHost* host = GetHost();
        if (host == nullptr)
            return fallback ? GetUnknownImageObject() : nullptr;
        const CktXmlByteArray& bytes = GetData();
        CObject* image = host->CreateImageObject(bytes.GetData(), static_cast<uint32_t>(bytes.GetCount()));
        // The unknown image is returned but not cached: DeleteImageObject would otherwise free an
        // object that belongs to the host. As the cache stays null, the next call tries to decode
        // again.
        if (image == nullptr && fallback)
            return GetUnknownImageObject();
        m_pImageObject = image;
        return image;
    }
    if (!hasBytes && !hasType) {
        CktImageDataProperty* standIn = FindDefaultImageDataProperty();
        return standIn != nullptr ? standIn->GetImageObject(true) : nullptr;
    }
    // Only one of bytes and type is present, so there is nothing to decode.
    return fallback ? GetUnknownImageObject() : nullptr;
}

void CktImageDataProperty::SetImageObject(EktImageType type, CObject* image, const CString& customType)
{
    if (image == nullptr) {
        DeleteImageObject();
        // Clearing a property that is already empty reports no change.
        if (IsDataNull() && m_imageType.IsNull() && m_customImageType.IsNull())
            return;
        BeforeValuePropertyModified();
        if (!IsDataNull())
            SetDataNull();
        if (!m_imageType.IsNull())
            m_imageType.SetNull();
        if (!m_customImageType.IsNull())
            m_customImageType.SetNull();
        AfterValuePropertyModified();
        return;
    }
    // This test must precede DeleteImageObject, which would otherwise free the very object that is
    // about to be saved.
    if (image == m_pImageObject)
        return;
    // The new object is not put in the cache, as it stays the caller's; the next GetImageObject
    // decodes the stored bytes instead.
    DeleteImageObject();
    CktDataModelHost* host = GetHost();
    // Without a host nothing can be encoded, so the stored bytes and type stay unchanged.
    if (host == nullptr)
        return;
    // The buffer is sized from the host's estimate, but the file keeps only what the host
    // writes: an estimate above the real size must not leave zero bytes behind the picture.
    const uint32_t length = host->GetImageObjectFileLength(image);
    // An estimate of 0 is replaced by 4096, while an estimate of 300 is used as it is.
    CktXmlMemoryFile file(length != 0 ? length : 4096, 65536);
    host->SaveImageObjectToFile(type, image, &file, IsSavingImageObjectFlag());
    // Writing leaves the position behind the last byte, so the file is rewound before ReadFromFile
    // takes the bytes.
    file.SeekToBegin();
    BeforeValuePropertyModified();
    m_imageType.SetValue(type);
    m_customImageType.SetValue(customType);
    ReadFromFile(&file);
    AfterValuePropertyModified();
}

void CktImageDataProperty::InvalidateImageObject()
{
    // Drops only the decoded object; bytes and type remain, so the next request decodes them
    // afresh.
    DeleteImageObject();
}

CObject* CktImageDataProperty::GetUnknownImageObject()
{
    CktDataModelHost* host = GetHost();
    return host != nullptr ? host->GetUnknownImageObject() : nullptr;
}

CktImageDataProperty* CktImageDataProperty::FindDefaultImageDataProperty()
{
    return nullptr;
}

bool CktImageDataProperty::IsSavingImageObjectFlag()
{
    return true;
}

void CktImageDataProperty::Empty()
{
    DeleteImageObject();
    // The decoded object is not part of the stored value, so dropping it above does not count as a
    // change.
    if (IsDataNull() && m_imageType.IsNull() && m_customImageType.IsNull())
        return;
    BeforeValuePropertyModified();
    CktDataModelBinaryDataProperty::Empty();
    if (!m_imageType.IsNull())
        m_imageType.SetNull();
    if (!m_customImageType.IsNull())
        m_customImageType.SetNull();
    AfterValuePropertyModified();
}

void CktImageDataProperty::SetFrom(CktDataModelValueProperty* other)
{
    // The cached object was decoded from the bytes that are about to be replaced.
    DeleteImageObject();
    CktDataModelBinaryDataProperty::SetFrom(other);
}

void CktImageDataProperty::MergeWith(CktDataModelValueProperty* other)
{
    DeleteImageObject();
    CktDataModelBinaryDataProperty::MergeWith(other);
}

CktDataModelValueProperty* CktImageDataProperty::CloneForMerge()
{
    CktDataModelValueProperty* copy = CktDataModelBinaryDataProperty::CloneForMerge();
    if (copy == nullptr || !IsDataNull() || !m_imageType.IsNull())
        return copy;
    CktImageDataProperty* standIn = FindDefaultImageDataProperty();
    if (standIn != nullptr && !standIn->IsDataNull() && !standIn->m_imageType.IsNull())
        static_cast<CktImageDataProperty*>(copy)->SetImageObject(standIn->m_imageType.GetValue(), standIn->GetImageObject(true), CString());
    return copy;
}

void CktImageDataProperty::OnBeforeDelete()
{
    DeleteImageObject();
    m_arrayIndex = 0;
    CktDataModelBinaryDataProperty::OnBeforeDelete();
}

CktDataModelValueProperty* CktImageDataProperty::GetHoldingValueProperty() const
{
    CktXmlElement* parent = GetParentElement();
    if (parent == nullptr || !parent->IsKindOf(&CktDataModelValueProperty::classCktDataModelValueProperty))
        return nullptr;
    return static_cast<CktDataModelValueProperty*>(parent);
}

void CktImageDataProperty::OnBeforeValuePropertyModified()
{
    // With a holder, the change is reported as the holder's and the base handler is not run.
    if (CktDataModelValueProperty* holder = GetHoldingValueProperty())
        holder->BeforeValuePropertyModified();
    else
        CktDataModelBinaryDataProperty::OnBeforeValuePropertyModified();
}

void CktImageDataProperty::OnAfterValuePropertyModified()
{
    if (CktDataModelValueProperty* holder = GetHoldingValueProperty()) {
        // The base handler is skipped on this branch, so this property marks itself dirty before
        // the holder is told.
        MarkDirty();
        holder->AfterValuePropertyModified();
    } else {
        CktDataModelBinaryDataProperty::OnAfterValuePropertyModified();
    }
}
