/*
 * Holds what all deltas share: the two attributes every delta carries, the way to the host through
 * the context, and the helpers for selection and notification. A concrete delta supplies Apply and
 * can call TellBefore, make its change, then call TellAfter and SelectAppliedObject.
 */
#include "CktDelta.h"

#include "CktDataModelHost.h"
#include "CktDataModelObject.h"
#include "CktDeltaHost.h"
#include "CktSelectionProperty.h"
#include "CktUniqueIdAttribute.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"


IMPLEMENT_XML_ABSTRACT_COMPLEX_CLASS(CktDelta, ThoughtLoomDeltaNamespaceUri, DeltaTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktDelta, ThoughtLoomDeltaNamespaceUri, DeltaElementName)

BEGIN_XML_DIRECT_NODES(CktDelta)
    XML_DIRECT_NODE(m_deltaId, ThoughtLoomDeltaNamespaceUri, DeidAttributeName)
    XML_DIRECT_NODE(m_foreign, ThoughtLoomDeltaNamespaceUri, ForeignAttributeName)
END_XML_DIRECT_NODES()

CktDelta::CktDelta() = default;

CktDelta::~CktDelta() = default;

bool CktDelta::IsEqualTo(CktDelta*)
{
    // A delta class that does not override this never counts as a duplicate, so CktGroupDelta
    // keeps all of its deltas even with skipEqual.
    return false;
}

CktDataModelHost* CktDelta::GetHost() const
{
    return CktDataModelHost::FromContext(GetContext());
}

bool CktDelta::CanApplyDeltaToProperty(CktDataModelProperty*)
{
    return true;
}

void CktDelta::SelectAppliedObject(CktDataModelObject* object, bool extend)
{
    CktDataModelHost* host = GetHost();
    if (object == nullptr || host == nullptr)
        return;
    CktSelectionProperty* selection = host->GetActiveViewSelectionProperty();
    if (selection == nullptr)
        return;
    // Extending lets a group of three deltas end with all three objects selected; without it each
    // call replaces the selection, leaving just the last.
    if (!extend)
        selection->SetDataModelObject(object);
    else if (!selection->HasDataModelObject(object))
        selection->AddDataModelObject(object);
}

void CktDelta::TellBefore(CktDeltaHost* deltaHost, CktDelta* delta)
{
    // The delta host is optional, so callers pass theirs on unchecked.
    if (deltaHost != nullptr)
        deltaHost->OnBeforeApplyDelta(delta);
}

void CktDelta::TellAfter(CktDeltaHost* deltaHost, CktDelta* delta)
{
    if (deltaHost != nullptr)
        deltaHost->OnAfterApplyDelta(delta);
}
