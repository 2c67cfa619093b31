// The record of a task priority used on topics, whether or not the legend names it.
#pragma once

#include "CktDynamicMarker.h"
#include "EktTaskPriority.h"

class CktDynamicTaskPriorityMarker : public CktDynamicMarker {
    DECLARE_RUNTIME_CLASS(CktDynamicTaskPriorityMarker)
public:
    explicit CktDynamicTaskPriorityMarker(EktTaskPriority value) : m_value(value) {}
    ~CktDynamicTaskPriorityMarker() override;

    EktTaskPriority GetValue() const { return m_value; }
    void SetValue(EktTaskPriority value) { m_value = value; }

private:
    EktTaskPriority m_value;
};
