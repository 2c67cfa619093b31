// "AutoRoute": whether the view routes a relationship itself ("AutoRouting"). Read without the
// attribute, it routes.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "CktXmlBooleanAttribute.h"

class CktAutoRouteProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktAutoRouteProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktAutoRouteProperty();
    ~CktAutoRouteProperty() override;

    bool IsMergedInRange() override;

    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_autoRouting;

protected:
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
};
