/*
 * Pastes the clipboard as floating topics at a point on the map. The paste itself is a
 * CktPasteCommand aimed at the central topic; Execute runs it and then moves each new floating
 * topic with an offset command. The point is either the view's click point or the last click on
 * empty map, depending on m_useClickPoint.
 */
#include "CktMapPasteCommand.h"

#include "CktCommandProcessor.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktDocumentCache.h"
#include "CktMapViewCache.h"
#include "CktMapViewController.h"
#include "CktOffsetCommand.h"
#include "CktPasteCommand.h"
#include "CktTopic.h"
#include "CktVisibilityCommand.h"

#include <CoreFoundation/CFString.h>

#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktMapPasteCommand, CktCommand)

namespace {

// Returns null for a document without a central topic, which both callers must check. The read
// mode is set here so that the check and the run read the clipboard alike.
std::unique_ptr<CktPasteCommand> MakeFloatingPaste(CktDocument* document, uint32_t readMode)
{
    CktTopic* central = document->GetCentralTopic();
    if (central == nullptr)
        return nullptr;
    auto paste = std::make_unique<CktPasteCommand>(document, CktPasteCommand::kPasteAsFloatingTopics, 0, nullptr, central, nullptr,
                                                   nullptr, true, true, true, true);
    paste->SetReadMode(readMode);
    return paste;
}

}  // namespace

CktMapPasteCommand::CktMapPasteCommand(CktDocument* document) : CktCommand(document)
{
    m_name = CString::StringFromResource(CFSTR("IDS_COMMAND_NAME_PASTE"));
}

CktMapPasteCommand::~CktMapPasteCommand() = default;

// False leaves x and y untouched. The click point needs an active map view that has recorded one;
// the other source needs only the document cache.
bool CktMapPasteCommand::GetStartPoint(float& x, float& y) const
{
    if (!m_useClickPoint) {
        CktDocumentCache* cache = m_pDocument->GetDocumentCache();
        if (cache == nullptr)
            return false;
        x = cache->GetLastEmptyMapClick().x;
        y = cache->GetLastEmptyMapClick().y;
        return true;
    }
    auto* view = dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView());
    CktMapViewCache* cache = view != nullptr ? view->GetMapViewCache() : nullptr;
    if (cache == nullptr || !cache->HasClickPoint())
        return false;
    x = cache->GetClickPoint().x;
    y = cache->GetClickPoint().y;
    return true;
}

// Execute repeats the paste and point checks but not those on document type and visibility, so ask
// here first.
bool CktMapPasteCommand::CanExecute()
{
    if (m_pDocument == nullptr || (!m_pDocument->IsMapDocument() && !m_pDocument->IsMapTemplateDocument()))
        return false;
    std::unique_ptr<CktPasteCommand> paste = MakeFloatingPaste(m_pDocument, m_readMode);
    if (paste == nullptr || !paste->CanExecute())
        return false;
    CktVisibilityCommand visibility(m_pDocument);
    if (CktVisibilityCommand::IsLabelFloatingTopicsHidden(&visibility))
        return false;
    float x = 0.0f;
    float y = 0.0f;
    return !m_useClickPoint || GetStartPoint(x, y);
}

void CktMapPasteCommand::Execute()
{
    std::unique_ptr<CktPasteCommand> paste = MakeFloatingPaste(m_pDocument, m_readMode);
    float x = 0.0f;
    float y = 0.0f;
    // The point is read before the paste runs, so nothing the paste does can shift it.
    if (paste == nullptr || !paste->CanExecute() || !GetStartPoint(x, y))
        return;
    CktCommandProcessor* processor = m_pDocument->GetCommandProcessor();
    processor->ProcessCommand(paste.get());
    // Each floating topic at the point, the next one 10 lower.
    CktDataModelObjectCollection* pasted = paste->GetPastedObjects();
    for (POSITION position = pasted->GetHeadPosition(); position != nullptr;) {
        auto* topic = dynamic_cast<CktTopic*>(pasted->GetNext(position));
        if (topic == nullptr || !topic->IsFloatingTopic())
            continue;
        CktOffsetCommand offset(m_pDocument, topic, 0);
        offset.SetOffset(x, y);
        processor->ProcessCommand(&offset);
        // Starting at (40, 100), three floating topics land at y 100, 110 and 120. Objects skipped
        // above use up no step.
        y += 10.0f;
    }
}
