/*
 * Looks up the topic a link points to and, when executed, shows and selects it. All the searching
 * happens in the constructor: a direct lookup by identity, then one walk over the topics that
 * fills the title and bookmark lists and tries the bookmark name if the identity gave nothing. The
 * results are raw topic pointers taken at that moment, so the command is meant for use while those
 * topics exist. Execute relies on CanExecute for a non-null document and target.
 */
#include "CktOpenBookmarkCommand.h"

#include "CktBookmarkHyperlink.h"
#include "CktBookmarkProperty.h"
#include "CktDocument.h"
#include "CktId.h"
#include "CktMakeDataModelObjectVisibleCommand.h"
#include "CktSelectionCommand.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicIteratorOptions.h"
#include "CktView.h"
#include "CktVisibleTopicsIterator.h"

#include <CoreFoundation/CFString.h>

#include <memory>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktOpenBookmarkCommand, CktCommand)

CktOpenBookmarkCommand::CktOpenBookmarkCommand(CktDocument* document, const CString& targetPointer, bool)
    : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_OPEN_HYPERLINK"));
    if (document == nullptr)
        return;
    CString bookmarkName, identity;
    if (!targetPointer.IsEmpty())
        CktBookmarkHyperlink::ParsePointer(targetPointer, bookmarkName, identity);
    if (!identity.IsEmpty()) {
        CktDataModelObject* object = document->FindDataModelObjectById(CktId(identity));
        // An identity may belong to something other than a topic or to an object outside the map;
        // then the target stays null and the bookmark name gets its chance.
        if (object != nullptr && object->IsKindOf(&CktTopic::classCktTopic) && object->IsInMap(true))
            m_pTarget = static_cast<CktTopic*>(object);
    }
    CktTopic* central = document->GetCentralTopic();
    CktView* view = document->GetActiveView();
    if (central == nullptr)
        return;
    // Every topic the active view does not hide, collapsed branches included.
    const CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics);
    // Without an active view there is nothing to filter by, so the plain iterator walks the topics
    // instead.
    std::unique_ptr<CktTopicIterator> walk(view != nullptr ? new CktVisibleTopicsIterator(view, central, &options, true)
                                                           : new CktTopicIterator(central, &options));
    // The walk goes on after the target is found, because the lists need the remaining topics too.
    for (CktTopic* topic = walk->GetCurrentTopic(); topic != nullptr; topic = walk->GetCurrentTopic()) {
        m_titles.push_back({topic, topic->GetTextProperty()->GetPlainText()});
        CktBookmarkProperty* bookmark = topic->FindBookmarkProperty();
        if (bookmark != nullptr && !bookmark->m_name.IsNull()) {
            const CString name = bookmark->m_name.GetValue();
            m_bookmarks.push_back({topic, name});
            // The first topic in walk order wins when several share a bookmark name, and a target
            // found by identity is never replaced.
            if (m_pTarget == nullptr && !bookmarkName.IsEmpty() && name == bookmarkName)
                m_pTarget = topic;
        }
        if (!walk->MoveNext())
            break;
    }
}

CktOpenBookmarkCommand::~CktOpenBookmarkCommand() = default;

bool CktOpenBookmarkCommand::CanExecute()
{
    if (m_pDocument == nullptr || m_pTarget == nullptr)
        return false;
    // Expanding cannot show a central topic the view has left out.
    if (m_pTarget == m_pDocument->GetCentralTopic()) {
        CktView* view = m_pDocument->GetActiveView();
        // Without a view the central topic is accepted.
        return view == nullptr || view->IsObjectVisible(m_pTarget, true);
    }
    return true;
}

void CktOpenBookmarkCommand::Execute()
{
    if (!CanExecute())
        return;
    // The target is made visible before it is selected, since it may lie in a collapsed branch or
    // be hidden.
    CktMakeDataModelObjectVisibleCommand visible(m_pDocument, m_pTarget);
    visible.m_alsoUnhide = true;
    if (visible.CanExecute())
        CktCommand::Process(&visible);
    CktSelectionCommand selection(m_pDocument);
    selection.SelectTopic(m_pTarget);
    CktCommand::Process(&selection);
}
