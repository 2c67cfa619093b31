/*
 * Names the layout command and resets or tests its seven layout members as a group. The work on
 * each member goes through the templates of CktRangeMemberCommand, with one constructor taking an
 * object and the other only the document.
 */
#include "CktTopicLayoutCommand.h"

#include <CoreFoundation/CFString.h>

CktTopicLayoutCommand::CktTopicLayoutCommand(CktDocument* document)
    : CktRangeMemberCommand(document, ApplicationName(TopicLayoutElementName))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_TOPIC_LAYOUT"));
}

CktTopicLayoutCommand::CktTopicLayoutCommand(CktDocument* document, CktDataModelObject* object)
    : CktRangeMemberCommand(document, object, ApplicationName(TopicLayoutElementName))
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_TOPIC_LAYOUT"));
}

CktTopicLayoutCommand::~CktTopicLayoutCommand() = default;

// A member added to the layout needs its reset here and its test in HasOwnValues, or the two no
// longer cover the same set.
void CktTopicLayoutCommand::SetAllDefault()
{
    SetPreferredWidthDefault();
    SetMinimumHeightDefault();
    SetPaddingDefault();
    SetTopicWidthControlDefault();
    SetTextImagePositionDefault();
    SetVerticalAlignmentDefault();
    SetHorizontalAlignmentDefault();
}

bool CktTopicLayoutCommand::HasOwnValues()
{
    // The tests stop at the first member that is not at its default, which already makes the
    // result true.
    return !(IsMemberDefault<&P::m_width>() && IsMemberDefault<&P::m_minimumHeight>() && IsMemberDefault<&P::m_padding>()
             && IsMemberDefault<&P::m_topicWidthControl>() && IsMemberDefault<&P::m_topicTextAndImagePosition>()
             && IsMemberDefault<&P::m_topicLayoutVerticalAlignment>() && IsMemberDefault<&P::m_topicLayoutHorizontalAlignment>());
}
