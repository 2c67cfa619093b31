// An attribute: a simple node in an element's attribute map, never in a child list, whose
// value is kept as text. Attributes are never pooled.
#pragma once

#include "CString.h"
#include "CktXmlAttributeInternal.h"
#include "CktXmlName.h"
#include "CktXmlSimpleNode.h"

class CktXmlSchemaSimpleTypeMap;
class CktXmlSchemaTypeMap;

class CktXmlAttribute : public CktXmlSimpleNode, public CktXmlAttributeInternal {
    DECLARE_CREATABLE_CLASS(CktXmlAttribute)
public:
    // xs:anySimpleType, the type of a plain attribute.
    static const CktXmlName m_anySimpleTypeName;
    static CktXmlSchemaSimpleTypeMap m_anySimpleTypeMap;

    CktXmlAttribute();
    CktXmlAttribute(CktXmlContext* context, const CktXmlName& name);
    ~CktXmlAttribute() override;

    const CktXmlName& GetName() const { return m_name; }
    // The plain text of the attribute.
    const CString& GetText() const { return m_value; }
    // Empties the plain text (a direct attribute member made present again starts empty).
    void ClearText() { m_value.Empty(); }

    virtual void ReadValue(const char16_t* text, CktXmlNodeReadingContext* context);
    // False when the text read gave no value to keep (a number that is not finite): the reader
    // then leaves the attribute out, as if the document did not have it.
    virtual bool IsReadValueUsable();
    virtual const char16_t* WriteValue(CktXmlNodeWritingContext* context);
    virtual const CktXmlName& GetXmlTypeName() const;
    virtual const CktXmlSchemaTypeMap* GetSchemaTypeMap() const;

    // CktXmlAttributeInternal
    virtual void SetName(const CktXmlName& name);
    virtual CktXmlAttribute* Clone(CktXmlElement* element);
    virtual void Copy(CktXmlAttribute* source);

protected:
    void OnBeforeDelete() override;
    uint32_t GetNodeTypeFlags() const override;

    // The plain value; typed attributes keep theirs elsewhere.
    void SetText(const CString& text) { m_value = text; }

private:
    CktXmlName m_name;
    CString m_value;
};
