// A direct member that stands for one typed attribute of its owner. While the attribute is
// present the member is bound to it and the attribute keeps its value in the member's own
// storage (GetValueStorage), so reading, writing and cloning the attribute change the member
// directly. The member keeps only a bit for it: the attribute is found in the owner's
// attributes under the member's name when asked. Where the attribute class's whole state is the
// value (plain text empty), the owner's entry may point at the member instead of an attribute
// (CktXmlAttributeMap::IsHeldInMember): the attribute object is made only when asked for.
#pragma once

#include "CString.h"
#include "CktXmlDirectNode.h"

#include <cstdint>

class CktXmlNodeReadingContext;
class CktXmlNodeWritingContext;

class CktXmlDirectAttributeBase : public CktXmlDirectNode {
public:
    CktXmlDirectAttributeBase() = default;
    ~CktXmlDirectAttributeBase() override;

    uint32_t GetDirectNodeType() const override;
    void Suspend() override;
    // The address of the value the typed member keeps.
    virtual void* GetValueStorage() = 0;

    // The bound attribute, made when the owner's entry points at the member; null when absent.
    CktXmlTypedAttribute* GetTypedAttribute() const { return IsNull() ? nullptr : MakeBoundAttribute(); }
    // The bound attribute object; null when absent or when the entry points at the member.
    CktXmlTypedAttribute* FindTypedAttribute() const { return IsNull() ? nullptr : FindBoundAttribute(); }
    // The attribute is absent.
    bool IsNull() const { return (m_memberFlags & AttributeBoundFlag) == 0; }
    // The attribute is the one bound to the member.
    bool IsBoundTo(const CktXmlTypedAttribute* attribute) const;

    // Binds the attribute and has it adopt the member's value; the owner's add hook calls it.
    void AttachTypedAttribute(CktXmlTypedAttribute* attribute);
    // Unbinds the attribute, which keeps no pointer to the member's value. The owner's hooks
    // call it when the attribute leaves or another takes its name.
    void DetachTypedAttribute(CktXmlTypedAttribute* attribute);

    // False: makes the attribute present (created through the owner's attribute declaration
    // when absent) with empty plain text. True: deletes the attribute. When the owner cannot
    // make a typed attribute of the name, the member stays absent.
    void SetNull(bool null);
    // The attribute's text as written; empty when absent.
    CString GetStringValue() const;

    // The value without an attribute object, through one attribute of the class kept for the
    // purpose. Reads the text into the member; false when an attribute object must keep it (a
    // class that keeps more than its value, a text kept as plain text, a value not usable).
    virtual bool ReadHeldValue(const char16_t* text, CktXmlNodeReadingContext* context);
    virtual const char16_t* WriteHeldValue(CktXmlNodeWritingContext* context);
    // Gives a member of the same attribute class the value.
    virtual void CopyHeldValue(CktXmlDirectAttributeBase* target);
    // The owner's entry points at the member (true), or no longer does.
    void SetHeldInEntry(bool held);

protected:
    static constexpr uint8_t AttributeBoundFlag = 0x80;
    // The bound bit; the lower bits are the derived classes' own.
    uint8_t m_memberFlags = 0;

private:
    CktXmlTypedAttribute* FindBoundAttribute() const;
    CktXmlTypedAttribute* MakeBoundAttribute() const;
};
