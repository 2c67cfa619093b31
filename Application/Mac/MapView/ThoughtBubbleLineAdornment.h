#pragma once

#include "CalloutLineAdornment.h"
#include "CktFloatRect.h"

// The trail of a thought bubble: three small bubbles from the callout (largest) to the tip
// (smallest), sized after the thought bubble's ellipse rectangle.
class ThoughtBubbleLineAdornment : public CalloutLineAdornment
{
public:
    ThoughtBubbleLineAdornment(const CktFloatPoint& first, const CktFloatPoint& second, const CktFloatRect& reference)
        : CalloutLineAdornment(first, second), m_reference(reference)
    {
    }
    ~ThoughtBubbleLineAdornment() override;

    void Draw(CktGraphicsContext* context) override;

    const CktFloatRect& GetReferenceRect() const { return m_reference; }
    // Bubble i (1 to 3): a fraction i × 0.06 of the reference size, centred i quarters of the way
    // from the first point to the second.
    CktFloatRect GetBubbleRect(int i) const;

private:
    CktFloatRect m_reference;
};
