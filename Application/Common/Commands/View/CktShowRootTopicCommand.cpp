/*
 * Reads and writes the hidden flag that the central topic keeps for one view. The constructor
 * fixes the view and takes the present state as the wanted one, so Execute changes nothing until
 * SetShow asks for the opposite.
 */
#include "CktShowRootTopicCommand.h"

#include "CktDocument.h"
#include "CktTopic.h"
#include "CktTopicViewGroupProperty.h"
#include "CktView.h"
#include "CktVisibilityProperty.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktShowRootTopicCommand, CktCommand)

CktShowRootTopicCommand::CktShowRootTopicCommand(CktDocument* document, CktView* view) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SHOW_ROOT_TOPIC"));
    m_pView = view != nullptr ? view : (document != nullptr ? document->GetActiveView() : nullptr);
    // The view must be set first, because IsRootTopicShown reads it.
    m_show = IsRootTopicShown();
}

CktShowRootTopicCommand::~CktShowRootTopicCommand() = default;

CktTopic* CktShowRootTopicCommand::GetRootTopic() const
{
    return m_pDocument != nullptr ? m_pDocument->GetCentralTopic() : nullptr;
}

bool CktShowRootTopicCommand::IsRootTopicShown() const
{
    CktTopic* root = GetRootTopic();
    if (root == nullptr || m_pView == nullptr)
        return true;
    CktTopicViewGroupProperty* group = root->GetTopicViewGroupProperty(m_pView->GetViewIndex(), false);
    CktVisibilityProperty* visibility = group != nullptr ? group->FindVisibilityProperty() : nullptr;
    // Only a stored true hides the topic; a missing property or a null value counts as shown.
    return visibility == nullptr || visibility->m_hidden.IsNull() || !visibility->m_hidden.GetValue();
}

void CktShowRootTopicCommand::Execute()
{
    CktTopic* root = GetRootTopic();
    if (root == nullptr || m_pView == nullptr || IsRootTopicShown() == m_show)
        return;
    // The flag is the inverse of the wanted state: SetShow(false) stores true.
    root->GetTopicViewGroupProperty(m_pView->GetViewIndex(), true)->GetVisibilityProperty()->m_hidden.SetValue(!m_show);
}
