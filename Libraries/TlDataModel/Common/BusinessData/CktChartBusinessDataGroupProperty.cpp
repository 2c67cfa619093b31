/*
 * Gives access to the parts of a table's chart, held as optional child elements. The Get methods
 * create a child that is absent, so even a caller that just wants to look alters the group; Empty
 * and the Find method read the child slot directly and create nothing. Emptying is handed down to
 * the option children, which stay in place without their values.
 */
#include "CktChartBusinessDataGroupProperty.h"

#include "CktChartAxesOptionsProperty.h"
#include "CktChartPreviewImageProperty.h"
#include "CktChartSeriesShapesOptionsProperty.h"
#include "CktDocumentChildren.h"
#include "CktGeneralChartOptionsProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktChartBusinessDataGroupProperty, ThoughtLoomApplicationNamespaceUri,
                            ChartBusinessDataGroupTypeName)

BEGIN_XML_DIRECT_NODES(CktChartBusinessDataGroupProperty)
    XML_DIRECT_NODE(m_generalChartOptions, ThoughtLoomApplicationNamespaceUri, GeneralChartOptionsElementName)
    XML_DIRECT_NODE(m_chartXAxesOptions, ThoughtLoomApplicationNamespaceUri, ChartXAxesOptionsElementName)
    XML_DIRECT_NODE(m_chartYAxesOptions, ThoughtLoomApplicationNamespaceUri, ChartYAxesOptionsElementName)
    XML_DIRECT_NODE(m_chartSeriesShapesOptions, ThoughtLoomApplicationNamespaceUri, ChartSeriesShapesElementName)
    XML_DIRECT_NODE(m_chartPreviewImage, ThoughtLoomApplicationNamespaceUri, ChartPreviewImageElementName)
END_XML_DIRECT_NODES()

CktChartBusinessDataGroupProperty::CktChartBusinessDataGroupProperty() = default;

// Defined here, where the included headers make the child types complete; the class header only
// forward-declares them.
CktChartBusinessDataGroupProperty::~CktChartBusinessDataGroupProperty() = default;

CktGeneralChartOptionsProperty* CktChartBusinessDataGroupProperty::GetGeneralChartOptionsProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_generalChartOptions);
}

CktChartAxesOptionsProperty* CktChartBusinessDataGroupProperty::GetChartXAxesOptionsProperty()
{
    // Both axes use the same class, so only the slot, and the element name bound to it above,
    // tells X from Y.
    return CktDocumentChildren::GetOrMake(this, m_chartXAxesOptions);
}

CktChartAxesOptionsProperty* CktChartBusinessDataGroupProperty::GetChartYAxesOptionsProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_chartYAxesOptions);
}

CktChartSeriesShapesOptionsProperty* CktChartBusinessDataGroupProperty::GetChartSeriesShapesOptionsProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_chartSeriesShapesOptions);
}

CktChartPreviewImageProperty* CktChartBusinessDataGroupProperty::GetChartPreviewImageProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_chartPreviewImage);
}

bool CktChartBusinessDataGroupProperty::IsMandatory()
{
    return true;
}

void CktChartBusinessDataGroupProperty::Empty()
{
    // GetTypedElement gives null for a child that was never made. Going through GetOrMake here
    // would create options only to clear them.
    if (CktGeneralChartOptionsProperty* general = m_generalChartOptions.GetTypedElement())
        general->Empty();
    // Each axes object encloses its own removal in a change; the group puts no common one around
    // them, so clearing both axes makes two changes.
    if (CktChartAxesOptionsProperty* axes = m_chartXAxesOptions.GetTypedElement())
        axes->Empty();
    if (CktChartAxesOptionsProperty* axes = m_chartYAxesOptions.GetTypedElement())
        axes->Empty();
    if (CktChartSeriesShapesOptionsProperty* series = m_chartSeriesShapesOptions.GetTypedElement())
        series->Empty();
}

CktChartPreviewImageProperty* CktChartBusinessDataGroupProperty::FindChartPreviewImageProperty() const
{
    // Null while there is no picture, so the caller must test the result.
    return m_chartPreviewImage.GetTypedElement();
}
