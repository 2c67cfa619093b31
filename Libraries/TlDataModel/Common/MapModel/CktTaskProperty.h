// "Task": the task data of a topic: dates, duration (in hours, shown in a unit), priority,
// completion, categories and resources. Every value is absent until set.
#pragma once

#include "CString.h"
#include "CTime.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "EktDurationUnit.h"
#include "EktTaskPriority.h"

#include <cstdint>

class CktDurationUnitAttribute;
class CktTaskPercentageAttribute;
class CktTaskPriorityAttribute;
class CktXmlDateTimeAttribute;
class CktXmlStringAttribute;
class CktXmlUnsignedIntAttribute;

// The values are public and are set one by one; the class itself compares none with another, so a
// deadline earlier than the start is not refused here.
class CktTaskProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTaskProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTaskProperty();
    ~CktTaskProperty() override;

    bool IsMergedInRange() override;

    CktDataModelDirectValueSimple<CTime, CktXmlDateTimeAttribute> m_startDate;
    CktDataModelDirectValueSimple<CTime, CktXmlDateTimeAttribute> m_deadlineDate;
    // Stands apart from m_durationHours: a new unit changes no stored hours here, so 16 hours stay
    // 16 whatever the unit is.
    CktDataModelDirectValueSimple<EktDurationUnit, CktDurationUnitAttribute> m_durationUnit;
    CktDataModelDirectValueSimple<uint32_t, CktXmlUnsignedIntAttribute> m_durationHours;
    CktDataModelDirectValueSimple<EktTaskPriority, CktTaskPriorityAttribute> m_taskPriority;
    // The type holds whole numbers from 0 to 255; this class adds no narrower limit.
    CktDataModelDirectValueSimple<uint8_t, CktTaskPercentageAttribute> m_taskPercentage;
    // One string for the whole property, not a list of entries.
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_categories;
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_resources;
};
