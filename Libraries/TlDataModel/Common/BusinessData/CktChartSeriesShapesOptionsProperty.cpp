/*
 * Completes, tests and clears the options for a chart's series. The four enumerations get defaults
 * on initialisation and are later compared with those same defaults, so a property holding nothing
 * more counts as empty; gap width and point labels have no default and count once present. A flag
 * set before cloning keeps the defaults out of a copy.
 */
#include "CktChartSeriesShapesOptionsProperty.h"

#include "CktBarStyleAttribute.h"
#include "CktChartOptionsValues.h"
#include "CktGroupByAttribute.h"
#include "CktPointShapeAttribute.h"
#include "CktSeriesStyleAttribute.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlFloatAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

#include <utility>

IMPLEMENT_XML_COMPLEX_CLASS(CktChartSeriesShapesOptionsProperty, ThoughtLoomApplicationNamespaceUri,
                            ChartSeriesShapesOptionsTypeName)

BEGIN_XML_DIRECT_NODES(CktChartSeriesShapesOptionsProperty)
    XML_DIRECT_NODE(m_groupBy, ThoughtLoomApplicationNamespaceUri, GroupByAttributeName)
    XML_DIRECT_NODE(m_seriesStyle, ThoughtLoomApplicationNamespaceUri, SeriesStyleAttributeName)
    XML_DIRECT_NODE(m_barStyle, ThoughtLoomApplicationNamespaceUri, BarStyleAttributeName)
    XML_DIRECT_NODE(m_pointShape, ThoughtLoomApplicationNamespaceUri, PointShapeAttributeName)
    XML_DIRECT_NODE(m_gapWidth, ThoughtLoomApplicationNamespaceUri, GapWidthAttributeName)
    XML_DIRECT_NODE(m_showPointLabels, ThoughtLoomApplicationNamespaceUri, ShowPointLabelsAttributeName)
END_XML_DIRECT_NODES()

CktChartSeriesShapesOptionsProperty::CktChartSeriesShapesOptionsProperty() = default;

CktChartSeriesShapesOptionsProperty::~CktChartSeriesShapesOptionsProperty() = default;

void CktChartSeriesShapesOptionsProperty::OnBeforeCloneFrom(CktXmlSimpleNode* source)
{
    // Lets the coming initialisation know that absent values are the source's own state and must
    // stay absent.
    m_cloning = true;
    CktDataModelValueProperty::OnBeforeCloneFrom(source);
}

void CktChartSeriesShapesOptionsProperty::OnAfterInitialize()
{
    // The exchange also resets the flag, so that only the initialisation belonging to the clone
    // skips the defaults.
    if (std::exchange(m_cloning, false)) {
        CktDataModelValueProperty::OnAfterInitialize();
        return;
    }
    // These four defaults are repeated in IsEmpty; change both together, or new properties would
    // no longer be empty.
    CktChartOptionsValues::InitializeDefault(m_groupBy, kGroupByTypeColumns);
    CktChartOptionsValues::InitializeDefault(m_seriesStyle, kSeriesStyleTypeBar);
    CktChartOptionsValues::InitializeDefault(m_barStyle, kBarStyleTypeSquare);
    CktChartOptionsValues::InitializeDefault(m_pointShape, kPointShapeTypeNone);
    CktDataModelValueProperty::OnAfterInitialize();
}

bool CktChartSeriesShapesOptionsProperty::IsEmpty()
{
    // Grouping by columns with square bars and nothing else set is empty; add a gap width, even 0,
    // and it is not.
    return CktChartOptionsValues::AllAbsent(m_gapWidth, m_showPointLabels)
           && CktChartOptionsValues::HoldsDefault(m_groupBy, kGroupByTypeColumns)
           && CktChartOptionsValues::HoldsDefault(m_seriesStyle, kSeriesStyleTypeBar)
           && CktChartOptionsValues::HoldsDefault(m_barStyle, kBarStyleTypeSquare)
           && CktChartOptionsValues::HoldsDefault(m_pointShape, kPointShapeTypeNone);
}

void CktChartSeriesShapesOptionsProperty::Empty()
{
    // All removals lie between the two calls and so form one change. The enumerations become
    // absent, which still counts as empty.
    BeforeValuePropertyModified();
    CktChartOptionsValues::RemoveAll(m_groupBy, m_seriesStyle, m_barStyle, m_pointShape, m_gapWidth, m_showPointLabels);
    AfterValuePropertyModified();
}
