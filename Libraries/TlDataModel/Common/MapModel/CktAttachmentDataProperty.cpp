/*
 * Stores one attachment's values and gives it an identity that outlasts its place in the array.
 * Initialization assigns an identifier, Match compares identifiers, and AfterMatchCreated and
 * SetFrom carry the identifier over from another entry. The slot number is kept apart from these
 * values in a plain member, so changing it goes through no change bracket.
 */
#include "CktAttachmentDataProperty.h"

#include "CktAttachmentTypeAttribute.h"
#include "CktUniqueIdAttribute.h"
#include "CktXmlDateTimeAttribute.h"
#include "CktXmlFloatAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktAttachmentDataProperty, ThoughtLoomApplicationNamespaceUri, AttachmentDataTypeName)

BEGIN_XML_DIRECT_NODES(CktAttachmentDataProperty)
    XML_DIRECT_NODE(m_index, ThoughtLoomApplicationNamespaceUri, IndexAttributeName)
    XML_DIRECT_NODE(m_fileName, ThoughtLoomApplicationNamespaceUri, AttachmentDataFileNameAttributeName)
    XML_DIRECT_NODE(m_fileSize, ThoughtLoomApplicationNamespaceUri, AttachmentDataFileSizeAttributeName)
    XML_DIRECT_NODE(m_fileCreated, ThoughtLoomApplicationNamespaceUri, AttachmentDataFileCreatedAttributeName)
    XML_DIRECT_NODE(m_fileModified, ThoughtLoomApplicationNamespaceUri, AttachmentDataFileModifiedAttributeName)
    XML_DIRECT_NODE(m_type, ThoughtLoomApplicationNamespaceUri, TypeAttributeName)
    XML_DIRECT_NODE(m_attachmentId, ThoughtLoomApplicationNamespaceUri, AttachmentDataGuidAttributeName)
END_XML_DIRECT_NODES()

CktAttachmentDataProperty::CktAttachmentDataProperty() = default;

CktAttachmentDataProperty::~CktAttachmentDataProperty() = default;

uint32_t CktAttachmentDataProperty::GetArrayIndex() const
{
    return m_slot;
}

void CktAttachmentDataProperty::SetArrayIndex(uint32_t slot)
{
    m_slot = slot;
}

void CktAttachmentDataProperty::InitializeAttachmentGuid()
{
    // An identifier that is already there is kept, so calling this again does not change the
    // entry's identity.
    if (!m_attachmentId.IsNull())
        return;
    CktId id;
    id.MakeUnique();
    m_attachmentId.SetValue(id);
}

void CktAttachmentDataProperty::Empty()
{
    // The base content and the five file values are cleared inside one outer bracket.
    BeforeValuePropertyModified();
    CktDataModelBinaryDataProperty::Empty();
    m_fileName.SetNull();
    m_fileSize.SetNull();
    m_fileModified.SetNull();
    m_fileCreated.SetNull();
    m_type.SetNull();
    AfterValuePropertyModified();
}

bool CktAttachmentDataProperty::IsCoreAttributeName(const CktXmlName& name)
{
    // The names come from the attribute members themselves, so they follow the direct-node table
    // above; names other than these two are left to the base class.
    return name == m_index.GetName() || name == m_attachmentId.GetName()
        || CktDataModelBinaryDataProperty::IsCoreAttributeName(name);
}

bool CktAttachmentDataProperty::IsMatching()
{
    return true;
}

bool CktAttachmentDataProperty::Match(CktDataModelProperty* other)
{
    auto* entry = dynamic_cast<CktAttachmentDataProperty*>(other);
    // Two entries that both lack an identifier do not match, since null counts as unknown and not
    // as equal. The null checks also come before either value is read.
    return entry != nullptr && !entry->m_attachmentId.IsNull() && !m_attachmentId.IsNull()
        && entry->m_attachmentId.GetValue() == m_attachmentId.GetValue();
}

void CktAttachmentDataProperty::AfterMatchCreated(CktDataModelProperty* other)
{
    auto* entry = dynamic_cast<CktAttachmentDataProperty*>(other);
    if (entry == nullptr)
        return;
    // After this copy, Match between the two entries succeeds. If the other has no identifier, the
    // one this entry already has is kept.
    if (!entry->m_attachmentId.IsNull())
        m_attachmentId.SetValue(entry->m_attachmentId.GetValue());
    // The "Index" too, so that an entry re-made by undo or redo is written as it was.
    if (!entry->m_index.IsNull())
        m_index.SetValue(entry->m_index.GetValue());
}

void CktAttachmentDataProperty::SetFrom(CktDataModelValueProperty* other)
{
    BeforeValuePropertyModified();
    if (auto* entry = dynamic_cast<CktAttachmentDataProperty*>(other)) {
        // Unlike AfterMatchCreated, a null identifier is taken over as null, so this entry ends
        // with the same identity state as its source. An object of another class leaves the
        // identifier alone and goes straight to the base copy.
        if (entry->m_attachmentId.IsNull())
            m_attachmentId.SetNull();
        else
            m_attachmentId.SetValue(entry->m_attachmentId.GetValue());
    }
    CktDataModelBinaryDataProperty::SetFrom(other);
    AfterValuePropertyModified();
}

bool CktAttachmentDataProperty::IsEmittingChangeRollbackDeltas()
{
    return true;
}

bool CktAttachmentDataProperty::IsModifyingDocument()
{
    return true;
}

void CktAttachmentDataProperty::OnAfterInitialize()
{
    // The identifier is set before the base step, so anything the base does on initialization
    // already finds the entry identified.
    InitializeAttachmentGuid();
    CktDataModelBinaryDataProperty::OnAfterInitialize();
}

void CktAttachmentDataProperty::OnBeforeDelete()
{
    CktDataModelBinaryDataProperty::OnBeforeDelete();
    // The slot is reset last, so the base's deletion step still sees the old slot.
    m_slot = 0;
}
