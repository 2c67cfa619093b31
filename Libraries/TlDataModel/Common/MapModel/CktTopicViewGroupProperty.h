// The state of a topic in one view: collapsed, its visibility, and whether its data container
// shows (a collapsed property under the name "DataContainerVisibility").
#pragma once

#include "CktCollapsedProperty.h"
#include "CktViewGroupProperty.h"
#include "CktVisibilityProperty.h"

class CktTopicViewGroupProperty : public CktViewGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTopicViewGroupProperty, CktViewGroupProperty)
    DECLARE_XML_ELEMENT_NAME(CktTopicViewGroupProperty)
public:
    CktTopicViewGroupProperty();
    ~CktTopicViewGroupProperty() override;

    // Each made when absent.
    CktCollapsedProperty* GetCollapsedProperty();
    CktVisibilityProperty* GetVisibilityProperty();
    CktCollapsedProperty* GetDataContainerVisibilityProperty();
    // Each when there, else null; nothing is made. The group keeps no member for them (most
    // topics' groups hold none): they are found among its children.
    CktCollapsedProperty* FindCollapsedProperty() const;
    CktVisibilityProperty* FindVisibilityProperty() const;
    CktCollapsedProperty* FindDataContainerVisibilityProperty() const;
};
