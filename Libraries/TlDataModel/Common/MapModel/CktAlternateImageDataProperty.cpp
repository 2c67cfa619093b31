#include "CktAlternateImageDataProperty.h"

#include "CktImageDataProperty.h"
#include "CktMapModelContext.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktAlternateImageDataProperty, ThoughtLoomApplicationNamespaceUri, AlternateImageDataTypeName)

BEGIN_XML_DIRECT_NODES(CktAlternateImageDataProperty)
    XML_DIRECT_NODE(m_alternateImages, ThoughtLoomApplicationNamespaceUri, AlternateImagesElementName)
END_XML_DIRECT_NODES()

CktAlternateImageDataProperty::CktAlternateImageDataProperty() = default;

CktAlternateImageDataProperty::~CktAlternateImageDataProperty() = default;

CktImageDataProperty* CktAlternateImageDataProperty::GetAlternateImage(uint32_t index, bool create)
{
    CktImageDataProperty* image = m_alternateImages.GetTypedElementAt(index);
    if (image != nullptr || !create)
        return image;
    image = CktImageDataProperty::New(CktMapModelNewNodeContext(GetHost(), GetContext()));
    m_alternateImages.SetTypedElementAt(index, image);
    return image;
}

bool CktAlternateImageDataProperty::HasAlternateImage(uint32_t index)
{
    return m_alternateImages.GetTypedElementAt(index) != nullptr;
}

uint32_t CktAlternateImageDataProperty::GetAlternateImagesCount()
{
    return m_alternateImages.GetCount();
}

void CktAlternateImageDataProperty::RemoveAllAlternateImages()
{
    const uint32_t count = m_alternateImages.GetCount();
    if (count == 0)
        return;
    for (uint32_t index = 0; index < count; ++index) {
        if (CktImageDataProperty* image = m_alternateImages.GetTypedElementAt(index)) {
            image->Empty();
            image->Delete();
        }
    }
    // The bracket opens only now, so the state kept for undo is the emptied list.
    BeforeValuePropertyModified();
    m_alternateImages.RemoveAll();
    AfterValuePropertyModified();
}

void CktAlternateImageDataProperty::SetFrom(CktDataModelValueProperty* other)
{
    BeforeValuePropertyModified();
    CktDataModelValueProperty::SetFrom(other);
    if (other != nullptr && other != this && other->IsKindOf(&classCktAlternateImageDataProperty)) {
        auto* source = static_cast<CktAlternateImageDataProperty*>(other);
        RemoveAllAlternateImages();
        const uint32_t count = source->GetAlternateImagesCount();
        for (uint32_t index = 0; index < count; ++index) {
            if (CktImageDataProperty* image = source->m_alternateImages.GetTypedElementAt(index))
                m_alternateImages.SetTypedElementAt(index, static_cast<CktImageDataProperty*>(image->Clone()));
        }
    }
    AfterValuePropertyModified();
}
