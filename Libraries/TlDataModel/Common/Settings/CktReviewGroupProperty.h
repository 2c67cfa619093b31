// "ReviewGroup": the review data of a map: the review status, the review options and the
// settings of each reviewer, found by the reviewer's e-mail address (exact, case-sensitive).
#pragma once

#include "CktDataModelGroupProperty.h"
#include "CktXmlDirectElement.h"
#include "CktXmlDirectElementList.h"

#include <cstdint>

class CString;
class CktReviewOptionsProperty;
class CktReviewStatusProperty;
class CktReviewerSettingsGroupProperty;

class CktReviewGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktReviewGroupProperty, CktDataModelGroupProperty)
    DECLARE_XML_ELEMENT_NAME(CktReviewGroupProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktReviewGroupProperty();
    ~CktReviewGroupProperty() override;

    CktReviewStatusProperty* GetReviewStatusProperty();
    CktReviewOptionsProperty* GetReviewOptionsProperty();

    uint32_t GetReviewerSettingsCount() const;
    POSITION GetReviewerSettingsHeadPosition() const;
    CktReviewerSettingsGroupProperty* GetNextReviewerSettings(POSITION& position) const;
    // The first settings whose reviewer has the e-mail address; null when none has. A settings
    // group without a reviewer gains an empty one on the way.
    CktReviewerSettingsGroupProperty* GetReviewerSettings(const CString& email);
    // Appends settings for a reviewer; an e-mail address already present is not looked for.
    CktReviewerSettingsGroupProperty* AddReviewerSettings(const CString& name, const CString& email);
    // Removes and deletes the first settings whose reviewer has the e-mail address.
    void RemoveReviewerSettings(const CString& email);

protected:
    CktXmlDirectElement<CktReviewStatusProperty> m_reviewStatus;
    CktXmlDirectElement<CktReviewOptionsProperty> m_reviewOptions;
    CktXmlDirectElementList<CktReviewerSettingsGroupProperty> m_reviewerSettings;

private:
    POSITION FindReviewerSettings(const CString& email);
};
