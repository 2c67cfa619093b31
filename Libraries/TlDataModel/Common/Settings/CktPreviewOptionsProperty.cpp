/*
 * Carries the choice of storing a preview picture and completes it to true when a document does
 * not state it. Changing the choice cannot be undone through a recorded delta, yet it counts as an
 * edit of the document.
 */
#include "CktPreviewOptionsProperty.h"

#include "CktSettingsReadDefaults.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktPreviewOptionsProperty, ThoughtLoomApplicationNamespaceUri, PreviewOptionsTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktPreviewOptionsProperty, ThoughtLoomApplicationNamespaceUri, PreviewOptionsElementName)

BEGIN_XML_DIRECT_NODES(CktPreviewOptionsProperty)
    XML_DIRECT_NODE(m_includeDocumentPreview, ThoughtLoomApplicationNamespaceUri, IncludeDocumentPreviewAttributeName)
END_XML_DIRECT_NODES()

CktPreviewOptionsProperty::CktPreviewOptionsProperty() = default;

CktPreviewOptionsProperty::~CktPreviewOptionsProperty() = default;

bool CktPreviewOptionsProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

bool CktPreviewOptionsProperty::IsModifyingDocument()
{
    return true;
}

void CktPreviewOptionsProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    // Set directly: reading is no change of the document.
    CktStoreReadDefault(m_includeDocumentPreview, true);
    // Called last, so that the base's own work after reading finds the flag already completed.
    CktDataModelValueProperty::OnAfterRead(context);
}
