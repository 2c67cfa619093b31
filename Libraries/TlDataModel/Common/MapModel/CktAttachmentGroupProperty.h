// "AttachmentGroup": the files and folders attached to a topic. Callers address entries by
// public index: the place among the entries that are not empty, in slot order.
#pragma once

#include "CktDataModelGroupProperty.h"
#include "CktXmlDirectElement.h"
#include "CktXmlDirectElementArray.h"

#include <cstdint>

class CktAttachmentDataProperty;
class CktAttachmentsPermissionsProperty;

class CktAttachmentGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktAttachmentGroupProperty, CktDataModelGroupProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktAttachmentGroupProperty();
    ~CktAttachmentGroupProperty() override;

    uint32_t GetAttachmentCount();
    bool IsAttachmentsEmpty();
    // Null at or beyond the count.
    CktAttachmentDataProperty* GetAttachment(uint32_t index);
    // An empty entry appended, with the smallest "Index" no entry uses.
    CktAttachmentDataProperty* CreateNewAttachment();
    // Empties the entry, takes its slot out (later slots move down) and deletes it.
    void RemoveAttachment(uint32_t index);
    void RemoveAllAttachment();
    CktAttachmentsPermissionsProperty* GetAttachmentsPermissionsProperty();

    // The smallest value no entry has as its "Index".
    uint32_t FindUniqueXmlIndex() const;
    // The slot of the entry with this public index; false, slot untouched, when there is none.
    bool GetInternalIndex(uint32_t index, uint32_t& slot);

protected:
    // Entries read without an "Index" get the smallest free ones, in slot order.
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
    // Attachments are read in full even into a reduced data model.
    void OnBeforeReadElement(const CktXmlName& name, bool& skip) override;

    CktXmlDirectElementArray<CktAttachmentDataProperty> m_attachmentData;
    CktXmlDirectElement<CktAttachmentsPermissionsProperty> m_attachmentsPermissions;
};
