/*
 * Runs a drop as a chain of smaller commands on the document's command processor. Execute first
 * pastes the drag's clipboard at the topic, relationship or boundary the constructor was given;
 * PlaceDropped then shifts the pasted main and floating topics to the drop point, growth values
 * are adjusted for a topic target, and the sources of a move are dealt with last. The later steps
 * depend on the objects the paste reports, so a paste that yields none ends the chain. Clipboard
 * and targets are plain pointers that must stay valid while the command is used; only m_pDropped
 * is owned.
 */
#include "CktDropCommand.h"

#include "CktId.h"

#include "CktAdjustSubTopicsGrowthCommand.h"
#include "CktApplyTopicGrowthCommand.h"
#include "CktClipboard.h"
#include "CktCommandProcessor.h"
#include "CktDataModelObjectCollection.h"
#include "CktDeleteCommand.h"
#include "CktDocument.h"
#include "CktOffsetCommand.h"
#include "CktOffsetProperty.h"
#include "CktPasteCommand.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

#include <cmath>
#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktDropCommand, CktCommand)

CktDropCommand::CktDropCommand(CktDocument* document, uint32_t mode, uint32_t imageTarget, bool allowSelf, bool allowSamePlace,
                               bool select, bool allowOntoParent, CktClipboard* clipboard, float x, float y,
                               uint32_t floatingParameter, CktTopic* topic, CktTopic* insertBefore)
    : CktCommand(document), m_mode(mode), m_imageTarget(imageTarget), m_allowSelf(allowSelf), m_allowSamePlace(allowSamePlace),
      m_select(select), m_allowOntoParent(allowOntoParent), m_pClipboard(clipboard), m_pTopic(topic),
      m_pInsertBefore(insertBefore), m_x(x), m_y(y), m_floatingParameter(floatingParameter),
      m_pDropped(new CktDataModelObjectCollection)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_DROP"));
}

CktDropCommand::CktDropCommand(CktDocument* document, uint32_t mode, uint32_t imageTarget, bool allowSelf, bool allowSamePlace,
                               bool select, bool allowOntoParent, CktClipboard* clipboard, float x, float y,
                               CktRelationship* relationship, CktTopic* insertBefore)
    : CktCommand(document), m_mode(mode), m_imageTarget(imageTarget), m_allowSelf(allowSelf), m_allowSamePlace(allowSamePlace),
      m_select(select), m_allowOntoParent(allowOntoParent), m_pClipboard(clipboard), m_pRelationship(relationship),
      m_pInsertBefore(insertBefore), m_x(x), m_y(y), m_pDropped(new CktDataModelObjectCollection)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_DROP"));
}

CktDropCommand::CktDropCommand(CktDocument* document, uint32_t mode, uint32_t imageTarget, bool allowSelf, bool select,
                               bool allowOntoParent, CktClipboard* clipboard, float x, float y, CktBoundary* boundary)
    : CktCommand(document), m_mode(mode), m_imageTarget(imageTarget), m_allowSelf(allowSelf), m_select(select),
      m_allowOntoParent(allowOntoParent), m_pClipboard(clipboard), m_pBoundary(boundary), m_x(x), m_y(y),
      m_pDropped(new CktDataModelObjectCollection)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_DROP"));
}

// With no topic, relationship or boundary MakePaste yields nothing, so a command built this way
// does something in Execute only in mode kDropAsBackground.
CktDropCommand::CktDropCommand(CktDocument* document, uint32_t mode, CktClipboard* clipboard, float x, float y)
    : CktCommand(document), m_mode(mode), m_pClipboard(clipboard), m_x(x), m_y(y), m_pDropped(new CktDataModelObjectCollection)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_DROP"));
}

CktDropCommand::~CktDropCommand()
{
    // The collection from GetDroppedObjects goes with the command, so callers must not hold on to
    // it longer.
    delete m_pDropped;
}

// The default covers kDropAtClipPlace as well as numbers outside the enum: both become a plain
// paste as topics.
uint32_t CktDropCommand::PasteKindOfMode(uint32_t mode)
{
    switch (mode) {
    case kDropOnto:
        return CktPasteCommand::kPasteOntoTopic;
    case kDropAsSubTopics:
        return CktPasteCommand::kPasteAsSubTopics;
    case kDropAsFloatingTopics:
        return CktPasteCommand::kPasteAsFloatingTopics;
    case kDropAsBackground:
        return CktPasteCommand::kPasteAsBackground;
    default:
        return CktPasteCommand::kPasteAsTopics;
    }
}

// CanExecute and Execute both build their paste here, so the check and the run use the same target
// and flags. Each constructor sets at most one of the three targets, so the order of the tests
// below decides nothing.
std::unique_ptr<CktPasteCommand> CktDropCommand::MakePaste()
{
    CktDocument* document = GetDocument();
    if (document == nullptr || m_pClipboard == nullptr)
        return nullptr;
    if (m_pTopic != nullptr)
        return std::make_unique<CktPasteCommand>(document, PasteKindOfMode(m_mode), m_imageTarget, m_pClipboard, m_pTopic,
                                                 m_pInsertBefore, nullptr, m_allowSelf, m_allowSamePlace, m_select,
                                                 m_allowOntoParent);
    // A relationship takes callouts, a boundary its summary topic, whatever the mode.
    if (m_pRelationship != nullptr)
        return std::make_unique<CktPasteCommand>(document, CktPasteCommand::kPasteAsTopics, m_imageTarget, m_pClipboard,
                                                 m_pRelationship, m_pInsertBefore, m_allowSelf, m_allowSamePlace, m_select,
                                                 m_allowOntoParent);
    if (m_pBoundary != nullptr)
        return std::make_unique<CktPasteCommand>(document, CktPasteCommand::kPasteAsTopics, m_imageTarget, m_pClipboard,
                                                 m_pBoundary, m_allowSelf, m_select, m_allowOntoParent);
    return nullptr;
}

// Asks a paste built only for this question and thrown away afterwards; nothing in the document is
// pasted.
bool CktDropCommand::CanExecute()
{
    std::unique_ptr<CktPasteCommand> paste = MakePaste();
    return paste != nullptr && paste->CanExecute();
}

void CktDropCommand::Execute()
{
    // A background drop pastes the picture as the map's background whatever the target; that
    // paste never answers that it can run on its own.
    const bool background = m_mode == kDropAsBackground;
    std::unique_ptr<CktPasteCommand> paste;
    if (background && GetDocument() != nullptr && m_pClipboard != nullptr)
        paste = std::make_unique<CktPasteCommand>(GetDocument(), CktPasteCommand::kPasteAsBackground, m_imageTarget, m_pClipboard,
                                                  static_cast<CktTopic*>(nullptr), nullptr, nullptr, false, false, m_select, false);
    else if (!background)
        paste = MakePaste();
    // A paste exists only if the document and clipboard were there, so the lines below use both
    // without another check. The background case skips CanExecute, as that paste would refuse.
    if (paste == nullptr || (!background && !paste->CanExecute()))
        return;
    // The drop's image positions name the zones by side; the paste's swap the upper and right ones.
    static const uint32_t kPastePositions[] = {0, 1, 3, 2, 4};
    // Drop position 2 becomes paste position 3 and 3 becomes 2, while 0, 1 and 4 stay. A number of
    // 5 or more would read past the table and falls back to 0.
    paste->SetImagePosition(m_imagePosition < 5 ? kPastePositions[m_imagePosition] : 0);
    GetDocument()->GetCommandProcessor()->ProcessCommand(paste.get());
    // The list is read only after ProcessCommand has run the paste. If it is empty, the return
    // below also skips the removal of sources, so a move that inserted nothing loses nothing.
    CktDataModelObjectCollection* pasted = paste->GetPastedObjects();
    if (pasted == nullptr || pasted->IsEmpty())
        return;
    PlaceDropped(pasted);
    // Drops on a relationship or boundary have no m_pTopic and skip this step.
    if (m_pTopic != nullptr && !background) {
        // What landed on or under a topic takes growth values it may have there.
        CktAdjustSubTopicsGrowthCommand adjust(GetDocument(), pasted, false, false, false);
        GetDocument()->GetCommandProcessor()->ProcessCommand(&adjust);
    }
    // Comes last so that the dragged objects are still there until their replacements are inserted
    // and placed.
    if (m_moveSources)
        DeleteMovedSources();
}

// Records each pasted object in m_pDropped and moves the main and floating topics by one common
// shift, so their arrangement is kept. If the first stands at (100, 50) and the drop point is
// (300, 80), the shift is (200, 30), and a second topic at (120, 90) goes to (320, 120). Other
// objects are recorded but not moved.
void CktDropCommand::PlaceDropped(CktDataModelObjectCollection* pasted)
{
    CktDocument* document = GetDocument();
    bool first = true;
    float dx = 0.0f, dy = 0.0f;
    for (POSITION position = pasted->GetHeadPosition(); position != nullptr;) {
        CktDataModelObject* object = pasted->GetNext(position);
        m_pDropped->AddTail(object);
        auto* topic = dynamic_cast<CktTopic*>(object);
        if (topic == nullptr || !(topic->IsMainTopic() || topic->IsFloatingTopic()))
            continue;
        // A topic without an offset property counts as standing at (0, 0).
        float x = 0.0f, y = 0.0f;
        if (CktOffsetProperty* offset = topic->GetOffsetPropertyToRead())
            offset->GetOffset(x, y);
        // Only the first main or floating topic sets the shift. If a main topic's point is pushed
        // outwards by MainTopicDropPoint, the topics after it move by the same extra amount.
        if (first) {
            // The first lands on the drop point; the others keep their distance to it.
            const CktFloatPoint point = topic->IsMainTopic() ? MainTopicDropPoint() : CktFloatPoint{m_x, m_y};
            dx = point.x - x;
            dy = point.y - y;
            first = false;
        }
        CktOffsetCommand move(document, topic, m_floatingParameter);
        move.SetOffset(x + dx, y + dy);
        if (move.CanExecute())
            document->GetCommandProcessor()->ProcessCommand(&move);
    }
}

// Changes the drop point only when the target is the central topic, and only along the axis its
// topics grow on. With a distance of 80 and a horizontal central topic, (-30, 15) becomes (-80,
// 15), while (-95, 15) stays as it is. A coordinate of exactly 0 goes to the positive side.
CktFloatPoint CktDropCommand::MainTopicDropPoint() const
{
    CktFloatPoint point{m_x, m_y};
    CktTopic* central = GetDocument() != nullptr ? GetDocument()->GetCentralTopic() : nullptr;
    if (central == nullptr || m_pTopic != central)
        return point;
    // A point on the central topic itself would leave the main topic touching it: it stands at
    // least as far out as a new main topic, on the side of the point.
    const float d = CktApplyTopicGrowthCommand::GetParentDistance(central);
    // A reference into point, so the assignment below changes the value that is returned.
    float& along = central->IsTopicHorizontal() ? point.x : point.y;
    if (std::fabs(along) < d)
        along = along < 0.0f ? -d : d;
    return point;
}

// Called only after a paste was made, which means m_pClipboard is not null here.
void CktDropCommand::DeleteMovedSources()
{
    CktDocument* document = GetDocument();
    // Only a clip this process wrote names objects that may go, and only in its own map: a move
    // into another map leaves the sources to the drag that wrote the clip.
    CktDocument* source = m_pClipboard->GetTrustedSourceDocument();
    if (source == nullptr)
        return;
    if (source != document) {
        m_pClipboard->NoteMovedToOtherMap();
        return;
    }
    // m_pDropped is filled by PlaceDropped, so this must run after it.
    RemoveSources(document, m_pClipboard->GetTrustedSourceIds(), m_pDropped);
}

void CktDropCommand::RemoveSources(CktDocument* document, const std::vector<CktId>& ids, CktDataModelObjectCollection* kept)
{
    CktDataModelObjectCollection sources;
    for (const CktId& id : ids) {
        // An id the document no longer knows gives null and is passed over.
        CktDataModelObject* source = document->FindDataModelObjectById(id);
        // A source the drop itself now holds (a topic dropped back beside itself) stays.
        bool dropped = false;
        for (POSITION position = kept != nullptr ? kept->GetHeadPosition() : nullptr; position != nullptr && source != nullptr;)
            dropped = dropped || kept->GetNext(position) == source;
        if (source != nullptr && !dropped)
            sources.AddTail(source);
    }
    if (sources.IsEmpty())
        return;
    // The sources are collected first and removed together, not one by one during the search. If
    // the delete command refuses, they all stay and the caller is not told.
    CktDeleteCommand remove(document, &sources, false);
    if (remove.CanExecute())
        document->GetCommandProcessor()->ProcessCommand(&remove);
}
