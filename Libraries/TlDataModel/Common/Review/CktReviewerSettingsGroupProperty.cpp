/*
 * Holds the three children a map keeps for one reviewer, namely identity, formatting and picture,
 * and binds them to child elements. Each getter goes through the same get-or-make helper, so
 * reading and creating are one call.
 */
#include "CktReviewerSettingsGroupProperty.h"

#include "CktDocumentChildren.h"
#include "CktReviewerFormattingProperty.h"
#include "CktReviewerIconDataProperty.h"
#include "CktUserProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktReviewerSettingsGroupProperty, ThoughtLoomApplicationNamespaceUri, ReviewerSettingsGroupTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktReviewerSettingsGroupProperty, ThoughtLoomApplicationNamespaceUri, ReviewerSettingsGroupElementName)

BEGIN_XML_DIRECT_NODES(CktReviewerSettingsGroupProperty)
    XML_DIRECT_NODE(m_reviewer, ThoughtLoomApplicationNamespaceUri, ReviewerElementName)
    XML_DIRECT_NODE(m_reviewerFormatting, ThoughtLoomApplicationNamespaceUri, ReviewerFormattingElementName)
    XML_DIRECT_NODE(m_reviewerIconData, ThoughtLoomApplicationNamespaceUri, ReviewerIconDataElementName)
END_XML_DIRECT_NODES()

CktReviewerSettingsGroupProperty::CktReviewerSettingsGroupProperty() = default;

// The header only forward-declares the child classes; they are complete here, where the destructor
// is defined.
CktReviewerSettingsGroupProperty::~CktReviewerSettingsGroupProperty() = default;

// Passes this as the owner, so a newly made child belongs to this group.
CktUserProperty* CktReviewerSettingsGroupProperty::GetReviewerProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_reviewer);
}

// CktReviewColors calls this on each successful settings lookup and uses the result without a null
// test.
CktReviewerFormattingProperty* CktReviewerSettingsGroupProperty::GetReviewerFormattingProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_reviewerFormatting);
}

CktReviewerIconDataProperty* CktReviewerSettingsGroupProperty::GetReviewerIconDataProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_reviewerIconData);
}
