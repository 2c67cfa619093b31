// "AttachmentData": a file or folder attached to a topic: its bytes, name, size, times, kind and
// an identifier that finds it across undo, redo and copies. "Index" is a number the group keeps
// unique; the slot (the entry's place in the group's array) lives in memory only.
#pragma once

#include "CString.h"
#include "CTime.h"
#include "CktDataModelBinaryDataProperty.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktId.h"
#include "CktXmlDirectAttribute.h"
#include "EktAttachmentType.h"

#include <cstdint>

class CktAttachmentTypeAttribute;
class CktUniqueIdAttribute;
class CktXmlDateTimeAttribute;
class CktXmlFloatAttribute;
class CktXmlStringAttribute;
class CktXmlUnsignedIntAttribute;

class CktAttachmentDataProperty : public CktDataModelBinaryDataProperty {
    DECLARE_XML_COMPLEX_CLASS(CktAttachmentDataProperty, CktDataModelBinaryDataProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktAttachmentDataProperty();
    ~CktAttachmentDataProperty() override;

    // The in-memory slot, not "Index".
    uint32_t GetArrayIndex() const override;
    void SetArrayIndex(uint32_t slot) override;

    // Gives the entry a new identifier unless it has one.
    void InitializeAttachmentGuid();
    // Bytes and the file values go, each through the change protocol. "Index" and the
    // identifier stay, so that redoing a removal still finds the entry by its identifier.
    void Empty() override;
    bool IsCoreAttributeName(const CktXmlName& name) override;
    // Entries are found by identifier, not by place.
    bool IsMatching() override;
    bool Match(CktDataModelProperty* other) override;
    void AfterMatchCreated(CktDataModelProperty* other) override;
    void SetFrom(CktDataModelValueProperty* other) override;
    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;

    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_index;
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_fileName;
    CktDataModelDirectValueSimple<float, CktXmlFloatAttribute> m_fileSize;
    CktDataModelDirectValueSimple<CTime, CktXmlDateTimeAttribute> m_fileCreated;
    CktDataModelDirectValueSimple<CTime, CktXmlDateTimeAttribute> m_fileModified;
    CktDataModelDirectValueSimple<EktAttachmentType, CktAttachmentTypeAttribute> m_type;
    CktDataModelDirectValueSimple<CktId, CktUniqueIdAttribute> m_attachmentId;

protected:
    void OnAfterInitialize() override;
    void OnBeforeDelete() override;

private:
    uint32_t m_slot = 0;
};
