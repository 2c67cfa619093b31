/*
 * Keeps a topic's icon list beside the pictures of its custom icons and answers picture lookups by
 * signature. The pictures live in an XML child array, while m_bySignature only holds pointers into
 * it and can be rebuilt from it at any time. Adding and removing end in
 * UpdateCustomIconImageDatasBySignature, which tidies the array before indexing it; the hooks for
 * initializing, reading and cloning only index.
 */
#include "CktIconsGroupProperty.h"

#include "CktCustomIconImageDataProperty.h"
#include "CktDocumentChildren.h"
#include "CktIconsProperty.h"
#include "CktMapModelContext.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktIconsGroupProperty, ThoughtLoomApplicationNamespaceUri, IconsGroupTypeName)

BEGIN_XML_DIRECT_NODES(CktIconsGroupProperty)
    XML_DIRECT_NODE(m_icons, ThoughtLoomApplicationNamespaceUri, IconsElementName)
    XML_DIRECT_NODE(m_customIconImageData, ThoughtLoomApplicationNamespaceUri, CustomIconImageDataElementName)
END_XML_DIRECT_NODES()

CktIconsGroupProperty::CktIconsGroupProperty() = default;

CktIconsGroupProperty::~CktIconsGroupProperty() = default;

CktIconsProperty* CktIconsGroupProperty::FindIconsProperty() const
{
    return m_icons.GetTypedElement();
}

CktIconsProperty* CktIconsGroupProperty::GetIconsProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_icons);
}

void CktIconsGroupProperty::AddCustomIconImageObject(const CktIconSignature& signature, EktImageType type, CObject* image)
{
    // The picture joins the array before it gets its signature and image, so it already has its
    // place in the group when they are set. The update at the end makes the new signature
    // findable.
    auto* picture = CktCustomIconImageDataProperty::New(CktMapModelNewNodeContext(GetHost(), GetContext()));
    m_customIconImageData.SetTypedElementAt(m_customIconImageData.GetCount(), picture);
    picture->SetIconSignature(signature);
    picture->SetImageObject(type, image, CString());
    UpdateCustomIconImageDatasBySignature();
}

void CktIconsGroupProperty::RemoveCustomIconImageObject(const CktIconSignature& signature)
{
    CktCustomIconImageDataProperty* picture = FindCustomIconImageData(signature);
    if (picture == nullptr)
        return;
    // Emptied, the picture leaves the group (see UpdateCustomIconImageDatasBySignature).
    picture->Empty();
    // The array is searched by address and the object is touched only if it is still there, so the
    // loop does no harm when emptying has already taken the picture out.
    for (uint32_t slot = 0; slot < m_customIconImageData.GetSlotCount(); ++slot) {
        if (m_customIconImageData.GetTypedElementAt(slot) == picture) {
            m_customIconImageData.RemoveAt(slot);
            picture->Delete();
            break;
        }
    }
    UpdateCustomIconImageDatasBySignature();
}

CObject* CktIconsGroupProperty::GetCustomIconImageObject(const CktIconSignature& signature)
{
    CktCustomIconImageDataProperty* picture = FindCustomIconImageData(signature);
    return picture != nullptr ? picture->GetImageObject(true) : nullptr;
}

CktCustomIconImageDataProperty* CktIconsGroupProperty::FindCustomIconImageData(const CktIconSignature& signature)
{
    // A picture taken out or changed behind the group's back (a copy, a deletion) makes the
    // index answer wrongly: it is then built again.
    auto indexed = [this, &signature]() -> CktCustomIconImageDataProperty* {
        CktCustomIconImageDataProperty* picture = nullptr;
        // An index entry counts only if the picture still belongs to this group and still carries
        // the signature asked for.
        if (!m_bySignature.Lookup(signature, picture) || picture->GetParentElement() != this || picture->m_iconSignature.IsNull()
            || picture->m_iconSignature.GetValue() != signature)
            return nullptr;
        return picture;
    };
    if (CktCustomIconImageDataProperty* picture = indexed())
        return picture;
    RebuildIndex();
    // A second failure, straight after a rebuild, means that the group has no such picture. A
    // lookup that finds nothing therefore costs a pass over the array.
    return indexed();
}

CktCustomIconImageDataProperty* CktIconsGroupProperty::GetCustomIconImageDataAt(uint32_t index) const
{
    return m_customIconImageData.GetTypedElementAt(index);
}

void CktIconsGroupProperty::UpdateCustomIconImageDatasBySignature()
{
    // A picture left empty (emptied for removal, or by undo and redo, which never delete one)
    // is dropped, so that the others keep "Index" equal to their place as when it was deleted.
    for (uint32_t slot = m_customIconImageData.GetSlotCount(); slot-- > 0;) {
        // Going from the last slot down keeps removals from moving slots not yet visited. With
        // slots 0 to 3 and 1 and 2 empty, 2 goes first, then 1, and the picture from slot 3 ends
        // in slot 1.
        CktCustomIconImageDataProperty* picture = m_customIconImageData.GetTypedElementAt(slot);
        if (picture != nullptr && !picture->IsEmpty())
            continue;
        m_customIconImageData.RemoveAt(slot);
        if (picture != nullptr)
            picture->Delete();
    }
    RebuildIndex();
}

void CktIconsGroupProperty::RebuildIndex()
{
    // Starting from an empty map drops signatures no picture carries any more. When two pictures
    // share a signature, the one in the higher slot is set last and wins; once it is removed, the
    // next rebuild brings the other back.
    m_bySignature.RemoveAll();
    for (uint32_t slot = 0; slot < m_customIconImageData.GetSlotCount(); ++slot) {
        CktCustomIconImageDataProperty* picture = m_customIconImageData.GetTypedElementAt(slot);
        if (picture != nullptr && !picture->m_iconSignature.IsNull())
            m_bySignature.SetAt(picture->m_iconSignature.GetValue(), picture);
    }
}

void CktIconsGroupProperty::OnAfterInitialize()
{
    RebuildIndex();
    CktDataModelGroupProperty::OnAfterInitialize();
}

void CktIconsGroupProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    RebuildIndex();
    CktDataModelGroupProperty::OnAfterRead(context);
}

void CktIconsGroupProperty::OnAfterCloneFrom(CktXmlSimpleNode* source)
{
    // The base goes first here, so the index is built from the pictures this group holds once
    // cloning is done, not from those of the source.
    CktDataModelGroupProperty::OnAfterCloneFrom(source);
    RebuildIndex();
}

void CktIconsGroupProperty::OnBeforeDelete()
{
    // The map does not own its pictures, so its pointers are dropped before the base begins the
    // deletion.
    m_bySignature.RemoveAll();
    CktDataModelGroupProperty::OnBeforeDelete();
}

void CktIconsGroupProperty::OnBeforeWrite(CktXmlNodeWritingContext* context)
{
    UpdateCustomIconImageDatasBySignature();
    CktDataModelGroupProperty::OnBeforeWrite(context);
}
