// The review mark of a topic: whether a reviewer added it, who, and when. A change records
// undo and reaches the colour defaults of the topic at once.
#pragma once

#include "CString.h"
#include "CTime.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

class CktXmlBooleanAttribute;
class CktXmlDateTimeAttribute;
class CktXmlStringAttribute;

class CktTopicReviewProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTopicReviewProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktTopicReviewProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTopicReviewProperty();
    ~CktTopicReviewProperty() override;

    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;
    bool IsInvalidatingAllDefaultsCaches() override;

    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_isReviewTopic;
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_authorEmail;
    CktDataModelDirectValueSimple<CTime, CktXmlDateTimeAttribute> m_dateTime;
};
