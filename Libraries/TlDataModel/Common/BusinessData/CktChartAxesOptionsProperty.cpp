/*
 * Completes, tests and clears the optional settings of a chart axis. Initialisation gives the tick
 * mark type and title format a default, so these two may be present on a property nobody has set;
 * the emptiness test therefore compares them with the same defaults, while the other values count
 * as soon as they are present. Cloning sets a flag that makes the next initialisation skip the
 * defaults.
 */
#include "CktChartAxesOptionsProperty.h"

#include "CktAxesTitleFormatAttribute.h"
#include "CktChartOptionsValues.h"
#include "CktChartTickMarkTypeAttribute.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlDoubleAttribute.h"
#include "CktXmlFloatAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

#include <utility>

IMPLEMENT_XML_COMPLEX_CLASS(CktChartAxesOptionsProperty, ThoughtLoomApplicationNamespaceUri, ChartAxesOptionsTypeName)

BEGIN_XML_DIRECT_NODES(CktChartAxesOptionsProperty)
    XML_DIRECT_NODE(m_showLabels, ThoughtLoomApplicationNamespaceUri, ShowLabelsAttributeName)
    XML_DIRECT_NODE(m_showGridLines, ThoughtLoomApplicationNamespaceUri, ShowGridLinesAttributeName)
    XML_DIRECT_NODE(m_showMinorUnit, ThoughtLoomApplicationNamespaceUri, ShowMinorUnitAttributeName)
    XML_DIRECT_NODE(m_minorStep, ThoughtLoomApplicationNamespaceUri, MinorStepAttributeName)
    XML_DIRECT_NODE(m_showAngledLabels, ThoughtLoomApplicationNamespaceUri, ShowAngledLabelsAttributeName)
    XML_DIRECT_NODE(m_tickMarkType, ThoughtLoomApplicationNamespaceUri, TickMarkTypeAttributeName)
    XML_DIRECT_NODE(m_title, ThoughtLoomApplicationNamespaceUri, TitleAttributeName)
    XML_DIRECT_NODE(m_minimumValue, ThoughtLoomApplicationNamespaceUri, MinimumValueAttributeName)
    XML_DIRECT_NODE(m_maximumValue, ThoughtLoomApplicationNamespaceUri, MaximumValueAttributeName)
    XML_DIRECT_NODE(m_scaleUnit, ThoughtLoomApplicationNamespaceUri, ScaleUnitAttributeName)
    XML_DIRECT_NODE(m_axesTitleFormat, ThoughtLoomApplicationNamespaceUri, AxesTitleFormatAttributeName)
    XML_DIRECT_NODE(m_decimalPlaces, ThoughtLoomApplicationNamespaceUri, DecimalPlacesAttributeName)
    XML_DIRECT_NODE(m_zeroLine, ThoughtLoomApplicationNamespaceUri, ZeroLineAttributeName)
END_XML_DIRECT_NODES()

CktChartAxesOptionsProperty::CktChartAxesOptionsProperty() = default;

CktChartAxesOptionsProperty::~CktChartAxesOptionsProperty() = default;

void CktChartAxesOptionsProperty::OnBeforeCloneFrom(CktXmlSimpleNode* source)
{
    // Must be set before the copy is initialised, or values absent in the source would come out as
    // None in the copy.
    m_cloning = true;
    CktDataModelValueProperty::OnBeforeCloneFrom(source);
}

void CktChartAxesOptionsProperty::OnAfterInitialize()
{
    // Reads and clears the flag in one step, so it holds for a single initialisation; the base
    // class is still told.
    if (std::exchange(m_cloning, false)) {
        CktDataModelValueProperty::OnAfterInitialize();
        return;
    }
    // Fills in absent values only, so what was read from the document stays. The defaults here and
    // in IsEmpty must match, or a freshly made property would count as having content.
    CktChartOptionsValues::InitializeDefault(m_tickMarkType, kTickMarkTypeNone);
    CktChartOptionsValues::InitializeDefault(m_axesTitleFormat, kAxesTitleFormatTypeNone);
    CktDataModelValueProperty::OnAfterInitialize();
}

bool CktChartAxesOptionsProperty::IsEmpty()
{
    // Presence is tested here, not value: with both enumerations at None and nothing else set the
    // result is true, but m_decimalPlaces present as 0 or m_showLabels present as false makes it
    // false.
    return CktChartOptionsValues::AllAbsent(m_showLabels, m_showGridLines, m_showMinorUnit, m_minorStep, m_showAngledLabels, m_title,
                                            m_minimumValue, m_maximumValue, m_scaleUnit, m_decimalPlaces, m_zeroLine)
           && CktChartOptionsValues::HoldsDefault(m_tickMarkType, kTickMarkTypeNone)
           && CktChartOptionsValues::HoldsDefault(m_axesTitleFormat, kAxesTitleFormatTypeNone);
}

void CktChartAxesOptionsProperty::Empty()
{
    // The Before and After calls enclose the whole removal to make it one change. The two
    // enumerations end up absent, not None, which IsEmpty accepts as well.
    BeforeValuePropertyModified();
    CktChartOptionsValues::RemoveAll(m_showLabels, m_showGridLines, m_showMinorUnit, m_minorStep, m_showAngledLabels, m_tickMarkType,
                                     m_title, m_minimumValue, m_maximumValue, m_scaleUnit, m_axesTitleFormat, m_decimalPlaces,
                                     m_zeroLine);
    AfterValuePropertyModified();
}
