/*
 * Builds the context menus of the map view from templates and carries out the spelling guesses
 * those menus offer. Prepare looks up the template of a menu id, copies it, and hands the copy to
 * the adjusting method for that id, which removes, renames or adds items according to the
 * document, the selection or the hinted icon. Templates are read into a cache shared by the
 * process, and each object then keeps its own copy of those it uses. The label and guess lists
 * filled during Prepare give meaning to the numbers at the end of the generated action names, so
 * they hold just until the next Prepare. The spelling state is shared by all views and links the
 * word found while building a menu to the guess chosen later.
 */
#include "OktMapViewContextMenus.h"

#include "CktAppDataModelUtilities.h"
#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktIconsProperty.h"
#include "CktInsertTextLabelCommand.h"
#include "CktMap.h"
#include "CktMapViewCommandBinder.h"
#include "CktMapViewController.h"
#include "CktMapViewVisualHintsManager.h"
#include "CktMarkerUtilities.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktNameProperty.h"
#include "CktOffsetProperty.h"
#include "CktOpenAttachmentCommand.h"
#include "CktSelectionCommand.h"
#include "CktStockImages.h"
#include "CktTaskPercentageMarker.h"
#include "CktTaskPercentageMarkerCollection.h"
#include "CktTaskPercentageProperty.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityMarkerCollection.h"
#include "CktTaskPriorityProperty.h"
#include "CktTaskProperty.h"
#include "CktTextCommand.h"
#include "CktTextLabelMarker.h"
#include "CktTextLabelMarkerCollection.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelMarkersSetCollection.h"
#include "CktTopic.h"
#include "CktTopicIterator.h"
#include "CktTopicIteratorOptions.h"
#include "OktMapViewActions.h"
#include "OktResources.h"

#include <AppKit/TlSpellChecker.h>
#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <array>
#include <memory>

namespace OktMapViewContextMenusDetail {

// Both the loading of the templates and IsKnownId go by this list: an id left out here is neither
// read from the builder file nor accepted by Prepare.
constexpr int32_t kIds[] = {388, 390, 2548, 399, 3335, 3345, 397, 3309, 2231, 4273, 3870, 4363, 3533, 4376, 4420, 2758, 3246};

// An empty path stands for the default builder file in the resources; Templates() tests for that
// at each call, so a new path takes effect at the next lookup.
std::string& TemplatesPath()
{
    static std::string path;
    return path;
}

// The templates of the builder file, read once per process.
std::map<int32_t, TlMenu>& Templates()
{
    // The cache belongs to the path it was read from. When the path differs from loadedFrom, which
    // starts empty, the whole map is dropped and read again, so templates of two files never mix.
    static std::map<int32_t, TlMenu> templates;
    static std::string loadedFrom;
    std::string path = TemplatesPath().empty() ? OktResources::Path("ContextMenus", "ui", "UI") : TemplatesPath();
    if (loadedFrom != path) {
        templates.clear();
        for (int32_t id : kIds) {
            TlMenu menu;
            if (TlMenu::Load(path, OktMapViewContextMenus::TemplateName(id), menu))
                templates[id] = std::move(menu);
        }
        // Remembered even when some templates did not load. Such ids are simply absent from the
        // map, and the file is not read again for them until the path changes.
        loadedFrom = path;
    }
    return templates;
}

// The spelling state shared by every view: the topic last checked (by id, in its document) and
// the misspelled word's range in its text.
struct SpellingState {
    // Not owned. DoSpellingGuess compares it with the host's current document before it follows
    // the pointer.
    CktDocument* document = nullptr;
    CktId topic;
    bool hasTopic = false;
    // Counted from zero; -1 means that no misspelled word is recorded, and DoSpellingGuess then
    // does nothing.
    int32_t location = -1;
    int32_t length = 0;
    CString word;
};

SpellingState& Spelling()
{
    static SpellingState state;
    return state;
}

// The checker is held by plain pointer and not owned, so whoever sets it must keep it alive until
// another one or null is set. Null turns the guesses off.
const OktMapViewContextMenus::SpellChecker*& Checker()
{
    static const OktMapViewContextMenus::SpellChecker* checker = nullptr;
    return checker;
}

std::string ImagePath(const CString& name)
{
    return OktResources::Path(name.GetUTF8().c_str(), "png", "Images");
}

// The items of the action in the menu and its submenus, with the action's tag (its name ends in
// "-<tag>").
template <class TFunction>
void ForEachTaggedAction(TlMenu& menu, const std::string& action, TFunction&& function)
{
    // The prefix ends in the hyphen, so the number starts right behind it: for "taskPriority" the
    // prefix has 17 characters, and "win.taskPriority-3" gives the tag 3.
    const std::string prefix = "win." + action + "-";
    menu.ForEach([&](TlMenuItem& item) {
        if (item.action.rfind(prefix, 0) == 0)
            function(item, std::atoi(item.action.c_str() + prefix.size()));
    });
}

}  // namespace OktMapViewContextMenusDetail

OktMapViewContextMenus::OktMapViewContextMenus(Host host) : m_host(std::move(host)) {}

bool OktMapViewContextMenus::IsKnownId(int32_t id)
{
    return std::find(std::begin(OktMapViewContextMenusDetail::kIds), std::end(OktMapViewContextMenusDetail::kIds), id)
           != std::end(OktMapViewContextMenusDetail::kIds);
}

std::string OktMapViewContextMenus::TemplateName(int32_t id)
{
    // The name an id has in the builder file: 388 becomes "menu-388".
    return "menu-" + std::to_string(id);
}

void OktMapViewContextMenus::SetTemplatesPath(const std::string& path)
{
    OktMapViewContextMenusDetail::TemplatesPath() = path;
}

// Copies the shared template into m_templates at its first use, so icons set later change this
// object's copy and not the shared one. An id already copied keeps its copy even if
// SetTemplatesPath names another file afterwards. Null means that the file has no such menu.
const TlMenu* OktMapViewContextMenus::Template(int32_t id)
{
    auto own = m_templates.find(id);
    if (own != m_templates.end())
        return &own->second;
    auto& shared = OktMapViewContextMenusDetail::Templates();
    auto found = shared.find(id);
    if (found == shared.end())
        return nullptr;
    return &(m_templates[id] = found->second);
}

bool OktMapViewContextMenus::Prepare(int32_t id, TlMenu& menu)
{
    // Both lists are emptied before the id is checked, so even after a failed Prepare no index of
    // the previous menu still finds a label or guess.
    m_textLabels.clear();
    m_guesses.clear();
    if (!IsKnownId(id))
        return false;
    if (Template(id) == nullptr)
        return false;
    // These icons depend on the item's tag alone, so they are set once in the stored template and
    // every later copy has them. This has to come before the copy below.
    if (id == kPriorityMenu && !m_priorityIconsDone) {
        InitPriorityIcons(m_templates[id]);
        m_priorityIconsDone = true;
    }
    if (id == kPercentageMenu && !m_percentageIconsDone) {
        InitTaskPercentageIcons(m_templates[id]);
        m_percentageIconsDone = true;
    }
    // The adjusting methods remove items for good, so they work on a copy; the template must stay
    // complete for the next opening, when other items may apply.
    menu = m_templates[id];
    switch (id) {
    case kTopicMenu:
        AdjustTopicContextMenu(menu);
        break;
    case kTextLabelMenu:
        AdjustTextLabelsMenu(menu.items);
        break;
    case kNotesMenu:
        AdjustNotesMenu(menu);
        break;
    case kIconMenu:
        AdjustIconMenu(menu);
        break;
    case kAttachmentMenu:
        AdjustAttachmentMenu(menu);
        break;
    case kPriorityMenu:
        AdjustPriorityContextMenu(menu);
        break;
    case kPercentageMenu:
        AdjustPercentageContextMenu(menu);
        break;
    default:
        break;
    }
    return true;
}

void OktMapViewContextMenus::AdjustTopicContextMenu(TlMenu& menu)
{
    CktDocument* document = m_host.document();
    CktSelectionCommand selection(document);
    if (selection.HasNonRootTopic())
        menu.RemoveByTag(kTagLevelOfDetailItem);
    auto* primary = static_cast<CktTopic*>(selection.GetPrimaryTopic());
    // Resetting the position is offered just for a main topic whose offset property exists and has
    // a priority other than NoOffsetPriority. Without a primary topic the item goes too.
    const bool keepReset = primary != nullptr && primary->IsMainTopic() && primary->GetOffsetPropertyToRead() != nullptr
                           && primary->GetOffsetPropertyToRead()->GetOffsetPriority() != CktOffsetProperty::NoOffsetPriority;
    if (!keepReset)
        menu.RemoveByAction("win.resetPosition");
    if (TlMenuItem* labels = menu.FindByTag(kTagTextLabelsItem))
        AdjustTextLabelsMenu(labels->items);
    // Called with a null primary as well: GetMisspelledWord then clears the shared spelling state,
    // so a word found for an earlier menu cannot be replaced from this one.
    AddSpellingGuesses(menu, primary);
}

// Puts one submenu per text label set in place of the placeholder item. It serves both the
// separate label menu and the label submenu of the topic menu, and leaves a list without a
// placeholder untouched.
void OktMapViewContextMenus::AdjustTextLabelsMenu(std::vector<TlMenuItem>& items)
{
    auto placeholder = std::find_if(items.begin(), items.end(),
                                    [](const TlMenuItem& item) { return item.hasTag && item.tag == kTagTextLabelsPlaceholder; });
    if (placeholder == items.end())
        return;
    // Kept as an index because each insertion into the vector may invalidate the iterator.
    const size_t insertAt = static_cast<size_t>(placeholder - items.begin()) + 1;
    CktDocument* document = m_host.document();
    CktMap* map = document->GetMap();
    CktTextLabelMarkersSetCollection* sets
        = map != nullptr && map->HasMarkersSetGroupProperty() ? map->GetMarkersSetGroupProperty()->GetTextLabelMarkersSets() : nullptr;
    size_t setCount = 0;
    for (POSITION setPosition = sets != nullptr ? sets->GetHeadPosition() : nullptr; setPosition != nullptr;) {
        CktTextLabelMarkersSet* set = sets->GetNext(setPosition);
        TlMenuItem submenu;
        submenu.kind = TlMenuItem::kSubmenu;
        submenu.label = set->GetNameProperty()->m_name.GetValue().GetUTF8();
        CktTextLabelMarkerCollection* markers = set->GetTextLabelMarkers();
        int32_t index = 0;
        for (POSITION position = markers->GetHeadPosition(); position != nullptr; ++index) {
            const CString name = markers->GetNext(position)->GetNameProperty()->m_name.GetValue();
            // The command is made only to learn whether this label could be inserted now; it is
            // not run here.
            CktInsertTextLabelCommand insert(document, name, CktInsertTextLabelCommand::kNoGroup);
            TlMenuItem item;
            item.label = name.GetUTF8();
            item.hasTag = true;
            // The tag counts within the set, while the number in the action counts over all sets
            // and indexes m_textLabels. With a first set of three labels, the first item of the
            // second set has tag 0 and the action "win.textLabel-3".
            item.tag = index;
            item.action = "win.textLabel-" + std::to_string(m_textLabels.size());
            // The flag is true where the insert command cannot execute. The item stays in the menu
            // either way, so the numbering of items and of this list keeps in step.
            m_textLabels.push_back({name, !insert.CanExecute()});
            submenu.items.push_back(std::move(item));
        }
        // Always at the same place: the sets come out in reverse legend order.
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(submenu));
        ++setCount;
    }
    const size_t placeholderIndex = insertAt - 1;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(placeholderIndex));
    // Without any set, the item that followed the placeholder has moved into its place and is
    // removed as well: A, placeholder, B, C becomes A, C.
    if (setCount == 0 && placeholderIndex < items.size())
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(placeholderIndex));
}

void OktMapViewContextMenus::AdjustNotesMenu(TlMenu& menu)
{
    if (TlMenuItem* item = menu.FindByAction("win.editNotes")) {
        // A host that gave no notesShowing function counts as having its notes hidden, which
        // yields the "show" title.
        const bool showing = m_host.notesShowing && m_host.notesShowing();
        item->label = CString::StringFromResource(showing ? CFSTR("IDS_HIDE_NOTES") : CFSTR("IDS_SHOW_NOTES")).GetUTF8();
    }
}

void OktMapViewContextMenus::AdjustAttachmentMenu(TlMenu& menu)
{
    // An item stays only where the selection has an attachment of its index to open, and is
    // titled with it.
    for (int32_t index = 0; index < 16; ++index) {
        // Sixteen indices are tried, matching actions "win.openAttachments-0" to
        // "win.openAttachments-15". The command serves as a query for whether the index can be
        // opened and for its title.
        CktOpenAttachmentCommand open(m_host.document(), static_cast<uint32_t>(index));
        const std::string action = "win.openAttachments-" + std::to_string(index);
        if (!open.CanExecute()) {
            menu.RemoveByAction(action);
            continue;
        }
        if (TlMenuItem* item = menu.FindByAction(action)) {
            // A file name's underscores are letters, not mnemonics.
            const std::string title = open.GetOpenTitle(true).GetUTF8();
            item->label.clear();
            for (char letter : title) {
                // GTK reads a single underscore in such a label as the mnemonic mark and a doubled
                // one as the letter: "my_file" is written as "my__file".
                if (letter == '_')
                    item->label += '_';
                item->label += letter;
            }
        }
    }
}

void OktMapViewContextMenus::AdjustIconMenu(TlMenu& menu)
{
    // The icon under the pointer: the hint's topic and the icon at the hinted index.
    CktMapViewCommandBinder* binder = m_host.actions != nullptr ? m_host.actions->MapBinder() : nullptr;
    CktMapViewController* controller = binder != nullptr ? binder->GetController() : nullptr;
    CktMapViewVisualHintsManager* hints = controller != nullptr ? controller->GetVisualHintsManager() : nullptr;
    auto* topic = hints != nullptr ? dynamic_cast<CktTopic*>(hints->GetHintObject()) : nullptr;
    auto* icons = hints != nullptr ? dynamic_cast<CktIconsProperty*>(hints->GetHintProperty()) : nullptr;
    const int32_t hinted = hints != nullptr ? hints->GetHintSubItem() : -1;
    CktGraphicsImage* icon = nullptr;
    // Each link of the chain above may be null, and then hinted is -1 or one of the casts gives
    // null. The sign is tested before the cast to unsigned, so a negative index never reaches the
    // icon list.
    if (topic != nullptr && icons != nullptr && hinted >= 0 && static_cast<uint32_t>(hinted) < icons->GetIconsCount())
        icon = dynamic_cast<CktGraphicsImage*>(icons->GetIconImageObjectAt(static_cast<uint32_t>(hinted)));
    // Each item offers the icon at its place in the legend group of that icon, or goes.
    for (int32_t index = 19; index >= 0; --index) {
        // With no icon under the pointer every replacement item found is removed, since
        // FindIconMarkerInGroupAt is asked only for a known icon.
        const std::string action = "win.replaceIcon-" + std::to_string(index);
        TlMenuItem* item = menu.FindByAction(action);
        if (item == nullptr)
            continue;
        CString name;
        CktGraphicsImage* other =
            icon != nullptr ? CktMarkerUtilities::FindIconMarkerInGroupAt(m_host.document(), icon, static_cast<uint32_t>(index), &name)
                            : nullptr;
        if (other == nullptr) {
            menu.RemoveByAction(action);
            continue;
        }
        item->label = name.GetUTF8();
        const EktIconType type = CktStockImages::GetIconTypeOfSignature(other);
        // An image without a stock type gets an empty path, which also clears an icon the template
        // may have given the item.
        item->icon = type != 0 ? OktMapViewContextMenusDetail::ImagePath(CktStockImages::GetIconTypeName(type)) : std::string();
    }
}

void OktMapViewContextMenus::InitPriorityIcons(TlMenu& menu)
{
    OktMapViewContextMenusDetail::ForEachTaggedAction(menu, "taskPriority", [](TlMenuItem& item, int32_t tag) {
        // Tags count from zero and priorities from one, so tag 0 shows the image of priority 1.
        item.icon = OktMapViewContextMenusDetail::ImagePath(CktStockImages::GetTaskPriorityImageName(tag + 1));
    });
}

void OktMapViewContextMenus::InitTaskPercentageIcons(TlMenu& menu)
{
    OktMapViewContextMenusDetail::ForEachTaggedAction(menu, "percentage", [](TlMenuItem& item, int32_t tag) {
        // The tag is first turned into a percentage and that into an image step, so the choice of
        // the picture stays with CktStockImages.
        const int32_t percent = CktAppDataModelUtilities::TaskPercentageToPercent(static_cast<uint8_t>(tag));
        item.icon = OktMapViewContextMenusDetail::ImagePath(
            CktStockImages::GetTaskPercentageImageName(CktStockImages::GetTaskPercentageStep(percent)));
    });
}

// Keeps the items of those priorities that occur in the map's legend or on one of its topics. Both
// sources are collected first, and only then are the unused items removed.
void OktMapViewContextMenus::AdjustPriorityContextMenu(TlMenu& menu)
{
    // Indexed by the priority itself, 1 to 9; slot 0 stays unused. Values outside that range are
    // skipped before indexing.
    std::array<bool, 10> used{};
    CktDocument* document = m_host.document();
    CktMap* map = document->GetMap();
    if (map != nullptr && map->HasMarkersSetGroupProperty()) {
        CktTaskPriorityMarkerCollection* markers = map->GetMarkersSetGroupProperty()->GetTaskPriorityMarkers();
        for (POSITION position = markers->GetHeadPosition(); position != nullptr;) {
            const int32_t priority = markers->GetNext(position)->GetTaskPriorityProperty()->m_taskPriority.GetValue();
            if (priority >= 1 && priority <= 9)
                used[priority] = true;
        }
    }
    CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics);
    CktTopicIterator topics(map, &options);
    topics.MoveFirst();
    for (; topics.GetCurrentTopic() != nullptr; topics.MoveNext()) {
        CktTaskProperty* task = topics.GetCurrentTopic()->FindTaskProperty();
        // A task property may exist without a priority, so the value is read only when it is not
        // null.
        if (task != nullptr && !task->m_taskPriority.IsNull()) {
            const int32_t priority = task->m_taskPriority.GetValue();
            if (priority >= 1 && priority <= 9)
                used[priority] = true;
        }
    }
    // Here the one-based priority turns back into the zero-based action number: an unused priority
    // 9 removes "win.taskPriority-8".
    for (int32_t priority = 1; priority <= 9; ++priority)
        if (!used[priority])
            menu.RemoveByAction("win.taskPriority-" + std::to_string(priority - 1));
}

void OktMapViewContextMenus::AdjustPercentageContextMenu(TlMenu& menu)
{
    std::array<bool, 9> used{};
    CktDocument* document = m_host.document();
    CktMap* map = document->GetMap();
    // Legend markers and topics both hold a percentage, while the menu counts nine steps from 0 to
    // 8. A percentage whose step falls outside them is ignored, which keeps the array index valid.
    auto mark = [&used](int32_t percent) {
        const int32_t step = CktAppDataModelUtilities::PercentToTaskPercentage(static_cast<uint8_t>(percent));
        if (step >= 0 && step <= 8)
            used[step] = true;
    };
    if (map != nullptr && map->HasMarkersSetGroupProperty()) {
        CktTaskPercentageMarkerCollection* markers = map->GetMarkersSetGroupProperty()->GetTaskPercentageMarkers();
        for (POSITION position = markers->GetHeadPosition(); position != nullptr;)
            mark(markers->GetNext(position)->GetTaskPercentageProperty()->m_taskPercentage.GetValue());
    }
    CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics);
    CktTopicIterator topics(map, &options);
    topics.MoveFirst();
    for (; topics.GetCurrentTopic() != nullptr; topics.MoveNext()) {
        CktTaskProperty* task = topics.GetCurrentTopic()->FindTaskProperty();
        if (task != nullptr && !task->m_taskPercentage.IsNull())
            mark(task->m_taskPercentage.GetValue());
    }
    for (int32_t step = 0; step <= 8; ++step)
        if (!used[step])
            menu.RemoveByAction("win.percentage-" + std::to_string(step));
}

// ---- spelling ----

OktMapViewContextMenus::SpellChecker OktMapViewContextMenus::SpellCheckerOf(std::function<const TlSpellChecker*()> checker)
{
    // Both functions hold a copy of the given getter and call it each time they run, so the real
    // checker may become available later or go away. While the getter returns null, no word counts
    // as misspelled and there are no guesses.
    SpellChecker spelling;
    spelling.firstMisspelled = [checker](const CString& text, int32_t& location, int32_t& length) {
        const TlSpellChecker* opened = checker();
        return opened != nullptr &&
               opened->FindFirstMisspelled(std::u16string(text.GetUTF16Ptr(), static_cast<size_t>(text.GetLength())), location, length);
    };
    spelling.guesses = [checker](const CString& word) {
        std::vector<CString> guesses;
        const TlSpellChecker* opened = checker();
        if (opened == nullptr)
            return guesses;
        for (const std::u16string& guess : opened->Guesses(std::u16string(word.GetUTF16Ptr(), static_cast<size_t>(word.GetLength())))) {
            // Copied: the guess goes away after the loop.
            CString copy;
            copy.Append(CString(guess.c_str()));
            guesses.push_back(copy);
        }
        return guesses;
    };
    return spelling;
}

void OktMapViewContextMenus::SetSpellChecker(const SpellChecker* checker)
{
    OktMapViewContextMenusDetail::Checker() = checker;
}

// Finds the first misspelled word of the topic's text and records where it stands. When nothing is
// found the topic is still recorded but the location stays -1, so a guess cannot be applied.
CString OktMapViewContextMenus::GetMisspelledWord(CktTopic* topic)
{
    OktMapViewContextMenusDetail::SpellingState& state = OktMapViewContextMenusDetail::Spelling();
    // Reset before any early return, so the range of an earlier topic never outlives a check that
    // found nothing.
    state = OktMapViewContextMenusDetail::SpellingState();
    const SpellChecker* checker = OktMapViewContextMenusDetail::Checker();
    if (topic == nullptr || checker == nullptr || !checker->firstMisspelled)
        return CString();
    state.document = m_host.document();
    state.topic = topic->GetObjectId();
    state.hasTopic = true;
    CktTextCommand text(state.document, topic);
    const CString plain = text.GetPlainText();
    int32_t location = 0;
    int32_t length = 0;
    // The range the checker reports is accepted only if it is not empty and ends within the text:
    // location 4 with length 3 fits a text of 7 characters but not one of 6.
    if (!checker->firstMisspelled(plain, location, length) || location < 0 || length <= 0 || location + length > plain.GetLength())
        return CString();
    state.location = location;
    state.length = length;
    state.word = plain.Mid(static_cast<unsigned>(location), static_cast<unsigned>(length));
    return state.word;
}

void OktMapViewContextMenus::AddSpellingGuesses(TlMenu& menu, CktTopic* topic)
{
    m_guesses.clear();
    const CString word = GetMisspelledWord(topic);
    const SpellChecker* checker = OktMapViewContextMenusDetail::Checker();
    if (word.IsEmpty() || checker == nullptr || !checker->guesses)
        return;
    m_guesses = checker->guesses(word);
    if (m_guesses.empty())
        return;
    // Everything goes in at the front, so the separator is inserted first and the guesses follow
    // from last to first. Three guesses end up as 0, 1, 2, separator, and then the rest of the
    // menu.
    menu.items.insert(menu.items.begin(), TlMenuItem::Separator());
    for (size_t index = m_guesses.size(); index-- > 0;) {
        TlMenuItem item;
        item.label = m_guesses[index].GetUTF8();
        // The number is the index into m_guesses, which DoSpellingGuessItem uses to find the text
        // again.
        item.action = "win.spellingGuess-" + std::to_string(index);
        menu.items.insert(menu.items.begin(), std::move(item));
    }
}

// Replaces the recorded word with the guess, provided the document, the topic and the word itself
// are still what they were when the menu was built.
void OktMapViewContextMenus::DoSpellingGuess(const CString& guess)
{
    OktMapViewContextMenusDetail::SpellingState& state = OktMapViewContextMenusDetail::Spelling();
    if (!state.hasTopic || state.location < 0 || state.document != m_host.document())
        return;
    // The topic by its id: one deleted since the menu was built takes no guess.
    CktDataModelObject* object = state.document->FindDataModelObjectById(state.topic);
    if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
        return;
    CktTextCommand command(state.document, object);
    const CString plain = command.GetPlainText();
    // The text may have changed while the menu was open, so the recorded range must still fit and
    // still hold the same word; otherwise the guess would overwrite other text.
    if (state.location + state.length > plain.GetLength() || plain.Mid(static_cast<unsigned>(state.location), static_cast<unsigned>(state.length)) != state.word)
        return;
    // Positions in the command count from one, the recorded location from zero. For "a teh b" with
    // location 2, length 3 and the guess "the", the insertion at 3 gives "a theteh b", and
    // deleting three characters at 2 + 3 + 1 = 6 leaves "a the b".
    command.InsertPlainText(state.location + 1, guess);
    command.DeletePlainText(state.location + guess.GetLength() + 1, state.length);
    if (command.CanExecute())
        CktCommand::ProcessInDocument(&command);
    // The recorded range no longer matches the text after the replacement, so the state is dropped
    // and a second guess from the same menu does nothing.
    state = OktMapViewContextMenusDetail::SpellingState();
}

// True means that the index named a guess of the current menu, not that the text was changed:
// DoSpellingGuess may still decline.
bool OktMapViewContextMenus::DoSpellingGuessItem(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_guesses.size())
        return false;
    DoSpellingGuess(m_guesses[static_cast<size_t>(index)]);
    return true;
}
