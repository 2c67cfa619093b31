/*
 * Ties three XML children to typed members and gives callers access to them. The status and
 * options come through GetOrMake, so asking for one can create it. Reviewer settings form a list
 * that is walked by POSITION, and both lookup and removal by e-mail go through
 * FindReviewerSettings, so they agree on which entry is meant when an address occurs twice.
 */
#include "CktReviewGroupProperty.h"

#include "CktDocumentChildren.h"
#include "CktReviewOptionsProperty.h"
#include "CktReviewStatusProperty.h"
#include "CktReviewerSettingsGroupProperty.h"
#include "CktUserProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktReviewGroupProperty, ThoughtLoomApplicationNamespaceUri, ReviewGroupTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktReviewGroupProperty, ThoughtLoomApplicationNamespaceUri, ReviewGroupElementName)

BEGIN_XML_DIRECT_NODES(CktReviewGroupProperty)
    XML_DIRECT_NODE(m_reviewStatus, ThoughtLoomApplicationNamespaceUri, ReviewStatusElementName)
    XML_DIRECT_NODE(m_reviewOptions, ThoughtLoomApplicationNamespaceUri, ReviewOptionsElementName)
    XML_DIRECT_NODE(m_reviewerSettings, ThoughtLoomApplicationNamespaceUri, ReviewerSettingsGroupElementName)
END_XML_DIRECT_NODES()

CktReviewGroupProperty::CktReviewGroupProperty() = default;

CktReviewGroupProperty::~CktReviewGroupProperty() = default;

CktReviewStatusProperty* CktReviewGroupProperty::GetReviewStatusProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_reviewStatus);
}

CktReviewOptionsProperty* CktReviewGroupProperty::GetReviewOptionsProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_reviewOptions);
}

uint32_t CktReviewGroupProperty::GetReviewerSettingsCount() const
{
    return m_reviewerSettings.GetCount();
}

POSITION CktReviewGroupProperty::GetReviewerSettingsHeadPosition() const
{
    return m_reviewerSettings.GetHeadPosition();
}

CktReviewerSettingsGroupProperty* CktReviewGroupProperty::GetNextReviewerSettings(POSITION& position) const
{
    return m_reviewerSettings.GetNextTypedElement(position);
}

// Not const, because GetReviewerProperty may add a reviewer to a settings group that lacks one.
POSITION CktReviewGroupProperty::FindReviewerSettings(const CString& email)
{
    for (POSITION position = m_reviewerSettings.GetHeadPosition(); position != nullptr;) {
        // GetNextTypedElement moves position on to the following entry, so the entry's own
        // position is kept here to be returned.
        const POSITION at = position;
        CktReviewerSettingsGroupProperty* settings = m_reviewerSettings.GetNextTypedElement(position);
        if (settings->GetReviewerProperty()->m_userEmail.GetValue() == email)
            return at;
    }
    return nullptr;
}

CktReviewerSettingsGroupProperty* CktReviewGroupProperty::GetReviewerSettings(const CString& email)
{
    const POSITION position = FindReviewerSettings(email);
    return position != nullptr ? m_reviewerSettings.GetTypedElementAt(position) : nullptr;
}

// The name and e-mail are filled in before the settings join the list, so the list receives a
// complete entry. Adding the same address twice leaves two entries, of which the lookup finds the
// earlier.
CktReviewerSettingsGroupProperty* CktReviewGroupProperty::AddReviewerSettings(const CString& name, const CString& email)
{
    CktReviewerSettingsGroupProperty* settings =
        CktReviewerSettingsGroupProperty::New(CktMapModelNewNodeContext(GetHost(), GetContext()));
    CktUserProperty* reviewer = settings->GetReviewerProperty();
    reviewer->m_userName.SetValue(name);
    reviewer->m_userEmail.SetValue(email);
    m_reviewerSettings.AddTailTypedElement(settings);
    return settings;
}

void CktReviewGroupProperty::RemoveReviewerSettings(const CString& email)
{
    const POSITION position = FindReviewerSettings(email);
    if (position == nullptr)
        return;
    // The pointer is fetched first because the position can't be used once RemoveAt has run.
    // Deleting comes last, so the list never holds a deleted entry.
    CktReviewerSettingsGroupProperty* settings = m_reviewerSettings.GetTypedElementAt(position);
    m_reviewerSettings.RemoveAt(position);
    settings->Delete();
}
