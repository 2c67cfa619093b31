/*
 * Binds the track-changes option for comments to XML and supplies its default once the element has
 * been read. A change by the user marks the document edited but records no undo.
 */
#include "CktCommentsOptionsProperty.h"

#include "CktSettingsReadDefaults.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCommentsOptionsProperty, ThoughtLoomApplicationNamespaceUri, CommentsOptionsTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktCommentsOptionsProperty, ThoughtLoomApplicationNamespaceUri, CommentsOptionsElementName)

BEGIN_XML_DIRECT_NODES(CktCommentsOptionsProperty)
    XML_DIRECT_NODE(m_trackChanges, ThoughtLoomApplicationNamespaceUri, TrackChangesAttributeName)
END_XML_DIRECT_NODES()

CktCommentsOptionsProperty::CktCommentsOptionsProperty() = default;

CktCommentsOptionsProperty::~CktCommentsOptionsProperty() = default;

bool CktCommentsOptionsProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

bool CktCommentsOptionsProperty::IsModifyingDocument()
{
    return true;
}

// The default is stored before the base class runs its own step, which thus finds the field
// filled. The constructor does not set it, so an option made in memory gets no true from here.
void CktCommentsOptionsProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    // Set directly: reading is no change of the document.
    CktStoreReadDefault(m_trackChanges, true);
    CktDataModelValueProperty::OnAfterRead(context);
}
