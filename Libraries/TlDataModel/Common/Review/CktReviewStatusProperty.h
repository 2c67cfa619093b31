// Whether a review of the map is in progress, and who reviewed last.
#pragma once

#include "CString.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

// Named here only as template arguments; the .cpp includes the full classes.
class CktXmlBooleanAttribute;
class CktXmlStringAttribute;

class CktReviewStatusProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktReviewStatusProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktReviewStatusProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktReviewStatusProperty();
    ~CktReviewStatusProperty() override;

    // These answers hold for the whole property, so both fields below share them.
    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;
    bool IsInvalidatingAllDefaultsCaches() override;

    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_isReviewing;
    // A plain address kept apart from m_isReviewing: nothing in this class clears or fills one
    // when the other changes.
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_lastReviewerEmail;
};
