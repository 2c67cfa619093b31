/*
 * Manages a topic's attachment entries and translates between three numberings: the slot in the
 * array, the public index that counts filled entries only, and the stored "Index" value. Lookups
 * and removals go through GetInternalIndex, which skips null and empty entries. New entries are
 * appended at the end and given a free "Index"; after reading, entries without one are given
 * theirs.
 */
#include "CktAttachmentGroupProperty.h"

#include "CktAttachmentDataProperty.h"
#include "CktAttachmentsPermissionsProperty.h"
#include "CktDocumentChildren.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktAttachmentGroupProperty, ThoughtLoomApplicationNamespaceUri, AttachmentGroupTypeName)

BEGIN_XML_DIRECT_NODES(CktAttachmentGroupProperty)
    XML_DIRECT_NODE(m_attachmentData, ThoughtLoomApplicationNamespaceUri, AttachmentDataElementName)
    XML_DIRECT_NODE(m_attachmentsPermissions, ThoughtLoomApplicationNamespaceUri, AttachmentsPermissionsElementName)
END_XML_DIRECT_NODES()

CktAttachmentGroupProperty::CktAttachmentGroupProperty() = default;

CktAttachmentGroupProperty::~CktAttachmentGroupProperty() = default;

// Walks the slots and counts the filled entries until the count reaches the index. With slots A,
// null, empty, B, index 0 gives slot 0 and index 1 gives slot 3; index 2 runs off the end and
// returns false.
bool CktAttachmentGroupProperty::GetInternalIndex(uint32_t index, uint32_t& slot)
{
    uint32_t number = 0;
    for (uint32_t at = 0; at < m_attachmentData.GetCount(); ++at) {
        CktAttachmentDataProperty* entry = m_attachmentData.GetTypedElementAt(at);
        if (entry == nullptr || entry->IsEmpty())
            continue;
        if (number == index) {
            slot = at;
            return true;
        }
        ++number;
    }
    return false;
}

uint32_t CktAttachmentGroupProperty::GetAttachmentCount()
{
    // The filter must stay the same as in GetInternalIndex, so that every index below this count
    // resolves to a slot.
    uint32_t count = 0;
    for (uint32_t at = 0; at < m_attachmentData.GetCount(); ++at) {
        CktAttachmentDataProperty* entry = m_attachmentData.GetTypedElementAt(at);
        if (entry != nullptr && !entry->IsEmpty())
            ++count;
    }
    return count;
}

bool CktAttachmentGroupProperty::IsAttachmentsEmpty()
{
    return GetAttachmentCount() == 0;
}

CktAttachmentDataProperty* CktAttachmentGroupProperty::GetAttachment(uint32_t index)
{
    uint32_t slot = 0;
    return GetInternalIndex(index, slot) ? m_attachmentData.GetTypedElementAt(slot) : nullptr;
}

CktAttachmentDataProperty* CktAttachmentGroupProperty::CreateNewAttachment()
{
    const uint32_t count = m_attachmentData.GetCount();
    auto* entry = CktAttachmentDataProperty::New(CktMapModelNewNodeContext(GetHost(), GetContext()));
    // The count serves both as the mark for nothing found yet and as the fallback. Stored values
    // 0, 2, 3 give count 3, and candidate 1 is free, so 1 is taken. With 0, 1, 2 each candidate is
    // used and the value stays 3, which is free because the three entries already account for the
    // three lower values.
    uint32_t value = count;
    for (uint32_t candidate = 0; candidate < count && value == count; ++candidate) {
        bool used = false;
        for (uint32_t at = 0; at < count && !used; ++at) {
            CktAttachmentDataProperty* other = m_attachmentData.GetTypedElementAt(at);
            used = other != nullptr && !other->m_index.IsNull() && other->m_index.GetValue() == candidate;
        }
        if (!used)
            value = candidate;
    }
    entry->m_index.SetValue(value);
    // The slot is the old count, so the entry goes last even when its "Index" is lower than that
    // of earlier entries.
    m_attachmentData.SetTypedElementAt(count, entry);
    return entry;
}

void CktAttachmentGroupProperty::RemoveAttachment(uint32_t index)
{
    uint32_t slot = 0;
    if (!GetInternalIndex(index, slot))
        return;
    // The pointer is taken before RemoveAt, because afterwards the same slot refers to the next
    // entry or to none.
    CktAttachmentDataProperty* entry = m_attachmentData.GetTypedElementAt(slot);
    entry->Empty();
    m_attachmentData.RemoveAt(slot);
    entry->Delete();
}

void CktAttachmentGroupProperty::RemoveAllAttachment()
{
    // Counts down from the last slot to 0. The test comes before the decrement takes effect in the
    // body, so an array of size zero skips the loop despite the unsigned counter.
    for (uint32_t at = m_attachmentData.GetCount(); at-- > 0;) {
        if (CktAttachmentDataProperty* entry = m_attachmentData.GetTypedElementAt(at))
            entry->Delete();
    }
    m_attachmentData.RemoveAll();
}

CktAttachmentsPermissionsProperty* CktAttachmentGroupProperty::GetAttachmentsPermissionsProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_attachmentsPermissions);
}

uint32_t CktAttachmentGroupProperty::FindUniqueXmlIndex() const
{
    // The loop needs no upper bound: n entries can occupy at most n values, so a free one turns up
    // at n or earlier.
    for (uint32_t value = 0;; ++value) {
        bool used = false;
        for (uint32_t at = 0; at < m_attachmentData.GetCount() && !used; ++at) {
            CktAttachmentDataProperty* entry = m_attachmentData.GetTypedElementAt(at);
            used = entry != nullptr && !entry->m_index.IsNull() && entry->m_index.GetValue() == value;
        }
        if (!used)
            return value;
    }
}

void CktAttachmentGroupProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    CktDataModelGroupProperty::OnAfterRead(context);
    for (uint32_t at = 0; at < m_attachmentData.GetCount(); ++at) {
        CktAttachmentDataProperty* entry = m_attachmentData.GetTypedElementAt(at);
        // Each value is stored before the next search, so two entries cannot receive the same one.
        // Slots with null, 0, null become 1, 0, 2.
        if (entry != nullptr && entry->m_index.IsNull())
            entry->m_index.SetValue(FindUniqueXmlIndex());
    }
}

void CktAttachmentGroupProperty::OnBeforeReadElement(const CktXmlName&, bool& skip)
{
    skip = false;
}
