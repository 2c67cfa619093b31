/*
 * Binds the first visible row and column to their attributes and treats absent and 0 alike:
 * reading fills in 0, and the emptiness test accepts either.
 */
#include "CktTableBusinessViewDataProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTableBusinessViewDataProperty, ThoughtLoomApplicationNamespaceUri, TableBusinessViewDataTypeName)

BEGIN_XML_DIRECT_NODES(CktTableBusinessViewDataProperty)
    XML_DIRECT_NODE(m_firstVisibleRow, ThoughtLoomApplicationNamespaceUri, FirstVisibleRowAttributeName)
    XML_DIRECT_NODE(m_firstVisibleColumn, ThoughtLoomApplicationNamespaceUri, FirstVisibleColumnAttributeName)
END_XML_DIRECT_NODES()

CktTableBusinessViewDataProperty::CktTableBusinessViewDataProperty() = default;

CktTableBusinessViewDataProperty::~CktTableBusinessViewDataProperty() = default;

bool CktTableBusinessViewDataProperty::IsEmpty()
{
    // A test for null alone would not do: OnAfterRead turns absent values into 0, so a property
    // read without either attribute has both present and still counts as empty.
    return (m_firstVisibleRow.IsNull() || m_firstVisibleRow.GetValue() == 0)
           && (m_firstVisibleColumn.IsNull() || m_firstVisibleColumn.GetValue() == 0);
}

void CktTableBusinessViewDataProperty::Empty()
{
    // The pair encloses both removals; afterwards the values are absent, not 0 as after a read.
    BeforeValuePropertyModified();
    m_firstVisibleRow.SetNull();
    m_firstVisibleColumn.SetNull();
    AfterValuePropertyModified();
}

void CktTableBusinessViewDataProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    // Only an absent value is filled, so a stored row 12 stays 12.
    if (m_firstVisibleRow.IsNull())
        m_firstVisibleRow.SetValue(0);
    if (m_firstVisibleColumn.IsNull())
        m_firstVisibleColumn.SetValue(0);
    BaseClass::OnAfterRead(context);
}
