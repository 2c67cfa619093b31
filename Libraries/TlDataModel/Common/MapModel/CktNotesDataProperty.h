// "NotesData": a picture embedded in notes, in the slot its "Index" names; the notes text
// refers to it by the notes URI kept in "ImageUri". The used flag lives in memory only and
// serves the clean-up of entries the edited text no longer uses.
#pragma once

#include "CString.h"
#include "CktDataModelBinaryDataProperty.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktXmlDirectAttribute.h"

#include <cstdint>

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
    // Bytes, "Index" and "ImageUri" go; the entry stays in its slot.
    void Empty() override;

    bool IsUsed() const { return m_used; }
    void SetUsed(bool used) { m_used = used; }

    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_index;
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_imageUri;

protected:
    void OnBeforeFree() override;

private:
    bool m_used = true;
};
