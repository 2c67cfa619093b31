/*
 * Keeps one optional flag, the zoom setting, and takes care that "absent" stays distinct from
 * "false" when it is copied. Only reading fills in a missing flag.
 */
#include "CktCustomBusinessDataProperty.h"

#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCustomBusinessDataProperty, ThoughtLoomApplicationNamespaceUri, CustomBusinessDataTypeName)

BEGIN_XML_DIRECT_NODES(CktCustomBusinessDataProperty)
    XML_DIRECT_NODE(m_zoomContent, ThoughtLoomApplicationNamespaceUri, ZoomContentAttributeName)
END_XML_DIRECT_NODES()

CktCustomBusinessDataProperty::CktCustomBusinessDataProperty() = default;

CktCustomBusinessDataProperty::~CktCustomBusinessDataProperty() = default;

void CktCustomBusinessDataProperty::SetFrom(CktDataModelValueProperty* other)
{
    // The kind check must come before the cast below, since the parameter admits every value
    // property. A null, foreign or identical source leaves this one untouched, with no change
    // begun.
    if (other == nullptr || other == this || !other->IsKindOf(&classCktCustomBusinessDataProperty))
        return;
    auto* source = static_cast<CktCustomBusinessDataProperty*>(other);
    BeforeValuePropertyModified();
    if (source->m_zoomContent.IsNull())
        m_zoomContent.SetNull();
    else
        m_zoomContent.SetValue(source->m_zoomContent.GetValue());
    AfterValuePropertyModified();
}

void CktCustomBusinessDataProperty::Empty()
{
    m_zoomContent.SetNull();
}

void CktCustomBusinessDataProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    // Absent means true after a read, so a flag cleared by Empty and written without the attribute
    // comes back as true. An explicit false is not null and is kept.
    if (m_zoomContent.IsNull())
        m_zoomContent.SetValue(true);
    CktDataModelValueProperty::OnAfterRead(context);
}
