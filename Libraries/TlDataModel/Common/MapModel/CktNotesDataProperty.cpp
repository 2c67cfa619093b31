/*
 * Keeps one entry of a topic's notes: binary data, an image URI, alternate renditions by index and
 * the entry's own slot number. Emptying clears all of these but does not take the entry out of its
 * group, so GetArrayIndex can still find the slot by position. SetFrom relies on that search to
 * give a refilled entry its index back. Changes to the content run between the before and after
 * calls, which nest when one method uses another.
 */
#include "CktNotesDataProperty.h"

#include "CktAlternateImageDataProperty.h"
#include "CktImageDataProperty.h"
#include "CktNotesGroupProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktNotesDataProperty, ThoughtLoomApplicationNamespaceUri, NotesDataTypeName)

BEGIN_XML_DIRECT_NODES(CktNotesDataProperty)
    XML_DIRECT_NODE(m_index, ThoughtLoomApplicationNamespaceUri, IndexAttributeName)
    XML_DIRECT_NODE(m_imageUri, ThoughtLoomApplicationNamespaceUri, ImageUriAttributeName)
    XML_DIRECT_NODE(m_alternateImages, ThoughtLoomApplicationNamespaceUri, AlternateImagesElementName)
END_XML_DIRECT_NODES()

CktNotesDataProperty::CktNotesDataProperty() = default;

CktNotesDataProperty::~CktNotesDataProperty() = default;

uint32_t CktNotesDataProperty::GetArrayIndex() const
{
    if (!m_index.IsNull())
        return m_index.GetValue();
    // An emptied entry has no "Index" but keeps its slot: references to it (the undo records of
    // its changes) and their resolution must name that slot, not slot 0.
    CktXmlElement* parent = GetParentElement();
    // An entry outside a notes group falls through to 0, so a result of 0 does not prove that the
    // entry sits in slot 0.
    if (parent != nullptr && parent->IsKindOf(&CktNotesGroupProperty::classCktNotesGroupProperty)) {
        auto* notes = static_cast<CktNotesGroupProperty*>(parent);
        for (uint32_t slot = 0; slot < notes->GetNotesDataPropertyCount(); ++slot) {
            // Compared by address, not by content: for the third entry of the group, slots 0 and 1
            // differ and 2 is returned.
            if (notes->GetNotesDataProperty(slot) == this)
                return slot;
        }
    }
    return 0;
}

void CktNotesDataProperty::SetArrayIndex(uint32_t index)
{
    m_index.SetValue(index);
}

bool CktNotesDataProperty::IsCoreAttributeName(const CktXmlName& name)
{
    return name == m_index.GetName() || CktDataModelBinaryDataProperty::IsCoreAttributeName(name);
}

bool CktNotesDataProperty::IsModifyingDocument()
{
    return true;
}

void CktNotesDataProperty::Empty()
{
    // Removing the renditions opens a before and after pair of its own inside this one, so the
    // whole emptying stays within the outer pair.
    BeforeValuePropertyModified();
    CktDataModelBinaryDataProperty::Empty();
    RemoveAllAlternateImages();
    m_imageUri.SetNull();
    // From here on GetArrayIndex cannot read the slot from the attribute and searches the parent
    // group instead.
    m_index.SetNull(true);
    AfterValuePropertyModified();
}

CktImageDataProperty* CktNotesDataProperty::GetAlternateImage(uint32_t index, bool create)
{
    // A rendition that exists is returned without reporting a change, even with create set;
    // without create, a missing one comes back as null.
    if (!create || m_alternateImages.GetTypedElementAt(index) != nullptr)
        return m_alternateImages.GetTypedElementAt(index);
    // A change of the entry, so that undo takes the new rendition away again.
    BeforeValuePropertyModified();
    CktImageDataProperty* image = CktAlternateImageDataProperty::GetAlternateImageIn(m_alternateImages, index, true, this);
    AfterValuePropertyModified();
    return image;
}

bool CktNotesDataProperty::HasAlternateImage(uint32_t index)
{
    return m_alternateImages.GetTypedElementAt(index) != nullptr;
}

uint32_t CktNotesDataProperty::GetAlternateImagesCount()
{
    return m_alternateImages.GetCount();
}

void CktNotesDataProperty::RemoveAllAlternateImages()
{
    // Returning here keeps an entry without renditions from reporting a change when nothing is
    // removed.
    if (m_alternateImages.GetCount() == 0)
        return;
    CktAlternateImageDataProperty::DeleteAlternateImagesIn(m_alternateImages);
    BeforeValuePropertyModified();
    m_alternateImages.RemoveAll();
    AfterValuePropertyModified();
}

void CktNotesDataProperty::SetFrom(CktDataModelValueProperty* other)
{
    BeforeValuePropertyModified();
    CktDataModelBinaryDataProperty::SetFrom(other);
    // A null source, one of another type or the entry itself skips this part. With itself as
    // source, the removal would destroy the very renditions about to be copied.
    if (other != nullptr && other != this && other->IsKindOf(&classCktNotesDataProperty)) {
        RemoveAllAlternateImages();
        CktAlternateImageDataProperty::CloneAlternateImagesInto(static_cast<CktNotesDataProperty*>(other)->m_alternateImages,
                                                                m_alternateImages);
        // An emptied entry given its picture back (undo of the emptying) names its slot again,
        // so that the written map finds it there.
        if (m_index.IsNull() && !IsEmpty())
            SetArrayIndex(GetArrayIndex());
    }
    AfterValuePropertyModified();
}

void CktNotesDataProperty::OnBeforeFree()
{
    m_used = true;
    CktDataModelBinaryDataProperty::OnBeforeFree();
}
