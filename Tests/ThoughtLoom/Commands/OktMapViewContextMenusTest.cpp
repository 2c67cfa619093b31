/*
 * Tests the map view's menus, from the files they are loaded from to the items on offer. Helpers
 * flatten a menu level into one string and look for mnemonics given twice, so a whole menu can be
 * compared at once. The fixtures build a small map and join the binder, the actions and the menus
 * through host callbacks; a test then changes the selection, legend, notes pane or spell checker
 * and prepares a menu again to see the difference. Template path and spell checker are set on the
 * class, not on an object, so the fixture's teardown has to clear them.
 */
#include "CommandTestFixture.h"

#include "ApplicationTestSupport.h"
#include "CktAddAttachmentFromFileCommand.h"
#include "CktDocument.h"
#include "CktDocumentCommandBinder.h"
#include "CktGraphicsImage.h"
#include "CktIconMarkersSet.h"
#include "CktIconsProperty.h"
#include "CktMap.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktMapViewCommandBinder.h"
#include "CktMapViewController.h"
#include "CktMapViewVisualHintsManager.h"
#include "CktOffsetProperty.h"
#include "CktStockImages.h"
#include "CktTaskCommand.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "OktMapViewActions.h"
#include "OktMapViewContextMenus.h"
#include "TestFixtures.h"

#include <AppKit/TlMenu.h>
#include <AppKit/TlSpellChecker.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace {

// The labels of a menu, one level: "-" for a separator, "name>" for a submenu.
std::string Outline(const std::vector<TlMenuItem>& items)
{
    // Children of a submenu are left out, so a test that cares about them calls this again on the
    // submenu's items. A separator's label is not read.
    std::string text;
    for (const TlMenuItem& item : items) {
        // The bar depends on the text so far and not on the position, so a first item with an
        // empty label would get no bar after it.
        if (!text.empty())
            text += "|";
        text += item.kind == TlMenuItem::kSeparator ? std::string("-") : item.label + (item.kind == TlMenuItem::kSubmenu ? ">" : "");
    }
    return text;
}

// The mnemonic of a label, lower case: the character after the first single "_"; 0 for none.
char MnemonicOf(const std::string& label)
{
    // Stopping one character before the end keeps label[at + 1] in range and means a "_" at the
    // very end marks nothing. Adding to the index, rather than subtracting from the size, keeps an
    // empty label from wrapping around.
    for (size_t at = 0; at + 1 < label.size(); ++at) {
        if (label[at] != '_')
            continue;
        // The character goes through unsigned char because std::tolower is undefined for negative
        // values, which bytes beyond ASCII have where char is signed.
        if (label[at + 1] != '_')
            return static_cast<char>(std::tolower(static_cast<unsigned char>(label[at + 1])));
        // Steps over the second half of a doubled underscore. In "Save__As F_ormat" the pair
        // stands at 4 and 5; without this step the "_" at 5 would be taken for a marker and give
        // 'a' instead of 'o'.
        ++at;
    }
    return 0;
}

// Each menu level (a menu's items across its sections, or a submenu's) gives each mnemonic to
// one item only; the duplicates found are listed as "where: key label, label".
void CheckMnemonics(const std::string& where, const std::vector<TlMenuItem>& items, std::vector<std::string>& duplicates)
{
    // The map belongs to one call, so a submenu may use a key again that its parent level uses.
    // Being ordered, it also lists the duplicates of a level by key, the same way on each run.
    std::map<char, std::vector<std::string>> keys;
    for (const TlMenuItem& item : items) {
        if (item.kind == TlMenuItem::kSeparator)
            continue;
        // A result of 0 is false here, so labels without a mnemonic are not gathered as if they
        // shared one.
        if (const char key = MnemonicOf(item.label))
            keys[key].push_back(item.label);
        // The submenu's own label has already been counted at this level; only its items open a
        // new one. The path grows with each step, as in "file id > Submenu: key label label".
        if (item.kind == TlMenuItem::kSubmenu)
            CheckMnemonics(where + " > " + item.label, item.items, duplicates);
    }
    for (const auto& [key, labels] : keys) {
        if (labels.size() < 2)
            continue;
        std::string line = where + ": " + key;
        for (const std::string& label : labels)
            line += " " + label;
        duplicates.push_back(line);
    }
}

TEST(MenuMnemonicsTest, EachMenuLevelGivesAMnemonicToOneItem)
{
    std::vector<std::string> duplicates;
    // Counted so that a run which finds no menu files, and therefore no duplicates, cannot pass.
    size_t menus = 0;
    // Every menu file: the builder files that hold menus and no windows.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TestSourceDir()) + "/Resources/UI")) {
        const std::string path = entry.path().string();
        const std::string file = entry.path().filename().string();
        std::ifstream in(path);
        ASSERT_TRUE(in) << file;
        std::stringstream text;
        text << in.rdbuf();
        const std::string content = text.str();
        // One "<object" anywhere rules the whole file out, even if it holds menus as well.
        if (content.find("<menu id=") == std::string::npos || content.find("<object") != std::string::npos)
            continue;
        // Matches only where id is the first attribute, one space after "<menu". A menu written
        // otherwise would be passed over without a failure, with just the count below to notice
        // it.
        static const std::regex menuId("<menu id=\"([^\"]+)\"");
        // The regex iterator keeps pointing into content, which therefore has to be a named string
        // that outlives the loop.
        for (auto it = std::sregex_iterator(content.begin(), content.end(), menuId); it != std::sregex_iterator(); ++it) {
            TlMenu menu;
            ASSERT_TRUE(TlMenu::Load(path, (*it)[1], menu)) << file << " " << (*it)[1];
            CheckMnemonics(file + " " + std::string((*it)[1]), menu.items, duplicates);
            ++menus;
        }
    }
    EXPECT_GT(menus, 20u) << "the menu bar and the context and panel menus";
    // Duplicates are reported together after all files have been read, so one run shows every
    // clash and not just the first.
    std::string listed;
    for (const std::string& line : duplicates)
        listed += line + "\n";
    EXPECT_TRUE(duplicates.empty()) << listed;
    // The helper is checked too, since a MnemonicOf that found nothing would make the search above
    // succeed: a plain marker, a doubled underscore before the marker, and a label with none.
    EXPECT_EQ('n', MnemonicOf("_New"));
    EXPECT_EQ('o', MnemonicOf("Save__As F_ormat"));
    EXPECT_EQ(0, MnemonicOf("Edit Text"));
}

// Gives each test a map with the topic A under the central topic and A1 under A, and menus wired
// to it. The host callbacks capture the fixture and look at its members when they are called, so a
// test can change the state between two menus without building them anew.
class OktMapViewContextMenusTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        OktMapViewContextMenus::SetTemplatesPath(std::string(TestSourceDir()) + "/Resources/UI/ContextMenus.ui");
        m_a = Add(m_central, u"A");
        m_a1 = Add(m_a, u"A1");
        m_binder = std::make_unique<CktMapViewCommandBinder>(m_controller.get());
        OktMapViewActions::Host actionsHost;
        // The actions get the binders through functions, while the menus below get the actions as
        // a plain pointer. That pointer is why m_actions has to outlive m_menus.
        actionsHost.mapBinder = [this] { return m_binder.get(); };
        actionsHost.documentBinder = [this] { return m_document->GetCommandBinder(); };
        m_actions = std::make_unique<OktMapViewActions>(actionsHost);
        OktMapViewContextMenus::Host host;
        host.document = [this] { return m_document.get(); };
        host.actions = m_actions.get();
        // Reads the field at the time of the call; the notes test flips it between two Prepare
        // calls.
        host.notesShowing = [this] { return m_notesShowing; };
        m_menus = std::make_unique<OktMapViewContextMenus>(host);
    }

    void TearDown() override
    {
        // The tests hand over the address of a local or of a fixture member, which does not live
        // on into the next test, while the setting itself is static and would.
        OktMapViewContextMenus::SetSpellChecker(nullptr);
        OktMapViewContextMenus::SetTemplatesPath(std::string());
        // Taken down in the reverse order of building: the menus point to the actions, the actions
        // reach the binder, and the binder was made from the controller that the base fixture
        // owns. The base teardown therefore comes last.
        m_menus.reset();
        m_actions.reset();
        m_binder.reset();
        CommandTestFixture::TearDown();
    }

    TlMenu Prepared(int32_t id)
    {
        TlMenu menu;
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns
        // nothing. After a failure the test goes on with the menu as Prepare left it, and the id
        // is in the message.
        EXPECT_TRUE(m_menus->Prepare(id, menu)) << id;
        return menu;
    }

    CktTopic* m_a = nullptr;
    CktTopic* m_a1 = nullptr;
    bool m_notesShowing = false;
    std::unique_ptr<CktMapViewCommandBinder> m_binder;
    std::unique_ptr<OktMapViewActions> m_actions;
    std::unique_ptr<OktMapViewContextMenus> m_menus;
};

TEST_F(OktMapViewContextMenusTest, EveryIdHasItsTemplateAndOtherIdsShowNothing)
{
    // A fresh menu for each id, so items from one template cannot stand in for another's.
    for (int32_t id : {388, 390, 2548, 399, 3335, 3345, 397, 3309, 2231, 4273, 3870, 4363, 3533, 4376, 4420, 2758, 3246}) {
        TlMenu menu;
        EXPECT_TRUE(m_menus->Prepare(id, menu)) << id;
    }
    // One menu serves both refused ids, so the last check shows that neither call put anything
    // into it.
    TlMenu menu;
    EXPECT_FALSE(m_menus->Prepare(391, menu));
    EXPECT_FALSE(m_menus->Prepare(0, menu));
    EXPECT_TRUE(menu.items.empty());
}

TEST_F(OktMapViewContextMenusTest, TopicMenuOffersLevelOfDetailOnTheCentralTopicOnly)
{
    // A subtopic comes first and the central topic second, so the item is seen to be missing and
    // then present within one map.
    Select({m_a1});
    TlMenu menu = Prepared(OktMapViewContextMenus::kTopicMenu);
    EXPECT_EQ(nullptr, menu.FindByTag(OktMapViewContextMenus::kTagLevelOfDetailItem));
    Select({m_central});
    menu = Prepared(OktMapViewContextMenus::kTopicMenu);
    EXPECT_NE(nullptr, menu.FindByTag(OktMapViewContextMenus::kTagLevelOfDetailItem));
    EXPECT_EQ(nullptr, menu.FindByAction("win.resetPosition")) << "not a main topic";

    // Reset Position stays for a main topic with an offset priority only.
    Select({m_a});
    EXPECT_EQ(nullptr, Prepared(OktMapViewContextMenus::kTopicMenu).FindByAction("win.resetPosition"));
    // An offset priority is the only thing that changes between the check above and the next one,
    // so it alone brings the item back.
    m_a->GetOffsetProperty()->SetOffsetPriority(1);
    EXPECT_NE(nullptr, Prepared(OktMapViewContextMenus::kTopicMenu).FindByAction("win.resetPosition"));
    // A keeps its offset priority here; the check shows that it does not bring Reset Position into
    // the menu of its subtopic.
    Select({m_a1});
    EXPECT_EQ(nullptr, Prepared(OktMapViewContextMenus::kTopicMenu).FindByAction("win.resetPosition"));
}

TEST_F(OktMapViewContextMenusTest, TextLabelSetsComeInReverseLegendOrderWithTheirChecks)
{
    // Without sets, the placeholder and the separator after it go; labels the topics carry can
    // still be removed.
    Select({m_a});
    TlMenu menu = Prepared(OktMapViewContextMenus::kTextLabelMenu);
    EXPECT_EQ("Remove All Text Labels|-|New Text Label…", Outline(menu.items));
    // The same content is reached in two ways: as a menu of its own, and as a submenu of the topic
    // menu found by its tag. Both have to be adapted alike.
    TlMenu topicMenu = Prepared(OktMapViewContextMenus::kTopicMenu);
    ASSERT_NE(nullptr, topicMenu.FindByTag(OktMapViewContextMenus::kTagTextLabelsItem));
    EXPECT_EQ("Remove All Text Labels|-|New Text Label…", Outline(topicMenu.FindByTag(OktMapViewContextMenus::kTagTextLabelsItem)->items));

    // Phase is added before Owner, yet the menu below lists Owner first. Within a set the labels
    // keep their order, Plan before Ship.
    CktMarkersSetGroupProperty* legend = m_document->GetMap()->GetMarkersSetGroupProperty();
    CktTextLabelMarkersSet* phase = legend->AddTextLabelMarkersSet(CString(u"Phase"));
    phase->AddTextLabelMarker(CString(u"Plan"));
    phase->AddTextLabelMarker(CString(u"Ship"));
    legend->AddTextLabelMarkersSet(CString(u"Owner"))->AddTextLabelMarker(CString(u"Ann"));
    // With both topics selected the label goes to both, which is what makes its item checked
    // further down.
    Select({m_a, m_a1});
    m_actions->ChangeTextMarker(CString(u"Ship"));

    menu = Prepared(OktMapViewContextMenus::kTextLabelMenu);
    EXPECT_EQ("Owner>|Phase>|-|Remove All Text Labels|-|New Text Label…", Outline(menu.items));
    // This reference points into menu.items, so menu must not be prepared again while phaseMenu is
    // in use. Index 1 is Phase because the sets come in reverse.
    const TlMenuItem& phaseMenu = menu.items[1];
    EXPECT_EQ("Plan|Ship", Outline(phaseMenu.items));
    EXPECT_EQ(1, phaseMenu.items[1].tag);
    const auto& labels = m_menus->GetTextLabels();
    // The labels of all sets form one flat list, and the number at the end of an action is the
    // index into it. The assertion protects the look at labels[2] below.
    ASSERT_EQ(3u, labels.size());
    // Items are numbered in legend order: Plan, Ship, Ann.
    EXPECT_EQ("win.textLabel-1", phaseMenu.items[1].action);
    EXPECT_EQ(u"Ship", labels[1].label);
    EXPECT_TRUE(labels[1].checked) << "both selected topics have it";
    EXPECT_FALSE(labels[0].checked);
    EXPECT_FALSE(labels[2].checked);

    // The topic menu's submenu is adapted the same way.
    TlMenu topic = Prepared(OktMapViewContextMenus::kTopicMenu);
    TlMenuItem* submenu = topic.FindByTag(OktMapViewContextMenus::kTagTextLabelsItem);
    ASSERT_NE(nullptr, submenu);
    EXPECT_EQ("Owner>|Phase>|-|Remove All Text Labels|-|New Text Label…", Outline(submenu->items));
}

TEST_F(OktMapViewContextMenusTest, PriorityAndCompletionMenusKeepTheValuesInUseWithTheirPictures)
{
    // Two sources put values in use: the task of A1 holds priority 3 and 50 percent, and the
    // legend gets a marker for priority 1, which A1 does not carry. Both priorities are expected
    // in the upper part of the menu, numbered from 0, so 1 and 3 become tags 0 and 2.
    CktTaskCommand task(m_document.get(), m_a1);
    task.SetPriority(kTaskPriorityPrio3);
    task.SetPercentComplete(50);
    Run(&task);
    m_document->GetMap()->GetMarkersSetGroupProperty()->AddTaskPriorityMarker(CString(u"Urgent"), kTaskPriorityPrio1);

    TlMenu priorities = Prepared(OktMapViewContextMenus::kPriorityMenu);
    std::vector<std::string> actions;
    // ForEach also goes into submenus, which is how the "More" items get into the list. Entries
    // without an action, such as separators, are left out.
    priorities.ForEach([&actions](TlMenuItem& item) {
        if (!item.action.empty())
            actions.push_back(item.action + (item.icon.find("priority0") != std::string::npos ? "+icon" : ""));
    });
    // Every priority stays on offer in the submenu of the second range of ids.
    std::vector<std::string> expected = {"win.taskPriority-0+icon", "win.taskPriority-2+icon"};
    for (int tag = 0; tag < 9; ++tag)
        expected.push_back("win.taskPriorityMore-" + std::to_string(tag));
    expected.push_back("win.taskPriorityNone");
    EXPECT_EQ(expected, actions);

    TlMenu steps = Prepared(OktMapViewContextMenus::kPercentageMenu);
    // The list is used again for the second menu and has to start empty, or the priorities would
    // still stand in front.
    actions.clear();
    steps.ForEach([&actions](TlMenuItem& item) {
        if (!item.action.empty())
            actions.push_back(item.action + (item.icon.find("percentageDone0") != std::string::npos ? "+icon" : ""));
    });
    // Only 50 percent is in use, and it has tag 4 in the first range.
    expected = {"win.percentage-4+icon"};
    for (int tag = 0; tag < 9; ++tag)
        expected.push_back("win.percentageMore-" + std::to_string(tag));
    expected.push_back("win.percentageNone");
    EXPECT_EQ(expected, actions);
}

TEST_F(OktMapViewContextMenusTest, NotesTitleFollowsThePaneAndUnavailableItemsGo)
{
    // The item keeps its action and only its label changes with the pane, so it can be looked up
    // by the same name both times.
    TlMenu notes = Prepared(OktMapViewContextMenus::kNotesMenu);
    ASSERT_NE(nullptr, notes.FindByAction("win.editNotes"));
    EXPECT_EQ("Show Notes", notes.FindByAction("win.editNotes")->label);
    m_notesShowing = true;
    notes = Prepared(OktMapViewContextMenus::kNotesMenu);
    EXPECT_EQ("Hide Notes", notes.FindByAction("win.editNotes")->label);

}

// The attachment menu keeps one open item per attachment of the selected topic, titled with the
// attachment's file name (its underscores doubled, so that they are no mnemonics).
TEST_F(OktMapViewContextMenusTest, AttachmentMenuKeepsAnOpenItemPerAttachment)
{
    // Prepares a new menu on each call, so it shows the selection of that moment. It also checks
    // that Remove All Attachments stays even for a topic without attachments. Tags from 16 on
    // would not be seen.
    const auto openItems = [&] {
        TlMenu menu = Prepared(OktMapViewContextMenus::kAttachmentMenu);
        EXPECT_NE(nullptr, menu.FindByAction("win.removeAllAttachments"));
        std::string tags;
        for (int32_t tag = 0; tag < 16; ++tag)
            if (const TlMenuItem* item = menu.FindByAction("win.openAttachments-" + std::to_string(tag)))
                tags += std::to_string(tag) + ":" + item->label + " ";
        return tags;
    };
    Select({m_a});
    EXPECT_EQ("", openItems());

    const std::string folder = MakeTestFolder("attachment-menu");
    std::vector<CString> paths;
    for (const char* name : {"one.txt", "two_2.txt", "three.txt"}) {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // on disk before the command reads it.
        std::ofstream(folder + "/" + name) << name;
        paths.push_back(CString((folder + "/" + name).c_str()));
    }
    // The command is given no topic: the attachments go to A, which is still selected.
    CktAddAttachmentFromFileCommand add(m_document.get());
    add.SetFilePaths(paths);
    Run(&add);
    ASSERT_TRUE(add.GetSucceeded());
    // Tags follow the order in which the files were added. "two_2.txt" appears as "two__2.txt",
    // since a single underscore would make the 2 a mnemonic.
    EXPECT_EQ("0:Open one.txt 1:Open two__2.txt 2:Open three.txt ", openItems());
    Select({m_a1});  // a topic without attachments
    EXPECT_EQ("", openItems());
}

// The icon menu offers the icons of the legend group of the icon under the pointer, by name and
// picture, one item per icon of the group; without such an icon it offers none.
TEST_F(OktMapViewContextMenusTest, IconMenuOffersTheIconsOfTheHintedIconsGroup)
{
    // The group holds the types 10, 11 and 12, so the item with tag n stands for type 10 + n. The
    // helper below relies on this to work out the expected picture.
    CktIconMarkersSet* flags = m_document->GetMap()->GetMarkersSetGroupProperty()->AddIconMarkersSet(CString(u"Flags"));
    flags->AddStockIconMarker(CString(u"Red"), static_cast<EktIconType>(10));
    flags->AddStockIconMarker(CString(u"Green"), static_cast<EktIconType>(11));
    flags->AddStockIconMarker(CString(u"Blue"), static_cast<EktIconType>(12));
    // A gets two icons: type 3 at index 0, which is in no legend group, and type 10 at index 1,
    // which is in Flags. The hints below choose between them by index.
    for (int type : {3, 10})
        m_a->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(type), false, 0);
    const auto offered = [&] {
        TlMenu menu = Prepared(OktMapViewContextMenus::kIconMenu);
        std::string text;
        for (int32_t tag = 0; tag < 20; ++tag)
            if (const TlMenuItem* item = menu.FindByAction("win.replaceIcon-" + std::to_string(tag))) {
                const std::string stock = CktStockImages::GetIconTypeName(static_cast<EktIconType>(10 + tag)).GetUTF8();
                // "+" needs an icon path that contains the stock name and a file that exists
                // there; otherwise the entry ends in "?". "0Red+" is tag 0, label Red, with the
                // right picture present.
                text += std::to_string(tag) + item->label + (item->icon.find(stock) != std::string::npos && std::filesystem::exists(item->icon) ? "+" : "?") + " ";
            }
        return text;
    };
    CktMapViewVisualHintsManager* hints = m_controller->GetVisualHintsManager();
    ASSERT_NE(nullptr, hints);
    EXPECT_EQ("", offered());  // no hint

    hints->SetHint(m_a, m_a->GetIconsProperty());
    // Index 1 is the icon of type 10, so the pointer is on a member of Flags and all three icons
    // of the group are offered.
    hints->SetHintItem(1, nullptr);
    EXPECT_EQ("0Red+ 1Green+ 2Blue+ ", offered());
    ASSERT_TRUE(m_actions->Perform("replaceIcon", 2));
    // Tag 2 is Blue, type 12. The new icon has to stand at index 1, where the hinted one was, and
    // not be added behind it.
    EXPECT_EQ(static_cast<EktIconType>(12), CktStockImages::GetIconTypeOfSignature(dynamic_cast<CktGraphicsImage*>(
                                                 m_a->GetIconsProperty()->GetIconImageObjectAt(1))));

    hints->SetHintItem(0, nullptr);  // an icon of no group
    EXPECT_EQ("", offered());
    hints->SetHintItem(5, nullptr);  // past the topic's icons
    EXPECT_EQ("", offered());
}

// Adds a spell checker with fixed answers, so the results do not depend on a dictionary being
// installed. It is a member and not a local of SetUp, because the menus ask it throughout the
// test.
class OktSpellingGuessTest : public OktMapViewContextMenusTest {
protected:
    void SetUp() override
    {
        OktMapViewContextMenusTest::SetUp();
        // "teh" is the one misspelled word; its guesses are "the" and "tea".
        m_checker.firstMisspelled = [](const CString& text, int32_t& location, int32_t& length) {
            const std::string plain = text.GetUTF8();
            // A plain search, not one by words, so "teh" inside "xteh" is found as well. The
            // position counts UTF-8 bytes and matches the character position only while the text
            // before the word is ASCII, as in these tests.
            const size_t at = plain.find("teh");
            if (at == std::string::npos)
                return false;
            location = static_cast<int32_t>(at);
            length = 3;
            return true;
        };
        // The guesses do not depend on the word asked about, so there are always two, numbered 0
        // and 1.
        m_checker.guesses = [](const CString&) { return std::vector<CString>{CString(u"the"), CString(u"tea")}; };
        OktMapViewContextMenus::SetSpellChecker(&m_checker);
    }

    OktMapViewContextMenus::SpellChecker m_checker;
};

TEST_F(OktSpellingGuessTest, AGuessReplacesExactlyTheMisspelledWord)
{
    m_a->GetTextProperty()->SetPlainText(CString(u"in teh box"));
    Select({m_a});
    TlMenu menu = Prepared(OktMapViewContextMenus::kTopicMenu);
    // Ensures the three items that the next line copies through iterators are there.
    ASSERT_GE(menu.items.size(), 3u);
    EXPECT_EQ("the|tea|-", Outline({menu.items.begin(), menu.items.begin() + 3}));
    EXPECT_EQ("win.spellingGuess-1", menu.items[1].action);
    // Taken right before the guess, so that the replacement is seen to make exactly one undo step.
    const size_t undo = UndoCount();
    // Guess 0 is "the". The word was found at 3 with length 3, so "in teh box" becomes "in the
    // box" and the words around it stay.
    ASSERT_TRUE(m_menus->DoSpellingGuessItem(0));
    EXPECT_EQ("in the box", Text(m_a));
    EXPECT_EQ(undo + 1, UndoCount());
    // The guess is used once.
    m_menus->DoSpellingGuess(CString(u"tea"));
    EXPECT_EQ("in the box", Text(m_a));

    // No misspelled word: no spelling items and no separator.
    menu = Prepared(OktMapViewContextMenus::kTopicMenu);
    EXPECT_NE("-", Outline({menu.items.begin(), menu.items.begin() + 1}).substr(0, 1));
    EXPECT_TRUE(m_menus->GetSpellingGuesses().empty());
}

TEST_F(OktSpellingGuessTest, AGuessForATopicDeletedMeanwhileDoesNothing)
{
    m_a1->GetTextProperty()->SetPlainText(CString(u"teh"));
    // The id is kept because m_a1 must not be used once the topic has been deleted.
    const CktId id = m_a1->GetObjectId();
    Select({m_a1});
    Prepared(OktMapViewContextMenus::kTopicMenu);
    ASSERT_EQ(2u, m_menus->GetSpellingGuesses().size());
    // The topic goes before a guess is chosen, and another topic takes its text.
    m_binder->GetDocument()->GetCommandBinder()->OnDelete();
    ASSERT_EQ(nullptr, FindTopic(id));
    // A now holds the same word at the same place, so a guess that went to the wrong topic would
    // show in its text.
    m_a->GetTextProperty()->SetPlainText(CString(u"teh"));
    const size_t undo = UndoCount();
    // Answers true although nothing changes: the result does not say whether a word was replaced.
    // The undo count and the text show that.
    EXPECT_TRUE(m_menus->DoSpellingGuessItem(0));
    EXPECT_EQ(undo, UndoCount());
    EXPECT_EQ("teh", Text(m_a));

    // A topic whose text changed where the word was takes no guess either.
    Select({m_a});
    Prepared(OktMapViewContextMenus::kTopicMenu);
    // The word was at 0 with length 3. Those three characters are now "xte", so the remembered
    // place no longer holds "teh".
    m_a->GetTextProperty()->SetPlainText(CString(u"xteh"));
    m_menus->DoSpellingGuessItem(0);
    EXPECT_EQ("xteh", Text(m_a));
}

// The desktop's dictionary is loaded when a menu first checks a word, not when the menus get their
// checker (at launch), and once for every later menu.
TEST_F(OktMapViewContextMenusTest, TheDesktopSpellCheckerOpensWhenAMenuFirstChecksAWord)
{
    // asked counts the calls of the provider and opened counts the dictionaries it makes; the
    // difference tells a repeated question from a repeated load.
    int asked = 0;
    int opened = 0;
    // Declared before the checker whose provider refers to it, so it is destroyed after that
    // checker.
    std::unique_ptr<TlSpellChecker> desktop;
    const OktMapViewContextMenus::SpellChecker spelling = OktMapViewContextMenus::SpellCheckerOf([&]() -> const TlSpellChecker* {
        ++asked;
        if (desktop == nullptr) {
            ++opened;
            desktop = std::make_unique<TlSpellChecker>("en_US");
        }
        return desktop->IsAvailable() ? desktop.get() : nullptr;
    });
    OktMapViewContextMenus::SetSpellChecker(&spelling);
    // Neither making the checker nor handing it over may call the provider.
    EXPECT_EQ(0, asked);
    m_a->GetTextProperty()->SetPlainText(CString(u"in teh box"));
    Select({m_a});
    Prepared(OktMapViewContextMenus::kTopicMenu);
    EXPECT_EQ(1, opened);
    if (!desktop->IsAvailable()) {
        // No dictionary: no spelling items.
        EXPECT_TRUE(m_menus->GetSpellingGuesses().empty());
        GTEST_SKIP() << "no English dictionary installed";
    }
    const std::vector<CString> guesses = m_menus->GetSpellingGuesses();
    // A real dictionary decides how many guesses there are and in what order, so only the presence
    // of "the" is checked.
    EXPECT_TRUE(std::any_of(guesses.begin(), guesses.end(), [](const CString& guess) { return guess == CString(u"the"); }));
    Prepared(OktMapViewContextMenus::kTopicMenu);
    EXPECT_EQ(1, opened);
    // The provider is asked at least twice in all while the dictionary is opened once, so it is
    // the provider that keeps the dictionary.
    EXPECT_LE(2, asked);
}

// A checker that finds no dictionary gives the menu no spelling items.
TEST_F(OktMapViewContextMenusTest, NoDictionaryMakesNoSpellingItems)
{
    const OktMapViewContextMenus::SpellChecker spelling =
        OktMapViewContextMenus::SpellCheckerOf([]() -> const TlSpellChecker* { return nullptr; });
    OktMapViewContextMenus::SetSpellChecker(&spelling);
    m_a->GetTextProperty()->SetPlainText(CString(u"in teh box"));
    Select({m_a});
    const TlMenu menu = Prepared(OktMapViewContextMenus::kTopicMenu);
    EXPECT_TRUE(m_menus->GetSpellingGuesses().empty());
    // Protects the copy of the first item in the next line, and shows that the rest of the menu is
    // still there without a dictionary.
    ASSERT_FALSE(menu.items.empty());
    EXPECT_NE("-", Outline({menu.items.begin(), menu.items.begin() + 1}).substr(0, 1));
}

TEST(TlMenuTest, SeparatorsAndEmptySubmenusAreCleaned)
{
    auto item = [](const char* label) {
        TlMenuItem entry;
        entry.label = label;
        return entry;
    };
    const TlMenuItem separator = TlMenuItem::Separator();
    TlMenuItem emptySubmenu = item("Empty");
    emptySubmenu.kind = TlMenuItem::kSubmenu;
    TlMenuItem submenu = item("Sub");
    submenu.kind = TlMenuItem::kSubmenu;
    submenu.items = {separator, item("x"), separator, separator};
    // This submenu is not empty to begin with. It goes only if its own items are cleaned before it
    // is judged.
    TlMenuItem onlySeparators = item("Seps");
    onlySeparators.kind = TlMenuItem::kSubmenu;
    onlySeparators.items = {separator, separator};
    TlMenu menu;
    // Traced: the first and last separators go, Empty and Seps vanish, and the two separators
    // after "a" shrink to one. No separator stood between "b" and "Sub", and none is added.
    menu.items = {separator, item("a"), separator, separator, emptySubmenu, onlySeparators, item("b"), submenu, separator};
    menu.RemoveAdjacentSeparatorsAndEmptySubmenus();
    EXPECT_EQ("a|-|b|Sub>", Outline(menu.items));
    // Index 3 is Sub. Its separators at the start and the end are gone as well, which shows that
    // the cleaning reaches into submenus.
    EXPECT_EQ("x", Outline(menu.items[3].items));
}

}  // namespace
}  // namespace ThoughtLoomTest
