// "TaskPercentage": the completion, in per cent, of a task-percentage marker.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

#include <cstdint>

class CktTaskPercentageAttribute;

class CktTaskPercentageProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTaskPercentageProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTaskPercentageProperty();
    ~CktTaskPercentageProperty() override;

    // Whole per cents only: uint8_t holds 0 to 255, so 100 fits, but a value such as 12.5 cannot
    // be kept exactly.
    CktDataModelDirectValueSimple<uint8_t, CktTaskPercentageAttribute> m_taskPercentage;
};
