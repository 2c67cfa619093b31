#pragma once

#include "CktFloatPoint.h"

class CktGraphicsContext;

// A line from a callout's pointer tip to its base, drawn outside the callout's outline with the
// colours and width its shape has set.
class CalloutLineAdornment
{
public:
    CalloutLineAdornment(const CktFloatPoint& first, const CktFloatPoint& second) : m_first(first), m_second(second) {}
    CalloutLineAdornment(const CalloutLineAdornment&) = delete;
    CalloutLineAdornment& operator=(const CalloutLineAdornment&) = delete;
    virtual ~CalloutLineAdornment();

    virtual void Draw(CktGraphicsContext* context);

    const CktFloatPoint& GetFirstPoint() const { return m_first; }
    const CktFloatPoint& GetSecondPoint() const { return m_second; }

protected:
    CktFloatPoint m_first;
    CktFloatPoint m_second;
};
