// Whether a topic's sub-topics are hidden, with a default from the style; a mandatory defaults
// property always carries an explicit value.
#pragma once

#include "CktDataModelDirectValueWithDefault.h"
#include "CktDataModelValueProperty.h"

class CktXmlBooleanAttribute;

class CktSubTopicsVisibilityProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktSubTopicsVisibilityProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktSubTopicsVisibilityProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktSubTopicsVisibilityProperty();
    ~CktSubTopicsVisibilityProperty() override;

    CktDataModelDirectValueWithDefault<bool, kDefaultSourceStyle, CktXmlBooleanAttribute> m_hidden;

protected:
    // "Hidden" at its default becomes an explicit false.
    void OnValidateMandatoryDefaultsProperty() override;
};
