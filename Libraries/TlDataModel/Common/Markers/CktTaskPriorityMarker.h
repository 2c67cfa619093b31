// A task-priority marker: a name and the priority (its "TaskPriority" child, made with it).
#pragma once

#include "CktMarker.h"
#include "CktXmlDirectElement.h"

class CktTaskPriorityProperty;

class CktTaskPriorityMarker : public CktMarker {
    DECLARE_XML_COMPLEX_CLASS(CktTaskPriorityMarker, CktMarker)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTaskPriorityMarker();
    ~CktTaskPriorityMarker() override;

    CktTaskPriorityProperty* GetTaskPriorityProperty();

protected:
    CktXmlDirectElement<CktTaskPriorityProperty> m_taskPriority;
};
