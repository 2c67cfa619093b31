// The list "SubTopics": the sub-topics of a topic (its branch). The class of the list
// tells a topic in it which kind of topic it is.
#pragma once

#include "CktTopicsProperty.h"

class CktSubTopicsProperty : public CktTopicsProperty {
    DECLARE_XML_COMPLEX_CLASS(CktSubTopicsProperty, CktTopicsProperty)
    DECLARE_XML_GLOBAL_ELEMENT(CktSubTopicsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktSubTopicsProperty();
    ~CktSubTopicsProperty() override;
};
