// "NotesData": a picture embedded in notes, in the slot its "Index" names; the notes text
// refers to it by the notes URI kept in "ImageUri". The used flag lives in memory only and
// serves the clean-up of entries the edited text no longer uses. "AlternateImages" holds other
// renditions of the picture; the notes use index 0 only.
#pragma once

#include "CString.h"
#include "CktDataModelBinaryDataProperty.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlDirectElementArray.h"

#include <cstdint>

class CktImageDataProperty;
class CktXmlStringAttribute;
class CktXmlUnsignedIntAttribute;

class CktNotesDataProperty : public CktDataModelBinaryDataProperty {
    DECLARE_XML_COMPLEX_CLASS(CktNotesDataProperty, CktDataModelBinaryDataProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktNotesDataProperty();
    ~CktNotesDataProperty() override;

    // The slot is the "Index".
    uint32_t GetArrayIndex() const override;
    void SetArrayIndex(uint32_t index) override;
    bool IsCoreAttributeName(const CktXmlName& name) override;
    bool IsModifyingDocument() override;
    // Bytes, alternate images, "Index" and "ImageUri" go; the entry stays in its slot.
    void Empty() override;

    // The rendition at the index; with create a missing one is made there.
    virtual CktImageDataProperty* GetAlternateImage(uint32_t index, bool create);
    virtual bool HasAlternateImage(uint32_t index);
    // The size of the array, indexes without rendition included.
    virtual uint32_t GetAlternateImagesCount();
    // Empties and deletes every rendition, then clears the array as one change.
    virtual void RemoveAllAlternateImages();
    // One change: the other's bytes and typed values and a clone of each of its renditions.
    void SetFrom(CktDataModelValueProperty* other) override;

    bool IsUsed() const { return m_used; }
    void SetUsed(bool used) { m_used = used; }

    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_index;
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_imageUri;
    CktXmlDirectElementArray<CktImageDataProperty> m_alternateImages;

protected:
    void OnBeforeFree() override;

private:
    bool m_used = true;
};
