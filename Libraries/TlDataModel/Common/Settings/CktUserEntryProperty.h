// The base of the entries of a shared map's user lists (presence, access): a user, "UserId",
// and one flag of the subclass. The user is the entry's key: a recorded change finds the entry
// by it, not by position. "UserId" is no value of the change protocol and no content: an entry
// with only a user is empty. Changes record no undo and leave the document's edited state
// alone; an entry is written only when the storage asks for such data.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "CktXmlDirectAttribute.h"

#include <cstdint>

class CktXmlBooleanAttribute;
class CktXmlUnsignedIntAttribute;

class CktUserEntryProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktUserEntryProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    using CktFlagValue = CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute>;

    static const CktXmlName& UserIdAttributeXmlName();

    CktUserEntryProperty();
    ~CktUserEntryProperty() override;

    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;
    bool IsCoreAttributeName(const CktXmlName& name) override;
    bool IsMatching() override;
    // Another entry of this class with the same user.
    bool Match(CktDataModelProperty* candidate) override;
    void AfterMatchCreated(CktDataModelProperty* model) override;
    void SetFrom(CktDataModelValueProperty* other) override;

    // 0 while "UserId" is absent.
    uint32_t GetUserId() const { return m_userId.IsNull() ? 0 : m_userId.GetValue(); }
    // The subclass's flag; false while absent.
    bool IsFlagSet() const;
    // The flag becomes absent through the change protocol; the user stays.
    void Empty();

    // The slot in the list's array; kept in memory only.
    uint32_t GetArrayIndex() const override { return m_arrayIndex; }
    void SetArrayIndex(uint32_t index) override { m_arrayIndex = index; }

    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_userId;

protected:
    // The subclass names its flag member once, in its constructor.
    void SetFlagValue(CktFlagValue* flag) { m_pFlag = flag; }
    void OnBeforeDelete() override;

private:
    CktFlagValue* m_pFlag = nullptr;
    uint32_t m_arrayIndex = 0;
};
