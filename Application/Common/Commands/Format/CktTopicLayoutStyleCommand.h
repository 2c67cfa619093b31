// The topic layout of the style default of a kind and level.
#pragma once

#include "CktTopicLayoutProperty.h"
#include "CktStyleCommand.h"

// Gives typed access to the layout members of the style default that the base command edits. It
// stores nothing itself, so a getter called after its setter reads the same member back through
// the base.
class CktTopicLayoutStyleCommand : public CktStyleCommand {
    using P = CktTopicLayoutProperty;

public:
    CktTopicLayoutStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level);
    ~CktTopicLayoutStyleCommand() override;

    // Each pair names its member as a template argument, so getter and setter must name the same
    // one. Values are passed on as they come: no range check is made here, so a caller that needs
    // a limit on width, height or padding must apply it.
    float GetWidth() const { return GetMember<P, &P::m_width>(); }
    void SetWidth(float value) { SetMember<P, &P::m_width>(value); }
    float GetMinimumHeight() const { return GetMember<P, &P::m_minimumHeight>(); }
    void SetMinimumHeight(float value) { SetMember<P, &P::m_minimumHeight>(value); }
    float GetPadding() const { return GetMember<P, &P::m_padding>(); }
    void SetPadding(float value) { SetMember<P, &P::m_padding>(value); }
    EktTopicTextAndImagePosition GetTextImagePosition() const { return GetMember<P, &P::m_topicTextAndImagePosition>(); }
    void SetTextImagePosition(EktTopicTextAndImagePosition value) { SetMember<P, &P::m_topicTextAndImagePosition>(value); }
    EktTopicLayoutVerticalAlignment GetVerticalAlignment() const { return GetMember<P, &P::m_topicLayoutVerticalAlignment>(); }
    void SetVerticalAlignment(EktTopicLayoutVerticalAlignment value) { SetMember<P, &P::m_topicLayoutVerticalAlignment>(value); }
    EktTopicLayoutHorizontalAlignment GetHorizontalAlignment() const { return GetMember<P, &P::m_topicLayoutHorizontalAlignment>(); }
    void SetHorizontalAlignment(EktTopicLayoutHorizontalAlignment value) { SetMember<P, &P::m_topicLayoutHorizontalAlignment>(value); }
};
