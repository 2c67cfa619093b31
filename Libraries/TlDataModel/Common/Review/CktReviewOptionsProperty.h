// The review options of a map. Changing them leaves the document's edited state alone.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

class CktXmlBooleanAttribute;

class CktReviewOptionsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktReviewOptionsProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktReviewOptionsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktReviewOptionsProperty();
    ~CktReviewOptionsProperty() override;

    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;
    bool IsInvalidatingAllDefaultsCaches() override;

    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_trackChanges;
};
