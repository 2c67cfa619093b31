/*
 * Holds a table, its view data and its chart group in three child slots. The Get methods pass a
 * slot to a helper that makes a missing child in a context chosen from the host, so asking can
 * change the group. The Find methods only return what the slot holds, which may be null.
 */
#include "CktTableBusinessDataGroupProperty.h"

#include "CktChartBusinessDataGroupProperty.h"
#include "CktMapModelContext.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTableElementChange.h"
#include "CktTableBusinessViewDataProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTableBusinessDataGroupProperty, ThoughtLoomApplicationNamespaceUri, TableBusinessDataGroupTypeName)

BEGIN_XML_DIRECT_NODES(CktTableBusinessDataGroupProperty)
    XML_DIRECT_NODE(m_tableBusinessData, ThoughtLoomApplicationNamespaceUri, TableBusinessDataElementName)
    XML_DIRECT_NODE(m_tableBusinessViewData, ThoughtLoomApplicationNamespaceUri, TableBusinessViewDataElementName)
    XML_DIRECT_NODE(m_chartBusinessDataGroup, ThoughtLoomApplicationNamespaceUri, ChartBusinessDataGroupElementName)
END_XML_DIRECT_NODES()

CktTableBusinessDataGroupProperty::CktTableBusinessDataGroupProperty() = default;

CktTableBusinessDataGroupProperty::~CktTableBusinessDataGroupProperty() = default;

CktTableBusinessDataProperty* CktTableBusinessDataGroupProperty::GetTableBusinessDataProperty()
{
    // Filled on first request; FindTableBusinessDataProperty looks without creating.
    return TlTableElementChange::GetOrMake(m_tableBusinessData, CktMapModelNewNodeContext(GetHost(), GetContext()));
}

CktTableBusinessViewDataProperty* CktTableBusinessDataGroupProperty::GetTableBusinessViewDataProperty()
{
    return TlTableElementChange::GetOrMake(m_tableBusinessViewData, CktMapModelNewNodeContext(GetHost(), GetContext()));
}

CktChartBusinessDataGroupProperty* CktTableBusinessDataGroupProperty::GetChartBusinessDataGroupProperty()
{
    return TlTableElementChange::GetOrMake(m_chartBusinessDataGroup, CktMapModelNewNodeContext(GetHost(), GetContext()));
}

bool CktTableBusinessDataGroupProperty::IsMandatory()
{
    return true;
}

void CktTableBusinessDataGroupProperty::Empty()
{
    // Read from the slot, because GetTableBusinessDataProperty would make a table only to empty
    // it. Both child elements stay in their slots and are asked to empty themselves, so pointers
    // that callers hold to them are not invalidated by this method.
    if (CktTableBusinessDataProperty* table = m_tableBusinessData.GetTypedElement())
        table->Empty();
    if (CktChartBusinessDataGroupProperty* chart = m_chartBusinessDataGroup.GetTypedElement())
        chart->Empty();
}

CktTableBusinessDataProperty* CktTableBusinessDataGroupProperty::FindTableBusinessDataProperty() const
{
    return m_tableBusinessData.GetTypedElement();
}

CktTableBusinessViewDataProperty* CktTableBusinessDataGroupProperty::FindTableBusinessViewDataProperty() const
{
    return m_tableBusinessViewData.GetTypedElement();
}

CktChartBusinessDataGroupProperty* CktTableBusinessDataGroupProperty::FindChartBusinessDataGroupProperty() const
{
    return m_chartBusinessDataGroup.GetTypedElement();
}
