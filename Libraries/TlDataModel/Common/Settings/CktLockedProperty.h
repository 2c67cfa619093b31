// "Locked": the lock of a shared map: which user holds it ("UserId") and whether the map is
// locked. "UserId" is no value of the change protocol and no content: a lock with only a user
// is empty. Changes record no undo and leave the document's edited state alone; the lock is
// written only when the storage asks for such data.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "CktXmlDirectAttribute.h"

#include <cstdint>

class CktXmlBooleanAttribute;
class CktXmlUnsignedIntAttribute;

class CktLockedProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktLockedProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktLockedProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    static const CktXmlName& UserIdAttributeXmlName();

    CktLockedProperty();
    ~CktLockedProperty() override;

    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;
    bool IsCoreAttributeName(const CktXmlName& name) override;
    // The other lock's user and flag, as one change; an absent flag is copied as false.
    void SetFrom(CktDataModelValueProperty* other) override;
    // "IsLocked" becomes absent through the change protocol; the user stays.
    void Empty();

    // 0 while "UserId" is absent.
    uint32_t GetUserId() const { return m_userId.IsNull() ? 0 : m_userId.GetValue(); }

    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_userId;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_isLocked;
};
