// Edits the topic layout of topics: preferred width, minimum height, padding, width control,
// text-and-image position and the two alignments.
#pragma once

#include "CktRangeMemberCommand.h"
#include "CktTopicLayoutProperty.h"

// Typed front for the member templates of the base class. Each accessor passes a pointer to a
// CktTopicLayoutProperty member as a template argument, so the member is fixed at compile time and
// the class keeps no layout values of its own. A getter, setter and reset that belong together
// must name the same member pointer.
class CktTopicLayoutCommand : public CktRangeMemberCommand<CktTopicLayoutProperty> {
    using P = CktTopicLayoutProperty;

public:
    // Takes no object, so the base class receives only the document and the element name.
    explicit CktTopicLayoutCommand(CktDocument* document);
    CktTopicLayoutCommand(CktDocument* document, CktDataModelObject* object);
    ~CktTopicLayoutCommand() override;

    float GetPreferredWidth() { return GetMember<&P::m_width>(); }
    // Stores an own value; SetPreferredWidthDefault is the way back to the style. No range is
    // checked here, and the same holds for height and padding.
    void SetPreferredWidth(float width) { SetMember<&P::m_width>(width); }
    void SetPreferredWidthDefault() { SetMemberDefault<&P::m_width>(); }
    float GetMinimumHeight() { return GetMember<&P::m_minimumHeight>(); }
    void SetMinimumHeight(float height) { SetMember<&P::m_minimumHeight>(height); }
    void SetMinimumHeightDefault() { SetMemberDefault<&P::m_minimumHeight>(); }
    float GetPadding() { return GetMember<&P::m_padding>(); }
    void SetPadding(float padding) { SetMember<&P::m_padding>(padding); }
    void SetPaddingDefault() { SetMemberDefault<&P::m_padding>(); }
    // Tells an own padding from one that follows the style, which the number from GetPadding alone
    // does not show.
    bool IsPaddingDefault() { return IsMemberDefault<&P::m_padding>(); }
    // Width control has a reset but no getter or setter in this class; SetAllDefault and
    // HasOwnValues still include it.
    void SetTopicWidthControlDefault() { SetMemberDefault<&P::m_topicWidthControl>(); }
    EktTopicTextAndImagePosition GetTextImagePosition() { return GetMember<&P::m_topicTextAndImagePosition>(); }
    void SetTextImagePosition(EktTopicTextAndImagePosition position) { SetMember<&P::m_topicTextAndImagePosition>(position); }
    void SetTextImagePositionDefault() { SetMemberDefault<&P::m_topicTextAndImagePosition>(); }
    EktTopicLayoutVerticalAlignment GetVerticalAlignment() { return GetMember<&P::m_topicLayoutVerticalAlignment>(); }
    void SetVerticalAlignment(EktTopicLayoutVerticalAlignment alignment) { SetMember<&P::m_topicLayoutVerticalAlignment>(alignment); }
    void SetVerticalAlignmentDefault() { SetMemberDefault<&P::m_topicLayoutVerticalAlignment>(); }
    EktTopicLayoutHorizontalAlignment GetHorizontalAlignment() { return GetMember<&P::m_topicLayoutHorizontalAlignment>(); }
    void SetHorizontalAlignment(EktTopicLayoutHorizontalAlignment alignment)
    {
        SetMember<&P::m_topicLayoutHorizontalAlignment>(alignment);
    }
    void SetHorizontalAlignmentDefault() { SetMemberDefault<&P::m_topicLayoutHorizontalAlignment>(); }
    // All seven back to the style.
    void SetAllDefault();
    // Whether any of the seven holds an own value on the range.
    bool HasOwnValues();
};
