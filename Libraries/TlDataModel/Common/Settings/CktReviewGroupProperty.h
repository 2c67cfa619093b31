// The review data of a map ("ReviewGroup"); its reviewers come with the review model.
#pragma once

#include "CktDataModelGroupProperty.h"

class CktReviewGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktReviewGroupProperty, CktDataModelGroupProperty)
    DECLARE_XML_ELEMENT_NAME(CktReviewGroupProperty)
public:
    CktReviewGroupProperty();
    ~CktReviewGroupProperty() override;
};
