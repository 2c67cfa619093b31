#include "CktNotesDataProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktNotesDataProperty, ThoughtLoomApplicationNamespaceUri, NotesDataTypeName)

BEGIN_XML_DIRECT_NODES(CktNotesDataProperty)
    XML_DIRECT_NODE(m_index, ThoughtLoomApplicationNamespaceUri, IndexAttributeName)
    XML_DIRECT_NODE(m_imageUri, ThoughtLoomApplicationNamespaceUri, ImageUriAttributeName)
END_XML_DIRECT_NODES()

CktNotesDataProperty::CktNotesDataProperty() = default;

CktNotesDataProperty::~CktNotesDataProperty() = default;

uint32_t CktNotesDataProperty::GetArrayIndex() const
{
    return m_index.IsNull() ? 0 : m_index.GetValue();
}

void CktNotesDataProperty::SetArrayIndex(uint32_t index)
{
    m_index.SetValue(index);
}

bool CktNotesDataProperty::IsCoreAttributeName(const CktXmlName& name)
{
    return name == m_index.GetName() || CktDataModelBinaryDataProperty::IsCoreAttributeName(name);
}

bool CktNotesDataProperty::IsModifyingDocument()
{
    return true;
}

void CktNotesDataProperty::Empty()
{
    BeforeValuePropertyModified();
    CktDataModelBinaryDataProperty::Empty();
    m_imageUri.SetNull();
    m_index.SetNull(true);
    AfterValuePropertyModified();
}

void CktNotesDataProperty::OnBeforeFree()
{
    m_used = true;
    CktDataModelBinaryDataProperty::OnBeforeFree();
}
