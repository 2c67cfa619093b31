#include "CktPrintNotesCommand.h"

#include "CktAccumulatedNotesDocument.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktSelectionCommand.h"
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
    for (uint32_t index = 0; index < selection.GetSelectionCount(); ++index) {
        auto* topic = dynamic_cast<CktTopic*>(selection.GetSelectedObjectAt(index));
        if (topic != nullptr && OktAccumulatedNotesDocument::HasNotes(topic))
            return true;
    }
    return false;
}

void CktPrintNotesCommand::Execute()
{
    m_printed = false;
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    CktView* view = m_pDocument != nullptr ? m_pDocument->GetActiveView() : nullptr;
    if (map == nullptr || view == nullptr)
        return;
    std::unique_ptr<CktAccumulatedNotesDocument> notes(CktAccumulatedNotesDocument::Create());
    CktSelectionCommand selection(m_pDocument);
    const CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics, nullptr, CktTopicIteratorOptions::UnlimitedDepth);
    CktTopicIterator walk(map, &options);
    walk.MoveFirst();
    for (CktTopic* topic = walk.GetCurrentTopic(); topic != nullptr; topic = walk.MoveNext() ? walk.GetCurrentTopic() : nullptr) {
        if (selection.IsSelected(topic) && OktAccumulatedNotesDocument::HasNotes(topic))
            notes->AddTopic(topic, view);
    }
    if (!notes->IsEmpty())
        m_printed = notes->Print(m_pdfPath);
}
