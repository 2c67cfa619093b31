/*
 * Maps one float to an attribute and keeps it in range on both ways in. Callers go through
 * SetZoomFactor, which the three zoom commands share, while values from a document are corrected
 * in OnAfterRead. Writing to m_zoomFactor directly bypasses the clamping.
 */
#include "CktZoomFactorProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "CktZoomFactorAttribute.h"
#include "TlDataModelVocabulary.h"

#include <cmath>

IMPLEMENT_XML_COMPLEX_CLASS(CktZoomFactorProperty, ThoughtLoomApplicationNamespaceUri, ZoomFactorTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktZoomFactorProperty, ThoughtLoomApplicationNamespaceUri, ZoomFactorElementName)

BEGIN_XML_DIRECT_NODES(CktZoomFactorProperty)
    XML_DIRECT_NODE(m_zoomFactor, ThoughtLoomApplicationNamespaceUri, ZoomFactorAttributeName)
END_XML_DIRECT_NODES()

CktZoomFactorProperty::CktZoomFactorProperty() = default;

CktZoomFactorProperty::~CktZoomFactorProperty() = default;

void CktZoomFactorProperty::SetZoomFactor(float zoomFactor)
{
    // NaN compares false with both bounds, so it would pass the two clamps below and be stored.
    if (std::isnan(zoomFactor))
        return;
    if (zoomFactor < MinZoomFactor)
        zoomFactor = MinZoomFactor;
    if (zoomFactor > MaxZoomFactor)
        zoomFactor = MaxZoomFactor;
    m_zoomFactor.SetValue(zoomFactor);
}

void CktZoomFactorProperty::Zoom100()
{
    SetZoomFactor(1.0f);
}

// Steps are undone by ZoomOut only inside the range: 3.5 gives 4.34, stored as 4.0, and a step
// back gives about 3.23.
void CktZoomFactorProperty::ZoomIn()
{
    SetZoomFactor(m_zoomFactor.GetValue() * ZoomStepFactor);
}

void CktZoomFactorProperty::ZoomOut()
{
    SetZoomFactor(m_zoomFactor.GetValue() / ZoomStepFactor);
}

bool CktZoomFactorProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

bool CktZoomFactorProperty::IsModifyingNonEditableDocument()
{
    return true;
}

void CktZoomFactorProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    CktDataModelValueProperty::OnAfterRead(context);
    // An absent factor stays absent; clamping its 0 would turn it into 0.1.
    if (m_zoomFactor.IsNull())
        return;
    // Plain writes: reading is no change.
    decltype(m_zoomFactor)::AttributeMember& stored = m_zoomFactor;
    const float value = stored.GetValue();
    if (std::isnan(value))
        stored.SetNull(true);
    else if (value < MinZoomFactor)
        stored.SetValue(MinZoomFactor);
    else if (value > MaxZoomFactor)
        stored.SetValue(MaxZoomFactor);
}
