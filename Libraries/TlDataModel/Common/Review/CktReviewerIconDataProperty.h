// "ReviewerIconData": the picture of a reviewer. A change records no undo but marks the
// document edited, and reaches the cached defaults below its owner.
#pragma once

#include "CktImageDataProperty.h"

class CktReviewerIconDataProperty : public CktImageDataProperty {
    DECLARE_XML_COMPLEX_CLASS(CktReviewerIconDataProperty, CktImageDataProperty)
    DECLARE_XML_ELEMENT_NAME(CktReviewerIconDataProperty)
public:
    CktReviewerIconDataProperty();
    ~CktReviewerIconDataProperty() override;

    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;
    bool IsInvalidatingAllDefaultsCaches() override;
};
