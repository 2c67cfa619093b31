/*
 * Stores the general chart settings and decides when they are worth writing. A new property gets
 * defaults for five of its values, and the emptiness test compares against the same five, so an
 * untouched property counts as empty. Cloning switches the defaults off for one initialization by
 * means of a flag. The changes of several values at once are bracketed by the before and after
 * calls of the value property.
 */
#include "CktGeneralChartOptionsProperty.h"

#include "CktAxesStyleTypeAttribute.h"
#include "CktChartOptionsValues.h"
#include "CktChartStackedTypeAttribute.h"
#include "CktColorAttribute.h"
#include "CktPaletteTypeAttribute.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

#include <utility>

IMPLEMENT_XML_COMPLEX_CLASS(CktGeneralChartOptionsProperty, ThoughtLoomApplicationNamespaceUri, GeneralChartOptionsTypeName)

BEGIN_XML_DIRECT_NODES(CktGeneralChartOptionsProperty)
    XML_DIRECT_NODE(m_threeDimensional, ThoughtLoomApplicationNamespaceUri, ThreeDimensionalAttributeName)
    XML_DIRECT_NODE(m_cluster, ThoughtLoomApplicationNamespaceUri, ClusterAttributeName)
    XML_DIRECT_NODE(m_paletteType, ThoughtLoomApplicationNamespaceUri, PaletteTypeAttributeName)
    XML_DIRECT_NODE(m_chartStackedType, ThoughtLoomApplicationNamespaceUri, ChartStackedTypeAttributeName)
    XML_DIRECT_NODE(m_axesStyleType, ThoughtLoomApplicationNamespaceUri, AxesStyleTypeAttributeName)
    XML_DIRECT_NODE(m_title, ThoughtLoomApplicationNamespaceUri, TitleAttributeName)
    XML_DIRECT_NODE(m_backgroundColor, ThoughtLoomApplicationNamespaceUri, BackgroundColorAttributeName)
    XML_DIRECT_NODE(m_chartBoxColor, ThoughtLoomApplicationNamespaceUri, ChartBoxColorAttributeName)
END_XML_DIRECT_NODES()

CktGeneralChartOptionsProperty::CktGeneralChartOptionsProperty() = default;

CktGeneralChartOptionsProperty::~CktGeneralChartOptionsProperty() = default;

void CktGeneralChartOptionsProperty::OnBeforeCloneFrom(CktXmlSimpleNode* source)
{
    // Must be set before the clone's OnAfterInitialize runs, which reads it to skip the defaults.
    m_cloning = true;
    CktDataModelValueProperty::OnBeforeCloneFrom(source);
}

void CktGeneralChartOptionsProperty::OnAfterInitialize()
{
    // Reads and clears the flag in one step, so that it holds for a single initialization. The
    // base class is told in both branches.
    if (std::exchange(m_cloning, false)) {
        CktDataModelValueProperty::OnAfterInitialize();
        return;
    }
    // These five defaults must match those in IsEmpty. If one differed, a freshly made property
    // would no longer count as empty.
    CktChartOptionsValues::InitializeDefault(m_chartStackedType, kChartStackedTypeSideBySide);
    CktChartOptionsValues::InitializeDefault(m_axesStyleType, kAxesStyleTypeThreeDimensional);
    CktChartOptionsValues::InitializeDefault(m_paletteType, kPaletteTypePaletteDefault);
    CktChartOptionsValues::InitializeDefault(m_backgroundColor, DefaultBackgroundColor);
    CktChartOptionsValues::InitializeDefault(m_chartBoxColor, DefaultChartBoxColor);
    CktDataModelValueProperty::OnAfterInitialize();
}

bool CktGeneralChartOptionsProperty::IsEmpty()
{
    // The first three have no default, so being present at all makes the property non-empty, even
    // a flag stored as false. The other five count only when they differ: a background of
    // 0x00FFFFFF makes it non-empty, while the same value in the chart box is the default and does
    // not.
    return CktChartOptionsValues::AllAbsent(m_threeDimensional, m_cluster, m_title)
           && CktChartOptionsValues::HoldsDefault(m_paletteType, kPaletteTypePaletteDefault)
           && CktChartOptionsValues::HoldsDefault(m_chartStackedType, kChartStackedTypeSideBySide)
           && CktChartOptionsValues::HoldsDefault(m_axesStyleType, kAxesStyleTypeThreeDimensional)
           && CktChartOptionsValues::HoldsDefault(m_backgroundColor, DefaultBackgroundColor)
           && CktChartOptionsValues::HoldsDefault(m_chartBoxColor, DefaultChartBoxColor);
}

void CktGeneralChartOptionsProperty::Empty()
{
    // One pair of calls encloses all removals, so they make one change. The defaults are not put
    // back here; that happens only in OnAfterInitialize.
    BeforeValuePropertyModified();
    CktChartOptionsValues::RemoveAll(m_threeDimensional, m_cluster, m_paletteType, m_chartStackedType, m_axesStyleType, m_title,
                                     m_backgroundColor, m_chartBoxColor);
    AfterValuePropertyModified();
}

void CktGeneralChartOptionsProperty::SetFrom(CktDataModelValueProperty* other)
{
    // Only another general chart options property may pass, as the cast below relies on it.
    if (other == nullptr || other == this || !other->IsKindOf(&classCktGeneralChartOptionsProperty))
        return;
    auto* source = static_cast<CktGeneralChartOptionsProperty*>(other);
    BeforeValuePropertyModified();
    CktDataModelValueProperty::SetFrom(other);
    CktChartOptionsValues::CopyFrom(m_backgroundColor, source->m_backgroundColor);
    CktChartOptionsValues::CopyFrom(m_chartBoxColor, source->m_chartBoxColor);
    AfterValuePropertyModified();
}
