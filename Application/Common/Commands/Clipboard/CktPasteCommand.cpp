/*
 * Pastes the clipboard onto a topic, relationship or boundary, which comes from the selection or
 * from the caller; the kind decides what a paste on a topic does. CanExecute puts the question to
 * the clipboard without changing the map. Execute pastes between BeginRead and EndRead and gathers
 * the new objects in m_pPasted. The steps after the paste, such as snapping, expanding, arranging
 * and selecting, work mostly from that collection, so their place in Execute matters.
 */
#include "CktPasteCommand.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktAdjustSubTopicsGrowthCommand.h"
#include "CktApplyTopicGrowthCommand.h"
#include "CktArrangeOffsetCommand.h"
#include "CktClipboard.h"
#include "CktCollapseCommand.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktEditRestrictionsCommand.h"
#include "CktHostApplication.h"
#include "CktBoundary.h"
#include "CktImage.h"
#include "CktOffsetCommand.h"
#include "CktOffsetProperty.h"
#include "CktRelationshipAutoRoutingCommand.h"
#include "CktSnapFloatingTopicCommand.h"
#include "CktRelationship.h"
#include "CktTopicLayoutCommand.h"
#include "CktSelectionCommand.h"
#include "CktTextCommand.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktUpdateImageShapeMarginsFromFileCommand.h"
#include "CktUpdateImageSizeFromFileCommand.h"

#include <CoreFoundation/CFString.h>

#include <memory>
#include <unordered_set>
#include <vector>

IMPLEMENT_RUNTIME_CLASS(CktPasteCommand, CktCommand)

CktPasteCommand::CktPasteCommand(CktDocument* document, uint32_t kind, uint32_t imageTarget, bool allowSelf,
                                 bool allowSamePlace, bool select, bool allowOntoParent)
    : CktCommand(document), CktObjectModelCommand(this), m_kind(kind), m_imageTarget(imageTarget), m_allowSelf(allowSelf),
      m_allowSamePlace(allowSamePlace), m_select(select), m_allowOntoParent(allowOntoParent)
{
    // The primary topic, else the primary relationship, else the primary boundary.
    CktSelectionCommand selection(document);
    // At most one of the three targets is set here. The rest of the class tests the topic first,
    // then the relationship, then the boundary, in the same order as this choice.
    CktDataModelObject* primary = selection.GetPrimaryTopic();
    if (primary != nullptr && primary->IsKindOf(&CktTopic::classCktTopic)) {
        m_pTargetTopic = static_cast<CktTopic*>(primary);
    } else if (CktDataModelObject* relationship = selection.GetPrimaryRelationship();
               relationship != nullptr && relationship->IsKindOf(&CktRelationship::classCktRelationship)) {
        m_pTargetRelationship = static_cast<CktRelationship*>(relationship);
    } else if (CktDataModelObject* boundary = selection.GetPrimaryBoundary();
               boundary != nullptr && boundary->IsKindOf(&CktBoundary::classCktBoundary)) {
        m_pTargetBoundary = static_cast<CktBoundary*>(boundary);
    }
    // Must come after the target is chosen, because Initialize looks at m_pTargetTopic to find the
    // insertion point.
    Initialize();
}

CktPasteCommand::CktPasteCommand(CktDocument* document, uint32_t kind, uint32_t imageTarget, CktClipboard* clipboard,
                                 CktRelationship* relationship, CktTopic* floatingInsertBefore, bool allowSelf,
                                 bool allowSamePlace, bool select, bool allowOntoParent)
    : CktCommand(document), CktObjectModelCommand(this), m_kind(kind), m_imageTarget(imageTarget), m_pClipboard(clipboard),
      m_allowSelf(allowSelf), m_allowSamePlace(allowSamePlace), m_select(select), m_allowOntoParent(allowOntoParent),
      m_pTargetRelationship(relationship), m_pFloatingInsertBefore(floatingInsertBefore)
{
    Initialize();
}

CktPasteCommand::CktPasteCommand(CktDocument* document, uint32_t kind, uint32_t imageTarget, CktClipboard* clipboard,
                                 CktBoundary* boundary, bool allowSelf, bool select, bool allowOntoParent)
    : CktCommand(document), CktObjectModelCommand(this), m_kind(kind), m_imageTarget(imageTarget), m_pClipboard(clipboard),
      m_allowSelf(allowSelf), m_allowSamePlace(false), m_select(select), m_allowOntoParent(allowOntoParent),
      m_pTargetBoundary(boundary)
{
    Initialize();
}

// An insertBefore given here is kept: Initialize picks a place of its own only when there is none.
CktPasteCommand::CktPasteCommand(CktDocument* document, uint32_t kind, uint32_t imageTarget, CktClipboard* clipboard,
                                 CktTopic* topic, CktTopic* insertBefore, CktTopic* floatingInsertBefore, bool allowSelf,
                                 bool allowSamePlace, bool select, bool allowOntoParent)
    : CktCommand(document), CktObjectModelCommand(this), m_kind(kind), m_imageTarget(imageTarget), m_pClipboard(clipboard),
      m_allowSelf(allowSelf), m_allowSamePlace(allowSamePlace), m_select(select), m_allowOntoParent(allowOntoParent),
      m_pTargetTopic(topic), m_pInsertBefore(insertBefore), m_pFloatingInsertBefore(floatingInsertBefore)
{
    Initialize();
}

CktPasteCommand::~CktPasteCommand()
{
    // The collection is created in Initialize, which each constructor calls exactly once.
    delete m_pPasted;
}

void CktPasteCommand::Initialize()
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_PASTE"));
    m_pPasted = new CktDataModelObjectCollection();
    CktApplicationOptions* options = CktApplication::GetOptions();
    // New main topics go before the first main topic on side 0 when balancing is on.
    if (options != nullptr && options->GetBalanceNewMainTopics() && m_pTargetTopic != nullptr &&
        (m_pTargetTopic->GetTopicKind() & 0x1) != 0 && m_pInsertBefore == nullptr && m_allowSamePlace) {
        // With main topics on sides 1, 1, 0, 0 the third becomes the insertion point, so the new
        // topic ends up as the last of those on side 1. If none is on side 0, m_pInsertBefore
        // stays null.
        CktTopicCollection* mainTopics = m_pTargetTopic->GetSubTopics();
        for (POSITION position = mainTopics->GetHeadPosition(); position != nullptr;) {
            CktTopic* mainTopic = mainTopics->GetNext(position);
            if (mainTopic->GetTopicSide() == 0) {
                m_pInsertBefore = mainTopic;
                break;
            }
        }
    }
}

// Tells whether the clipboard fits the target. Without a target topic the kind plays no part: the
// relationship or boundary alone decides, and with no target at all the answer is false.
bool CktPasteCommand::CanPasteHere(CktClipboard* clipboard)
{
    if (m_pTargetTopic == nullptr) {
        if (m_pTargetRelationship != nullptr)
            return clipboard->CanPasteOntoRelationship(m_pTargetRelationship, m_pFloatingInsertBefore, m_allowSelf, m_allowSamePlace);
        return m_pTargetBoundary != nullptr && clipboard->CanPasteOntoBoundary(m_pTargetBoundary, m_allowSelf);
    }
    // Topics locked against insertion take no pasted structure.
    const bool structureAllowed =
        (CktEditRestrictionsCommand::GetRestrictionMask(m_pDocument, m_pTargetTopic) & CktEditRestrictionsCommand::kNoInsertion) == 0;
    // The insertion lock counts only where topics would be added. Text has its own read-only test
    // instead, and hyperlink and map pastes look at the clipboard alone.
    switch (m_kind) {
    // Either way of pasting is enough here. Execute then prefers pasting as topics and falls back
    // to pasting onto the topic.
    case kPasteOnTopic:
        return structureAllowed && (clipboard->CanPasteOntoTopic(m_pTargetTopic, m_allowOntoParent) ||
               clipboard->CanPasteAsTopics(m_pTargetTopic, m_pInsertBefore, m_pFloatingInsertBefore, m_allowSelf,
                                           m_allowSamePlace, CktClipboard::kWhereClipPlace));
    case kPasteOntoTopicBoth:
    case kPasteOntoTopic: {
        // Pasting onto a topic touches its content, so a topic with read-only text refuses it even
        // when the insertion lock is off.
        CktTextCommand text(m_pDocument, m_pTargetTopic);
        if (text.IsReadOnly() || !clipboard->CanPasteOntoTopic(m_pTargetTopic, m_allowOntoParent))
            return false;
        return m_kind == kPasteOntoTopic ||
               (structureAllowed && clipboard->CanPasteAsTopics(m_pTargetTopic, m_pInsertBefore, m_pFloatingInsertBefore,
                                                                m_allowSelf, m_allowSamePlace, CktClipboard::kWhereClipPlace));
    }
    case kPasteAsTopics:
        return structureAllowed && clipboard->CanPasteAsTopics(m_pTargetTopic, m_pInsertBefore, m_pFloatingInsertBefore,
                                                               m_allowSelf, m_allowSamePlace, CktClipboard::kWhereClipPlace);
    case kPasteAsSubTopics:
    case kPasteAsFloatingTopics:
        // The last argument is the place: 1 for sub-topics, 2 for floating topics. Execute uses
        // the same numbers, and the two must stay in step.
        return structureAllowed && clipboard->CanPasteAsTopics(m_pTargetTopic, m_pInsertBefore, m_pFloatingInsertBefore, m_allowSelf,
                                           m_allowSamePlace, m_kind == kPasteAsSubTopics ? 1 : 2);
    case kPasteText: {
        CktTextCommand text(m_pDocument, m_pTargetTopic);
        return clipboard->HasText() && !text.IsReadOnly();
    }
    case kPasteHyperlink:
        return clipboard->HasTextOrLinks();
    case kPasteOnMap:
        return clipboard->HasAnyFormat();
    default:
        // A background paste is never run on its own.
        return false;
    }
}

bool CktPasteCommand::CanExecute()
{
    // Declared outside the if so that a clipboard made here lives until the answer has been worked
    // out. The order of choice is the caller's clipboard, then the document's, then a temporary
    // one; Execute follows the same order.
    std::unique_ptr<CktClipboard> own;
    CktClipboard* clipboard = m_pClipboard != nullptr ? m_pClipboard : m_pDocument->GetClipboard();
    if (clipboard == nullptr) {
        own = std::make_unique<CktClipboard>(m_pDocument, static_cast<CktDataObject*>(nullptr));
        clipboard = own.get();
    }
    // Both must hold: the content fits the target, and the format asked for by the read mode is
    // there.
    return CanPasteHere(clipboard) && clipboard->IsFormatAvailable(m_readMode);
}

// Runs in three stages: open the clipboard and note what is needed later, paste by kind and
// target, then tidy up what was pasted. It does not call CanExecute itself, so callers are
// expected to have asked first.
void CktPasteCommand::Execute()
{
    std::unique_ptr<CktClipboard> own;
    CktClipboard* clipboard = m_pClipboard != nullptr ? m_pClipboard : m_pDocument->GetClipboard();
    if (clipboard == nullptr) {
        own = std::make_unique<CktClipboard>(m_pDocument, static_cast<CktDataObject*>(nullptr));
        clipboard = own.get();
    }
    clipboard->BeginRead(m_readMode);
    // An error known right after opening skips every paste call below. Errors met while pasting
    // are picked up by the second look at GetReadError near the end.
    m_clipRefused = clipboard->GetReadError() != CktClipboard::kReadErrorNone;
    // Pasting uses the link text up: what it named is kept for the tidying afterwards.
    const CString linkText = clipboard->GetLinkText();
    const uint32_t folderKind = clipboard->GetLibraryFolderKindOfSource();
    // A second run of the same command must not mix its objects with those of the first, as all
    // later steps walk this collection.
    m_pPasted->RemoveAll();
    // The background belongs to no topic, so this kind is handled before any target is considered,
    // and the topic branch below leaves it out.
    if (m_kind == kPasteAsBackground) {
        if (!m_clipRefused)
            clipboard->PasteAsBackground(m_pPasted);
    } else if (m_pTargetTopic == nullptr && !m_clipRefused) {
        if (m_pTargetRelationship != nullptr)
            clipboard->PasteOntoRelationship(m_pTargetRelationship, m_pFloatingInsertBefore, true, m_imageTarget, m_pPasted);
        else if (m_pTargetBoundary != nullptr)
            clipboard->PasteOntoBoundary(m_pTargetBoundary, true, m_imageTarget, m_pPasted);
    }
    if (m_pTargetTopic != nullptr && !m_clipRefused && m_kind != kPasteAsBackground) {
        switch (m_kind) {
        case kPasteOnTopic:
        case kPasteAsTopics:
        case kPasteAsSubTopics:
        case kPasteAsFloatingTopics: {
            // 0 leaves the place to the clipboard content, 1 forces sub-topics and 2 floating
            // topics. For example, kPasteOnTopic and kPasteAsTopics both get 0.
            const uint32_t where = m_kind == kPasteAsSubTopics ? 1 : m_kind == kPasteAsFloatingTopics ? 2 : 0;
            // The three "as topics" kinds paste without asking again. Only kPasteOnTopic has two
            // ways open, so it asks here and otherwise tries the topic itself; if neither fits,
            // nothing is pasted.
            if (m_kind != kPasteOnTopic ||
                clipboard->CanPasteAsTopics(m_pTargetTopic, m_pInsertBefore, m_pFloatingInsertBefore, m_allowSelf,
                                            m_allowSamePlace, where))
                clipboard->PasteAsTopics(m_pTargetTopic, m_pInsertBefore, m_pFloatingInsertBefore, true, where, m_pPasted,
                                         m_imageTarget);
            else if (clipboard->CanPasteOntoTopic(m_pTargetTopic, m_allowOntoParent))
                clipboard->PasteOntoTopic(m_pTargetTopic, true, m_imageTarget, m_pPasted);
            break;
        }
        case kPasteOntoTopicBoth:
            if (clipboard->CanPasteOntoTopic(m_pTargetTopic, m_allowOntoParent) &&
                clipboard->CanPasteAsTopics(m_pTargetTopic, m_pInsertBefore, m_pFloatingInsertBefore, m_allowSelf,
                                            m_allowSamePlace, CktClipboard::kWhereClipPlace))
                clipboard->PasteOntoTopic(m_pTargetTopic, true, 0, m_pPasted);
            break;
        case kPasteOntoTopic:
            clipboard->PasteOntoTopic(m_pTargetTopic, true, m_imageTarget, m_pPasted);
            break;
        case kPasteText:
            clipboard->PasteText(m_pTargetTopic, m_pPasted);
            break;
        case kPasteHyperlink:
            clipboard->PasteHyperlink(m_pTargetTopic, m_pPasted);
            break;
        case kPasteOnMap:
            clipboard->PasteOntoMap(true, m_pPasted);
            break;
        default:
            break;
        }
    }
    // Only this kind asks for floating topics outright; floating topics that arrive through
    // another kind keep the offsets they were pasted with at this point.
    if (m_kind == kPasteAsFloatingTopics)
        SnapFloatingTopics();
    // Uses the values saved before the paste, since the clipboard no longer has the link text by
    // now.
    UpdateFromFile(linkText, folderKind);
    ExpandTargets();
    if (m_arrange)
        Arrange();
    ResetOffsetPriorities();
    PlacePastedImage();
    AdjustTargetGrowth();
    // Selecting comes after every step that moves, expands or restyles topics, so the selection is
    // made on the finished map.
    if (m_select)
        Select();
    // A line that is too long is reported whatever else was pasted, and marks the clip as refused.
    // A refused picture is reported only when nothing arrived: if two topics came in without their
    // picture, the user sees no message.
    const CktClipboard::EktReadError error = clipboard->GetReadError();
    if (error == CktClipboard::kReadErrorLineTooLong) {
        m_clipRefused = true;
        ReportRefusal(true);
    } else if (error == CktClipboard::kReadErrorPicture && m_pPasted->GetCount() == 0) {
        ReportRefusal(false);
    }
    // Closes the reading begun above. It stands last because the read error is still asked for
    // after the paste.
    clipboard->EndRead();
}

void CktPasteCommand::ReportRefusal(bool lineTooLong)
{
    CktHostApplication* host = CktApplication::GetApplication()->GetHostApplication();
    // Without a host application there is nobody to show the message to. A line that was too long
    // can still be told from m_clipRefused, which is set before this call.
    if (host == nullptr)
        return;
    CString text;
    text.LoadString(lineTooLong ? CFSTR("IDS_PASTE_LINE_TOO_LONG") : CFSTR("IDS_PASTE_PICTURE_REFUSED"));
    host->MessageBox(text, CktHostApplication::kMessageBoxWarning);
}

// Fits topics to an image file that was pasted by link. An explicit image target decides between
// shape margins and picture size; with kImageTargetBySource the folder kind decides, 4 giving
// margins and 1 giving size. Any other folder kind changes nothing.
void CktPasteCommand::UpdateFromFile(const CString& linkText, uint32_t folderKind)
{
    if (linkText.IsEmpty())
        return;
    const bool bySource = m_imageTarget == CktClipboard::kImageTargetBySource;
    const bool margins = m_imageTarget == CktClipboard::kImageTargetShape || (bySource && folderKind == 4);
    const bool size = m_imageTarget == CktClipboard::kImageTargetPicture || (bySource && folderKind == 1);
    if (!margins && !size)
        return;
    std::vector<CktTopic*> topics;
    // These kinds change the target topic itself instead of adding topics, so the target is the
    // one to update. The range test relies on the numeric order of the kinds: a new kind placed
    // between the two would be treated the same way.
    if (m_kind >= kPasteOntoTopicBoth && m_kind <= kPasteText) {
        if (m_pTargetTopic != nullptr)
            topics.push_back(m_pTargetTopic);
    } else {
        for (POSITION position = m_pPasted->GetHeadPosition(); position != nullptr;) {
            CktDataModelObject* object = m_pPasted->GetNext(position);
            if (object->IsKindOf(&CktTopic::classCktTopic))
                topics.push_back(static_cast<CktTopic*>(object));
        }
    }
    for (CktTopic* topic : topics) {
        if (margins) {
            // A central topic or sub-topic keeps shape 1 whatever its other flags say. For the
            // rest the label flag is tested first, so a topic with both the label and the summary
            // flag gets 2, not 3, and a topic with none of these flags stays at 1.
            const uint16_t flags = topic->GetTopicKind();
            // 1 sub-topic shape, 2 floating-topic shape, 3 callout shape.
            uint32_t shape = 1;
            if (!topic->IsCentralOrSubTopic() && (flags & TopicKindLabel) != 0)
                shape = 2;
            else if (!topic->IsCentralOrSubTopic() && ((flags & 0xF000) != 0 || (flags & TopicKindSummary) != 0))
                shape = 3;
            CktUpdateImageShapeMarginsFromFileCommand update(m_pDocument, topic);
            update.SetShapeKind(shape);
            // A topic the command does not apply to is passed over, and the remaining topics are
            // still handled.
            if (update.CanExecute())
                CktCommand::ProcessInDocument(&update);
        }
        if (size) {
            CktUpdateImageSizeFromFileCommand update(m_pDocument, topic);
            if (update.CanExecute())
                CktCommand::ProcessInDocument(&update);
        }
    }
}

// Opens the topics under which something was pasted, as new sub-topics of a collapsed topic would
// stay out of sight. Floating topics alone do not open the target.
void CktPasteCommand::ExpandTargets()
{
    CktTopic* central = nullptr;
    bool expandTarget = false;
    for (POSITION position = m_pPasted->GetHeadPosition(); position != nullptr;) {
        CktDataModelObject* object = m_pPasted->GetNext(position);
        if (!object->IsKindOf(&CktTopic::classCktTopic))
            continue;
        auto* topic = static_cast<CktTopic*>(object);
        // A central topic among the pasted objects is a target of its own. It need not be
        // m_pTargetTopic, so both can be expanded in one run.
        if ((topic->GetTopicKind() & 0x1) != 0)
            central = topic;
        else if (!topic->IsFloatingTopic())
            expandTarget = true;
    }
    CktTopic* targets[] = {central, expandTarget ? m_pTargetTopic : nullptr};
    for (CktTopic* target : targets) {
        if (target == nullptr)
            continue;
        // Collapsing is handled per view, and only the active view is expanded.
        CktCollapseCommand expand(m_pDocument, target, m_pDocument->GetActiveViewIndex());
        expand.SetCollapsed(false);
        if (expand.CanExecute())
            CktCommand::ProcessInDocument(&expand);
    }
}

void CktPasteCommand::SnapFloatingTopics()
{
    for (POSITION position = m_pPasted->GetHeadPosition(); position != nullptr;) {
        CktDataModelObject* object = m_pPasted->GetNext(position);
        // The collection may hold other objects besides topics, so the type is tested before the
        // cast. Topics without the label flag are not snapped.
        if (!object->IsKindOf(&CktTopic::classCktTopic) || (static_cast<CktTopic*>(object)->GetTopicKind() & TopicKindLabel) == 0)
            continue;
        CktSnapFloatingTopicCommand snap(m_pDocument, object);
        snap.m_allPrioritised = true;
        CktCommand::ProcessInDocument(&snap);
    }
}

// Gives the pasted objects new offsets. With balancing on, m_balance is set; otherwise m_neighbour
// is set if the central topic grows to two opposite sides. The two are never set together here.
void CktPasteCommand::Arrange()
{
    if (m_pPasted->GetCount() == 0)
        return;
    CktArrangeOffsetCommand arrange(m_pDocument, m_pPasted);
    arrange.m_arrange = CktArrangeOffsetCommand::kArrangeTopics | CktArrangeOffsetCommand::kArrangeBoundaries;
    CktApplicationOptions* options = CktApplication::GetOptions();
    if (options != nullptr && options->GetBalanceNewMainTopics()) {
        arrange.m_balance = true;
    } else if (CktTopic* central = m_pDocument->GetCentralTopic(); central != nullptr) {
        const uint32_t growth = central->GetTopicGrowth();
        arrange.m_neighbour = growth == TopicGrowthLeftAndRight || growth == TopicGrowthUpAndDown;
    }
    CktCommand::ProcessInDocument(&arrange);
    // Routing follows the arranging because the path of a relationship depends on where the topics
    // at its ends have come to lie.
    CktRelationshipAutoRoutingCommand routing(m_pDocument, m_pPasted);
    routing.SetAutoRoute(true);
    CktCommand::ProcessInDocument(&routing);
}

// Takes away the offset priority that pasted topics brought along. Topics without one are skipped
// on a read, so their property is not asked for writing.
void CktPasteCommand::ResetOffsetPriorities()
{
    for (POSITION position = m_pPasted->GetHeadPosition(); position != nullptr;) {
        CktDataModelObject* object = m_pPasted->GetNext(position);
        if (!object->IsKindOf(&CktTopic::classCktTopic))
            continue;
        auto* topic = static_cast<CktTopic*>(object);
        if (topic->GetOffsetPropertyToRead()->GetOffsetPriority() == CktOffsetProperty::NoOffsetPriority)
            continue;
        topic->GetOffsetProperty()->SetOffsetPriority(CktOffsetProperty::NoOffsetPriority);
        // A label topic that had a priority gets a new one through the command with
        // kPriorityFirst. The old value is cleared first, so the topic does not go into the
        // command with the priority it was pasted with.
        if ((topic->GetTopicKind() & TopicKindLabel) != 0) {
            CktOffsetCommand offset(m_pDocument, topic, CktOffsetCommand::kPriorityFirst);
            CktCommand::ProcessInDocument(&offset);
        }
    }
}

void CktPasteCommand::AdjustTargetGrowth()
{
    // A paste on the map replaces the central topic, and with it the tree the target was in.
    if (m_pTargetTopic == nullptr || m_kind == kPasteOnMap)
        return;
    // Run as part of the paste rather than nested, so the pasted topics' new values are not
    // recorded for undo one by one: undo removes them whole.
    const bool root = (m_pTargetTopic->GetTopicKind() & TopicKindRoot) != 0;
    // A root target is flagged to the command in the fourth argument. For a target that is neither
    // the root nor a main topic, its own growth is then applied in a separate command, after the
    // sub-topics have been adjusted.
    CktAdjustSubTopicsGrowthCommand adjust(m_pDocument, m_pTargetTopic, false, root, false);
    adjust.Execute();
    if (!root && !m_pTargetTopic->IsMainTopic()) {
        CktApplyTopicGrowthCommand apply(m_pDocument, m_pTargetTopic);
        CktCommand::ProcessInDocument(&apply);
    }
}

void CktPasteCommand::PlacePastedImage()
{
    // A position outside 1 to 4 means no placing, and the test also guards the table lookup below.
    // The paste must have produced exactly one object, so an image that came with topics keeps its
    // layout.
    if (m_imagePosition < 1 || m_imagePosition > 4 || m_pPasted->GetCount() != 1)
        return;
    auto* image = dynamic_cast<CktImage*>(m_pPasted->GetHead());
    CktTopic* topic = image != nullptr ? image->GetContainingTopic() : nullptr;
    if (topic == nullptr)
        return;
    // Translates m_imagePosition into the layout's own numbering: 1 becomes 2, 2 becomes 4, 3
    // becomes 1 and 4 becomes 3. The order of the entries is therefore part of the meaning of
    // m_imagePosition.
    static const EktTopicTextAndImagePosition positions[] = {
        static_cast<EktTopicTextAndImagePosition>(2), static_cast<EktTopicTextAndImagePosition>(4),
        static_cast<EktTopicTextAndImagePosition>(1), static_cast<EktTopicTextAndImagePosition>(3)};
    CktTopicLayoutCommand layout(m_pDocument, topic);
    layout.SetTextImagePosition(positions[m_imagePosition - 1]);
    CktCommand::ProcessInDocument(&layout);
}

// Replaces the selection with the pasted objects. The new selection is built up in the selection
// command and takes effect when that command is processed at the end.
void CktPasteCommand::Select()
{
    CktSelectionCommand selection(m_pDocument);
    selection.ClearSelection();
    // Thousands of pasted topics are selected under one notice to the views.
    CktDataModelObjectCollection selectables;
    std::unordered_set<CktDataModelObject*> taken;
    for (POSITION position = m_pPasted->GetHeadPosition(); position != nullptr;) {
        CktDataModelObject* object = m_pPasted->GetNext(position);
        // Relationships are left out, so a pasted subtree ends up selected by its topics and other
        // objects, not by the lines between them.
        if (object->IsKindOf(&CktRelationship::classCktRelationship))
            continue;
        CktDataModelObject* selectable = object->GetSelectableSelfOrParentDataModelObject();
        // Several pasted objects can lead to the same selectable parent. If two objects both
        // resolve to one topic, the first insert succeeds and the second fails, so the topic is
        // added once. The set keeps this test quick for large pastes, where searching the
        // collection each time would not be.
        if (selectable != nullptr && !selection.IsSelected(selectable) && taken.insert(selectable).second)
            selectables.AddTail(selectable);
    }
    selection.AddAllToSelection(&selectables);
    // Pasting onto a topic may yield nothing that can be selected. The target is then selected, so
    // the user is not left without a selection.
    if (selection.IsSelectionEmpty() && (m_kind == kPasteOntoTopicBoth || m_kind == kPasteOntoTopic) && m_pTargetTopic != nullptr)
        selection.AddToSelection(m_pTargetTopic);
    CktCommand::ProcessInDocument(&selection);
}
