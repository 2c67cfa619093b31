/*
 * Collects the selected topics that have notes into one notes document and prints it. CanExecute
 * and Execute apply the same test, selected and with notes, but CanExecute walks the selection
 * while Execute walks the map, so the printed order is the map's and not that of selecting. The
 * outcome of a run stays in m_printed.
 */
#include "CktPrintNotesCommand.h"

#include "CktAccumulatedNotesDocument.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktSelectionCommand.h"
#include "CktSelectionProperty.h"
#include "CktTopic.h"
#include "CktTopicIterator.h"
#include "CktTopicIteratorOptions.h"
#include "OktAccumulatedNotesDocument.h"

#include <CoreFoundation/CFString.h>

#include <memory>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktPrintNotesCommand, CktCommand)

CktPrintNotesCommand::CktPrintNotesCommand(CktDocument* document, const CString& pdfPath)
    : CktCommand(document), m_pdfPath(pdfPath)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_PRINT_NOTES"));
}

CktPrintNotesCommand::~CktPrintNotesCommand() = default;

bool CktPrintNotesCommand::CanExecute()
{
    if (m_pDocument == nullptr || m_pDocument->GetActiveView() == nullptr)
        return false;
    CktSelectionCommand selection(m_pDocument);
    CktSelectionProperty* property = selection.GetSelectionProperty();
    if (property == nullptr)
        return false;
    // One copy of the selection for the whole walk: asking the command for each object by its
    // index copies the selection each time, and the menus validate this after every change.
    const std::unique_ptr<CktDataModelObjectCollection> selected(property->CreateDataModelObjectCollection());
    for (POSITION position = selected->GetHeadPosition(); position != nullptr;) {
        // Selected objects need not be topics: the cast gives null for others, which are passed
        // over.
        auto* topic = dynamic_cast<CktTopic*>(selected->GetNext(position));
        if (topic != nullptr && OktAccumulatedNotesDocument::HasNotes(topic))
            return true;
    }
    return false;
}

void CktPrintNotesCommand::Execute()
{
    // Cleared first, so a run that returns early or prints nothing does not report the previous
    // run's success.
    m_printed = false;
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    CktView* view = m_pDocument != nullptr ? m_pDocument->GetActiveView() : nullptr;
    if (map == nullptr || view == nullptr)
        return;
    std::unique_ptr<CktAccumulatedNotesDocument> notes(CktAccumulatedNotesDocument::Create());
    CktSelectionCommand selection(m_pDocument);
    // The walk gets a pointer to the options, so they are declared before it and outlive it.
    const CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics, nullptr, CktTopicIteratorOptions::UnlimitedDepth);
    CktTopicIterator walk(map, &options);
    walk.MoveFirst();
    for (CktTopic* topic = walk.GetCurrentTopic(); topic != nullptr; topic = walk.MoveNext() ? walk.GetCurrentTopic() : nullptr) {
        if (selection.IsSelected(topic) && OktAccumulatedNotesDocument::HasNotes(topic))
            notes->AddTopic(topic, view);
    }
    // When no topic passed the test the collector is empty and Print is not called at all.
    if (!notes->IsEmpty())
        m_printed = notes->Print(m_pdfPath);
}
