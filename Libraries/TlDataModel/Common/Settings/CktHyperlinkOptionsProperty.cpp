/*
 * Binds the base address and the absolute-link flag to their XML attributes and completes them
 * after reading. Changes to either mark the document as modified but emit no rollback deltas.
 */
#include "CktHyperlinkOptionsProperty.h"

#include "CktSettingsReadDefaults.h"
#include "CktXmlAnyUriAttribute.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktHyperlinkOptionsProperty, ThoughtLoomApplicationNamespaceUri, HyperlinkOptionsTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktHyperlinkOptionsProperty, ThoughtLoomApplicationNamespaceUri, HyperlinkOptionsElementName)

BEGIN_XML_DIRECT_NODES(CktHyperlinkOptionsProperty)
    XML_DIRECT_NODE(m_baseUrl, ThoughtLoomApplicationNamespaceUri, BaseUrlAttributeName)
    XML_DIRECT_NODE(m_defaultToAbsolute, ThoughtLoomApplicationNamespaceUri, DefaultToAbsoluteAttributeName)
END_XML_DIRECT_NODES()

CktHyperlinkOptionsProperty::CktHyperlinkOptionsProperty() = default;

CktHyperlinkOptionsProperty::~CktHyperlinkOptionsProperty() = default;

bool CktHyperlinkOptionsProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

bool CktHyperlinkOptionsProperty::IsModifyingDocument()
{
    return true;
}

// Only the flag has a read default, false. The base address gets none, so a file without one
// leaves it as the reader left it.
void CktHyperlinkOptionsProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    // Set directly: reading is no change of the document.
    CktStoreReadDefault(m_defaultToAbsolute, false);
    // Called after the default is stored, so the base class works on the completed values.
    CktDataModelValueProperty::OnAfterRead(context);
}
