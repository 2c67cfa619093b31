// A direct member that stands for one typed attribute of its owner. While the attribute is
// present the member is bound to it and the attribute keeps its value in the member's own
// storage (GetValueStorage), so reading, writing and cloning the attribute change the member
// directly.
#pragma once

#include "CString.h"
#include "CktXmlDirectNode.h"

class CktXmlDirectAttributeBase : public CktXmlDirectNode {
public:
    CktXmlDirectAttributeBase() = default;
    ~CktXmlDirectAttributeBase() override;

    uint32_t GetDirectNodeType() const override;
    // The address of the value the typed member keeps.
    virtual void* GetValueStorage() = 0;

    CktXmlTypedAttribute* GetTypedAttribute() const { return m_pAttribute; }
    // The attribute is absent.
    bool IsNull() const { return m_pAttribute == nullptr; }

    // Binds the attribute and has it adopt the member's value; the owner's add hook calls it.
    void AttachTypedAttribute(CktXmlTypedAttribute* attribute);
    // Unbinds the attribute and returns it; it keeps no pointer to the member's value.
    CktXmlTypedAttribute* DetachTypedAttribute();

    // False: makes the attribute present (created through the owner's attribute declaration
    // when absent) with empty plain text. True: deletes the attribute. When the owner cannot
    // make a typed attribute of the name, the member stays absent.
    void SetNull(bool null);
    // The attribute's text as written; empty when absent.
    CString GetStringValue() const;

protected:
    CktXmlTypedAttribute* m_pAttribute = nullptr;
};
