/*
 * Binds the automatic spelling flag to its XML attribute and supplies its default once an element
 * has been read. Changing the flag marks the document as modified but emits no rollback deltas.
 */
#include "CktDocumentSpellingOptionsProperty.h"

#include "CktSettingsReadDefaults.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktDocumentSpellingOptionsProperty, ThoughtLoomApplicationNamespaceUri, DocumentSpellingOptionsTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktDocumentSpellingOptionsProperty, ThoughtLoomApplicationNamespaceUri, DocumentSpellingOptionsElementName)

BEGIN_XML_DIRECT_NODES(CktDocumentSpellingOptionsProperty)
    XML_DIRECT_NODE(m_autoSpellingEnabled, ThoughtLoomApplicationNamespaceUri, AutoSpellingEnabledAttributeName)
END_XML_DIRECT_NODES()

CktDocumentSpellingOptionsProperty::CktDocumentSpellingOptionsProperty() = default;

CktDocumentSpellingOptionsProperty::~CktDocumentSpellingOptionsProperty() = default;

bool CktDocumentSpellingOptionsProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

bool CktDocumentSpellingOptionsProperty::IsModifyingDocument()
{
    return true;
}

// The default true is given here and not in the constructor, so an object made in code and never
// read does not get it from this class.
void CktDocumentSpellingOptionsProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    // Set directly: reading is no change of the document.
    CktStoreReadDefault(m_autoSpellingEnabled, true);
    // The base class runs last and so finds the default already in place.
    CktDataModelValueProperty::OnAfterRead(context);
}
