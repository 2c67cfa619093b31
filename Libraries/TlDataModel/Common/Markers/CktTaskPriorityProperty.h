// "TaskPriority": the priority of a task-priority marker.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "EktTaskPriority.h"

class CktTaskPriorityAttribute;

class CktTaskPriorityProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTaskPriorityProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTaskPriorityProperty();
    ~CktTaskPriorityProperty() override;

    // Pairs the EktTaskPriority value that code works with and the CktTaskPriorityAttribute node
    // that carries it in XML; a change to one type has to fit the other.
    CktDataModelDirectValueSimple<EktTaskPriority, CktTaskPriorityAttribute> m_taskPriority;
};
