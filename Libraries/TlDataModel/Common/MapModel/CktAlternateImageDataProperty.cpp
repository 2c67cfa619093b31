/*
 * Keeps image renditions in an array addressed by index, in which a slot may be null. The static
 * helpers do the work on whichever array they are given and open no change bracket themselves; the
 * members apply them to m_alternateImages. SetFrom is the longest path: base values first, then
 * the old renditions are removed, then the other's are cloned into the cleared array.
 */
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

CktImageDataProperty* CktAlternateImageDataProperty::GetAlternateImageIn(CktXmlDirectElementArray<CktImageDataProperty>& images,
                                                                         uint32_t index, bool create,
                                                                         CktDataModelValueProperty* owner)
{
    CktImageDataProperty* image = images.GetTypedElementAt(index);
    // Without create, a missing rendition comes back as null and the array is left as it was.
    if (image != nullptr || !create)
        return image;
    // The owner supplies host and context for the new image, so it must not be null when create is
    // true.
    image = CktImageDataProperty::New(CktMapModelNewNodeContext(owner->GetHost(), owner->GetContext()));
    images.SetTypedElementAt(index, image);
    return image;
}

void CktAlternateImageDataProperty::DeleteAlternateImagesIn(CktXmlDirectElementArray<CktImageDataProperty>& images)
{
    const uint32_t count = images.GetCount();
    for (uint32_t index = 0; index < count; ++index) {
        if (CktImageDataProperty* image = images.GetTypedElementAt(index)) {
            // Each image is emptied while it still sits in its slot. The slots themselves are not
            // cleared here, so the caller must clear the array before reading it again.
            image->Empty();
            image->Delete();
        }
    }
}

void CktAlternateImageDataProperty::CloneAlternateImagesInto(CktXmlDirectElementArray<CktImageDataProperty>& source,
                                                             CktXmlDirectElementArray<CktImageDataProperty>& target)
{
    const uint32_t count = source.GetCount();
    for (uint32_t index = 0; index < count; ++index) {
        // Gaps are kept: renditions at 0 and 2 land at 0 and 2, and slot 1 of the target is not
        // touched. A target that already holds images must therefore be cleared first.
        if (CktImageDataProperty* image = source.GetTypedElementAt(index))
            target.SetTypedElementAt(index, static_cast<CktImageDataProperty*>(image->Clone()));
    }
}

CktImageDataProperty* CktAlternateImageDataProperty::GetAlternateImage(uint32_t index, bool create)
{
    return GetAlternateImageIn(m_alternateImages, index, create, this);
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
    // An array of size zero causes no change notification. One that holds only null slots has a
    // count above zero and is still cleared.
    if (m_alternateImages.GetCount() == 0)
        return;
    DeleteAlternateImagesIn(m_alternateImages);
    // The bracket opens only now, so the state kept for undo is the emptied list.
    BeforeValuePropertyModified();
    m_alternateImages.RemoveAll();
    AfterValuePropertyModified();
}

void CktAlternateImageDataProperty::SetFrom(CktDataModelValueProperty* other)
{
    BeforeValuePropertyModified();
    CktDataModelValueProperty::SetFrom(other);
    // The self check matters because the removal below would delete the very images about to be
    // cloned. An object of another kind reaches only the base SetFrom, and the renditions here
    // stay.
    if (other != nullptr && other != this && other->IsKindOf(&classCktAlternateImageDataProperty)) {
        RemoveAllAlternateImages();
        CloneAlternateImagesInto(static_cast<CktAlternateImageDataProperty*>(other)->m_alternateImages, m_alternateImages);
    }
    AfterValuePropertyModified();
}
