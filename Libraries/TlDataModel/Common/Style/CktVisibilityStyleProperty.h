// "VisibilityStyle": switches that hide whole kinds of map content. The document group holds the
// copy the application reads; the style sheet keeps one for older documents. No default lookup;
// an element read from a file is completed, except six switches that stay unset.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "CktXmlBooleanAttribute.h"

class CktVisibilityStyleProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktVisibilityStyleProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktVisibilityStyleProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktVisibilityStyleProperty();
    ~CktVisibilityStyleProperty() override;

    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_hideRelationships;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_hideCalloutFloatingTopics;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_hideLabelFloatingTopics;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_hideCodeIcons;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_hideControlStrip;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_hideTaskInformation;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_hideTaskInformationYear;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_hideMapVersionNumber;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_hideImages;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_hideTopicPins;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_hideBookmarkIcons;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_hideTopicTags;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_hideCommentsIcons;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_hideNotesIcons;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_hideHyperlinkIcons;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_hideIcons;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_hideTicklerIcons;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_hideAttachmentIcons;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_hideTextLabelMarkers;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_hideTextLabelGroupName;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_hideTopicComments;

protected:
    // Completes the values a file left out.
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
};
