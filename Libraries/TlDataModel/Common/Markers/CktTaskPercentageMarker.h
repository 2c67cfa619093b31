// A task-percentage marker: a name and the completion (its "TaskPercentage" child, made
// with it).
#pragma once

#include "CktMarker.h"
#include "CktXmlDirectElement.h"

class CktTaskPercentageProperty;

class CktTaskPercentageMarker : public CktMarker {
    DECLARE_XML_COMPLEX_CLASS(CktTaskPercentageMarker, CktMarker)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTaskPercentageMarker();
    ~CktTaskPercentageMarker() override;

    CktTaskPercentageProperty* GetTaskPercentageProperty();

protected:
    CktXmlDirectElement<CktTaskPercentageProperty> m_taskPercentage;
};
