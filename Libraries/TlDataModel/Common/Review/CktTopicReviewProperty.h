// "TopicReview": the review data of a topic. Only the element for now.
#pragma once

#include "CktDataModelValueProperty.h"

class CktTopicReviewProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTopicReviewProperty, CktDataModelValueProperty)
public:
    CktTopicReviewProperty();
    ~CktTopicReviewProperty() override;
};
