// "ReviewerSettingsGroup": what a map keeps of one reviewer: the identity (whose e-mail address
// is the reviewer's key), the formatting of the reviewer's contributions and a picture. Each
// child is made on first request.
#pragma once

#include "CktDataModelGroupProperty.h"
#include "CktXmlDirectElement.h"

class CktReviewerFormattingProperty;
class CktReviewerIconDataProperty;
class CktUserProperty;

class CktReviewerSettingsGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktReviewerSettingsGroupProperty, CktDataModelGroupProperty)
    DECLARE_XML_ELEMENT_NAME(CktReviewerSettingsGroupProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktReviewerSettingsGroupProperty();
    ~CktReviewerSettingsGroupProperty() override;

    CktUserProperty* GetReviewerProperty();
    CktReviewerFormattingProperty* GetReviewerFormattingProperty();
    CktReviewerIconDataProperty* GetReviewerIconDataProperty();

protected:
    CktXmlDirectElement<CktUserProperty> m_reviewer;
    CktXmlDirectElement<CktReviewerFormattingProperty> m_reviewerFormatting;
    CktXmlDirectElement<CktReviewerIconDataProperty> m_reviewerIconData;
};
