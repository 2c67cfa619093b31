// The list "FloatingTopics": the floating topics of the central topic, the callouts of any other topic or of a relationship. The class of the list
// tells a topic in it which kind of topic it is.
#pragma once

#include "CktTopicsProperty.h"

class CktFloatingTopicsProperty : public CktTopicsProperty {
    DECLARE_XML_COMPLEX_CLASS(CktFloatingTopicsProperty, CktTopicsProperty)
    DECLARE_XML_GLOBAL_ELEMENT(CktFloatingTopicsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktFloatingTopicsProperty();
    ~CktFloatingTopicsProperty() override;
};
