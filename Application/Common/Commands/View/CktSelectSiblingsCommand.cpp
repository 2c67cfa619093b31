/*
 * Extends the selection from selected topics to the visible topics under the same parent.
 * CanExecute and Execute reset the record of handled parents and leave the run to the base class;
 * the two per-object methods share UnselectedSiblings, which does the search.
 */
#include "CktSelectSiblingsCommand.h"

#include "CktDocument.h"
#include "CktSelectionCommand.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktView.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktSelectSiblingsCommand, CktObjectCollectionCommand)

CktSelectSiblingsCommand::CktSelectSiblingsCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SELECT"));
}

CktSelectSiblingsCommand::~CktSelectSiblingsCommand() = default;

bool CktSelectSiblingsCommand::CanExecute()
{
    m_visitedParents.clear();
    return CktObjectCollectionCommand::CanExecute();
}

void CktSelectSiblingsCommand::Execute()
{
    // Parents recorded by an earlier check would otherwise make the search return nothing for them
    // in this run.
    m_visitedParents.clear();
    CktObjectCollectionCommand::Execute();
}

std::vector<CktTopic*> CktSelectSiblingsCommand::UnselectedSiblings(CktDataModelObject* object, bool firstOnly)
{
    std::vector<CktTopic*> siblings;
    if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic) || m_pDocument == nullptr)
        return siblings;
    auto* topic = static_cast<CktTopic*>(object);
    // The insert stands last in the test below, so a floating topic does not mark its parent as
    // handled. With A and B of A, B, C, D selected, A yields C and D, and B then yields nothing.
    CktTopic* parent = topic->GetParentTopic();
    // Siblings of one parent give one answer: a selection of many siblings asks once.
    if (parent == nullptr || topic->IsFloatingTopic() || !m_visitedParents.insert(parent).second)
        return siblings;
    CktView* view = m_pDocument->GetActiveView();
    CktSelectionCommand selection(m_pDocument);
    CktTopicCollection* subTopics = parent->GetSubTopics();
    for (POSITION pos = subTopics->GetHeadPosition(); pos != nullptr;) {
        CktTopic* sibling = subTopics->GetNext(pos);
        if ((view == nullptr || view->IsObjectVisible(sibling, false)) && !selection.IsSelected(sibling)) {
            siblings.push_back(sibling);
            if (firstOnly)
                break;
        }
    }
    return siblings;
}

void CktSelectSiblingsCommand::ExecuteOnObject(CktDataModelObject* object)
{
    // The list is complete before the selection changes, so additions cannot affect the search.
    const std::vector<CktTopic*> siblings = UnselectedSiblings(object, false);
    if (siblings.empty())
        return;
    CktSelectionCommand selection(m_pDocument);
    for (CktTopic* sibling : siblings)
        selection.AddToSelection(sibling);
}

bool CktSelectSiblingsCommand::CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting)
{
    const bool can = !UnselectedSiblings(object, true).empty();
    // One unselected sibling settles the answer; otherwise testing goes on, as a later object may
    // have another parent.
    continueTesting = !can;
    return can;
}
