// "Presence": whether a user has a shared map open. The user, "UserId", is its key: a recorded change finds the
// entry by it, not by position. "UserId" is no value of the change protocol and no content:
// an entry with only a user is empty. Changes record no undo and leave the document's edited
// state alone; the entry is written only when the storage asks for such data.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "CktXmlDirectAttribute.h"

#include <cstdint>

class CktXmlBooleanAttribute;
class CktXmlUnsignedIntAttribute;

class CktPresenceProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktPresenceProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktPresenceProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    static const CktXmlName& UserIdAttributeXmlName();

    CktPresenceProperty();
    ~CktPresenceProperty() override;

    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;
    bool IsCoreAttributeName(const CktXmlName& name) override;
    bool IsMatching() override;
    // Another entry of this class with the same user.
    bool Match(CktDataModelProperty* candidate) override;
    void AfterMatchCreated(CktDataModelProperty* model) override;
    void SetFrom(CktDataModelValueProperty* other) override;
    // "IsPresent" becomes absent through the change protocol; the user stays.
    void Empty();

    // The slot in the presence group's array; kept in memory only.
    uint32_t GetArrayIndex() const override { return m_arrayIndex; }
    void SetArrayIndex(uint32_t index) override { m_arrayIndex = index; }

    // 0 while "UserId" is absent.
    uint32_t GetUserId() const { return m_userId.IsNull() ? 0 : m_userId.GetValue(); }

    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_userId;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_isPresent;

protected:
    void OnBeforeDelete() override;

private:
    uint32_t m_arrayIndex = 0;
};
