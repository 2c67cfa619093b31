/*
 * Numbers topics by walking down from a numbering root, building a topic's number from its
 * parent's and storing it in the view's topic cache. The constructor makes a first pass over the
 * map; document events drive the work from then on. An added topic is numbered at once, while
 * removals, visibility changes and undone or redone settings queue object ids that are worked off
 * when a command is reported as processed. With keepNested true a walk changes number texts only;
 * with false it also edits the document through sub-commands.
 */
#include "CktNumberingManager.h"

#include "CktCommandProcessor.h"
#include "CktCustomAttributeCommand.h"
#include "CktCustomProperty.h"
#include "CktDataModelValueProperty.h"
#include "CktDocument.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktId.h"
#include "CktNumberingCommand.h"
#include "CktNumberingQuery.h"
#include "CktRemoveCustomAttributesCommand.h"
#include "CktTextCommand.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicViewCache.h"
#include "CktView.h"
#include "CktVisibilityProperty.h"
#include "CktXmlName.h"

#include <algorithm>

namespace {

// Holds the living managers of the whole process, whatever their document. The pointers are not
// owned: the constructor enters a manager and the destructor takes it out.
std::vector<CktNumberingManager*>& NumberingManagers()
{
    static std::vector<CktNumberingManager*> managers;
    return managers;
}

}  // namespace

CktNumberingManager::CktNumberingManager(CktDocument* document, CktView* view) : m_pDocument(document), m_pView(view)
{
    NumberingManagers().push_back(this);
    CktEventPublisher* publisher = m_pDocument->GetEventPublisher();
    publisher->Subscribe(this, &CktNumberingManager::OnCommandProcessed, kEventCommandProcessed);
    publisher->Subscribe(this, &CktNumberingManager::OnObjectAdded, kEventObjectAdded);
    publisher->Subscribe(this, &CktNumberingManager::OnBeforeObjectRemoved, kEventBeforeObjectRemoved);
    // The events before and after a value change share one handler. Queue drops an id that is
    // still waiting, so the pair does not cause two refreshes.
    publisher->Subscribe(this, &CktNumberingManager::OnValueModified, kEventBeforeValuePropertyModified);
    publisher->Subscribe(this, &CktNumberingManager::OnValueModified, kEventValuePropertyModified);
    publisher->Subscribe(this, &CktNumberingManager::OnBeforeStored, kEventBeforeDocumentStored);
    if (CktTopic* central = m_pDocument->GetCentralTopic())
        InitialPass(central);
}

// The publisher hands this pointer back to the static handlers as their context, and GetManagers
// gives it to callers, so both registrations have to end with the object.
CktNumberingManager::~CktNumberingManager()
{
    CktEventPublisher* publisher = m_pDocument->GetEventPublisher();
    publisher->Unsubscribe(this, &CktNumberingManager::OnCommandProcessed);
    publisher->Unsubscribe(this, &CktNumberingManager::OnObjectAdded);
    publisher->Unsubscribe(this, &CktNumberingManager::OnBeforeObjectRemoved);
    publisher->Unsubscribe(this, &CktNumberingManager::OnValueModified);
    publisher->Unsubscribe(this, &CktNumberingManager::OnBeforeStored);
    auto& managers = NumberingManagers();
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

std::vector<CktNumberingManager*> CktNumberingManager::GetManagers(CktDocument* document)
{
    std::vector<CktNumberingManager*> found;
    for (CktNumberingManager* manager : NumberingManagers()) {
        if (manager->m_pDocument == document)
            found.push_back(manager);
    }
    return found;
}

CString CktNumberingManager::GetNumberText(CktTopic* topic) const
{
    return m_pView->GetTopicViewCache(topic)->GetText();
}

void CktNumberingManager::SetText(CktTopic* topic, const CString& text)
{
    m_pView->GetTopicViewCache(topic)->SetText(text);
}

// A topic's place in the returned list is its outline index: with A, a hidden B and C, the numbers
// are 1 and 2. Although const, the method writes to the view cache; it clears a hidden child
// itself but not the topics below that child.
std::vector<CktTopic*> CktNumberingManager::ShownSubTopics(CktTopic* topic) const
// Hidden sub-topics are not counted and lose their number text.
{
    std::vector<CktTopic*> shown;
    CktTopicCollection* children = topic->GetSubTopicsToRead();
    for (POSITION position = children != nullptr ? children->GetHeadPosition() : nullptr; position != nullptr;) {
        CktTopic* child = children->GetNext(position);
        if (m_pView->IsObjectVisible(child, true))
            shown.push_back(child);
        else if (!m_pView->GetTopicViewCache(child)->GetText().IsEmpty())
            m_pView->GetTopicViewCache(child)->SetText(CString());
    }
    return shown;
}

// A null topic gives null, which OnObjectAdded relies on when the added object is not a topic.
CktTopic* CktNumberingManager::FindRootAbove(CktTopic* topic) const
{
    for (CktTopic* parent = topic != nullptr ? topic->GetParentTopic() : nullptr; parent != nullptr; parent = parent->GetParentTopic()) {
        if (CktNumberingQuery::HasSettings(parent))
            return parent;
    }
    return nullptr;
}

void CktNumberingManager::InitialPass(CktTopic* topic)
{
    // Few topics carry settings: the query is made only for those that do.
    if (topic->HasCustomProperty(CktNumberingQuery::GetNamespaceUri())) {
        CktNumberingQuery settings;
        if (settings.ReadFrom(topic)) {
            // The pass does not descend further here, because this walk covers the branch and
            // restarts at nested roots with their own settings.
            NumberChildren(topic, settings, true);
            return;
        }
    }
    for (CktTopic* child : ShownSubTopics(topic))
        InitialPass(child);
}

void CktNumberingManager::NumberChildren(CktTopic* root, const CktNumberingQuery& settings, bool keepNested)
{
    int32_t index = 0;
    // The prefix starts empty, so the children of a nested root begin at 1 again and do not carry
    // the root's own number.
    for (CktTopic* child : ShownSubTopics(root))
        NumberTopic(child, CString(), ++index, 1, settings, keepNested);
}

void CktNumberingManager::NumberTopic(CktTopic* topic, const CString& prefix, int32_t index, int32_t level,
                                      const CktNumberingQuery& settings, bool keepNested)
{
    if (!keepNested)
        StripLegacyNumber(m_pDocument, topic);
    const CString number = settings.BuildNumberString(prefix, index, level);
    CString label = settings.GetLevelText(level);
    label.Trim();
    // Only the shown text gets the label and the closing space; the children receive the bare
    // number as prefix. With label "Part" and number "2." the view shows "Part 2. ", and the first
    // child at level 2 becomes "2.1." under the default settings.
    SetText(topic, (label.IsEmpty() ? CString() : label + CString(u" ")) + number + CString(u" "));
    CktNumberingQuery own;
    if (own.ReadFrom(topic)) {
        if (keepNested) {
            NumberChildren(topic, own, true);
            return;
        }
        // With its settings gone the topic is no longer a root, so the walk goes on and numbers
        // its children by the outer settings.
        RemoveNestedSettings(topic);
    }
    int32_t count = 0;
    for (CktTopic* child : ShownSubTopics(topic)) {
        ++count;
        if (level < settings.m_depth) {
            NumberTopic(child, number, count, level + 1, settings, keepNested);
            continue;
        }
        // At the last level the repeat mode picks the level whose format the children use, while
        // the prefix keeps growing. For depth 3 the levels run 1, 2, 3, 1, 2, 3 from the first, 1,
        // 2, 3, 3, 3 with the last, and 1, 2, 3, 2, 3 stepping back. In the remaining mode the
        // deeper topics lose their numbers.
        switch (settings.m_repeat) {
        case CktNumberingQuery::kRepeatFromFirst:
            NumberTopic(child, number, count, 1, settings, keepNested);
            break;
        case CktNumberingQuery::kRepeatLast:
            NumberTopic(child, number, count, level, settings, keepNested);
            break;
        case CktNumberingQuery::kRepeatStepBack:
            NumberTopic(child, number, count, level >= 3 ? level - 1 : 1, settings, keepNested);
            break;
        default:
            ClearTopic(child, keepNested);
            break;
        }
    }
}

// Mirrors NumberTopic for topics that get no number. A nested root loses its own number text, but
// with keepNested its children are numbered again from its settings.
void CktNumberingManager::ClearTopic(CktTopic* topic, bool keepNested)
{
    SetText(topic, CString());
    if (!keepNested)
        StripLegacyNumber(m_pDocument, topic);
    CktNumberingQuery own;
    if (own.ReadFrom(topic)) {
        if (keepNested) {
            NumberChildren(topic, own, true);
            return;
        }
        RemoveNestedSettings(topic);
    }
    for (CktTopic* child : ShownSubTopics(topic))
        ClearTopic(child, keepNested);
}

void CktNumberingManager::ClearBelow(CktTopic* topic, bool keepNested)
{
    for (CktTopic* child : ShownSubTopics(topic))
        ClearTopic(child, keepNested);
    CktNumberingQuery settings;
    // Clearing may have emptied texts that belong to a numbering further up, so that root is
    // walked again from its first child. This walk keeps nested roots whatever the caller passed.
    if (CktTopic* root = FindRootAbove(topic); root != nullptr && settings.ReadFrom(root))
        NumberChildren(root, settings, true);
}

void CktNumberingManager::RemoveNestedSettings(CktTopic* topic)
{
    CktRemoveCustomAttributesCommand remove(m_pDocument, topic, CktNumberingQuery::GetNamespaceUri());
    CktCommand::Process(&remove);
}

bool CktNumberingManager::HasLegacyNumber(CktTopic* topic)
{
    // Only the presence of the attribute counts here, not whether the topic text still contains
    // the number.
    const CString& uri = CktNumberingQuery::GetNamespaceUri();
    return topic != nullptr && topic->HasCustomProperty(uri)
           && topic->GetCustomProperty(uri)->GetAttribute(CktXmlName(uri, CString(u"Tl5Numbering"))) != nullptr;
}

bool CktNumberingManager::StripLegacyNumber(CktDocument* document, CktTopic* topic)
{
    const CString& uri = CktNumberingQuery::GetNamespaceUri();
    const CString name(u"Tl5Numbering");
    CktCustomAttributeCommand attributes(document, topic);
    if (!attributes.HasCustomAttribute(uri, name))
        return false;
    const CString legacy = attributes.GetCustomAttributeValue(uri, name);
    CktTextCommand text(document, topic);
    const CString plain = text.GetPlainText();
    // With attribute "1.2 " and text "1.2 Budget" the match is at 0 and the text from position 4,
    // "Budget", stays. An empty attribute or a text without the number leaves the text alone.
    const int at = legacy.IsEmpty() ? -1 : plain.Find(legacy);
    if (at >= 0) {
        text.SetPlainText(plain.Mid(static_cast<unsigned>(at + legacy.GetLength())));
        CktCommand::Process(&text);
    }
    // The attribute goes even when the text was not changed, so the topic does not count as having
    // an old number again.
    CktRemoveCustomAttributesCommand remove(document, topic, uri, name);
    CktCommand::Process(&remove);
    return true;
}

void CktNumberingManager::Queue(std::vector<CString>& list, const CString& id, bool atHead)
{
    // An id that is already waiting keeps its place, even when the head is asked for.
    if (std::find(list.begin(), list.end(), id) != list.end())
        return;
    list.insert(atHead ? list.begin() : list.end(), id);
}

// The queues hold ids instead of pointers because a topic can be gone by the time its entry is
// worked off; such an id gives null and is skipped.
CktTopic* CktNumberingManager::Lookup(const CString& id) const
{
    CktDataModelObject* object = m_pDocument->FindDataModelObjectById(CktId(id));
    return object != nullptr && object->IsKindOf(&CktTopic::classCktTopic) ? static_cast<CktTopic*>(object) : nullptr;
}

void CktNumberingManager::OnCommandProcessed(CktEvent*, void* context)
{
    auto* self = static_cast<CktNumberingManager*>(context);
    // Only the number texts change here: no command runs while the processor reports one.
    std::vector<CString> roots;
    // Swapping empties the member before the walk, so an id queued meanwhile waits for the next
    // processed command.
    roots.swap(self->m_roots);
    for (const CString& id : roots) {
        CktNumberingQuery settings;
        if (CktTopic* topic = self->Lookup(id); topic != nullptr && settings.ReadFrom(topic))
            self->NumberChildren(topic, settings, true);
    }
    std::vector<CString> branches;
    branches.swap(self->m_branches);
    for (const CString& id : branches) {
        CktTopic* topic = self->Lookup(id);
        if (topic == nullptr)
            continue;
        CktNumberingQuery settings;
        // A branch without readable settings has lost them, for instance by undoing the numbering,
        // so its numbers are cleared and an outer root takes over.
        if (settings.ReadFrom(topic))
            self->NumberChildren(topic, settings, true);
        else
            self->ClearBelow(topic, true);
    }
}

void CktNumberingManager::OnBeforeStored(CktEvent*, void* context)
{
    // Saving takes the numbers older versions wrote into topic texts out, as one undoable step.
    auto* self = static_cast<CktNumberingManager*>(context);
    // A busy processor is still running a command, so the old numbers stay in place for this save.
    if (self->m_pDocument->GetCommandProcessor()->IsBusy())
        return;
    CktNumberingCommand strip(self->m_pDocument, nullptr);
    strip.SetStrippingLegacyNumbers(true);
    // The check keeps a map without old numbers from gaining an undo step on saving.
    if (strip.CanExecute())
        CktCommand::ProcessInDocument(&strip);
}

void CktNumberingManager::OnObjectAdded(CktEvent* event, void* context)
{
    auto* self = static_cast<CktNumberingManager*>(context);
    CObject* object = event->GetObject();
    auto* topic = object != nullptr && object->IsKindOf(&CktTopic::classCktTopic) ? static_cast<CktTopic*>(object) : nullptr;
    // Most topics lie under no numbering: the query is made only under one.
    CktTopic* root = self->FindRootAbove(topic);
    if (root == nullptr)
        return;
    CktNumberingQuery settings;
    if (settings.ReadFrom(root))
        self->NumberChildren(root, settings, true);
}

// The topic is still among its parent's children at this point, so renumbering now would count it;
// the root is queued instead.
void CktNumberingManager::OnBeforeObjectRemoved(CktEvent* event, void* context)
{
    auto* self = static_cast<CktNumberingManager*>(context);
    auto* topic = dynamic_cast<CktTopic*>(event->GetObject());
    CktTopic* parent = topic != nullptr ? topic->GetParentTopic() : nullptr;
    if (parent == nullptr)
        return;
    // Most topics lie under no numbering: the siblings are counted only under one.
    CktTopic* root = CktNumberingQuery::HasSettings(parent) ? parent : self->FindRootAbove(parent);
    // The count includes the leaving topic if it is shown. With fewer than two shown children no
    // sibling's number can change.
    if (root != nullptr && self->ShownSubTopics(parent).size() >= 2)
        Queue(self->m_roots, CString(root->GetObjectId()), false);
}

void CktNumberingManager::OnValueModified(CktEvent* event, void* context)
{
    auto* self = static_cast<CktNumberingManager*>(context);
    auto* property = dynamic_cast<CktDataModelValueProperty*>(event->GetObject());
    auto* topic = property != nullptr ? dynamic_cast<CktTopic*>(property->GetContainingObject()) : nullptr;
    if (topic == nullptr)
        return;
    if (property->IsKindOf(&CktVisibilityProperty::classCktVisibilityProperty)) {
        if (CktTopic* root = self->FindRootAbove(topic))
            Queue(self->m_branches, CString(root->GetObjectId()), false);
        return;
    }
    auto* custom = dynamic_cast<CktCustomProperty*>(property);
    // Settings changes are followed here only during undo and redo. They go to the head of the
    // queue, ahead of branches waiting because of visibility.
    if (custom != nullptr && custom->GetUri() == CktNumberingQuery::GetNamespaceUri()
        && self->m_pDocument->GetCommandProcessor()->IsUndoingOrRedoing())
        Queue(self->m_branches, CString(topic->GetObjectId()), true);
}
