/*
 * Runs the icon, text label, tag and marker commands on topics of a test map and checks what each
 * leaves behind. A test adds topics below m_central, then names the targets either with Select or
 * by passing a topic to the command's constructor. Icons and Labels turn a topic's state into
 * comma-separated strings, which makes order part of what is compared. The expected state is
 * handed to RunAndCheckUndo as a lambda, while a command with nothing to do must refuse through
 * CanExecute or return false from Run.
 */
#include "CommandTestFixture.h"

#include "CString.h"
#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktCustomIconImageDataProperty.h"
#include "CktIconMarkersSet.h"
#include "CktIconSignature.h"
#include "CktIconsGroupProperty.h"
#include "CktIconMarkersSetOptionsProperty.h"
#include "CktIconsProperty.h"
#include "CktInsertIconCommand.h"
#include "CktMap.h"
#include "CktMarkerUtilities.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktRemoveAllIconsCommand.h"
#include "CktRemoveAllMarkersCommand.h"
#include "CktRemoveAllTagCommand.h"
#include "CktRemoveAllTextLabelsCommand.h"
#include "CktRemoveTextLabelCommand.h"
#include "CktReplaceIconCommand.h"
#include "CktStockImages.h"
#include "CktTaskProperty.h"
#include "CktTextLabelsProperty.h"
#include "CktTopic.h"
#include "TestImages.h"
#include "CktToggleTopicTagCommand.h"

#include <memory>
#include <string>
#include <vector>

namespace ThoughtLoomTest {

class MarkerCommandsTest : public CommandTestFixture {
protected:
    // A legend group in which icons 10, 11 and 12 exclude each other.
    void AddExclusiveFlags()
    {
    CktIconMarkersSet* group = m_document->GetMap()->GetMarkersSetGroupProperty()->AddIconMarkersSet(CString(u"Flags"));
    // The exclusive cases in the replace and insert tests rest on this option. The other icon
    // types they use, 2 to 9, stay outside the group and must survive next to a flag.
    group->GetIconMarkersSetOptionsProperty()->m_mutuallyExclusive.SetValue(true);
    for (int type : {10, 11, 12})
        group->AddStockIconMarker(CString(u"flag"), static_cast<EktIconType>(type));
    }
    // Writes straight to the icons property instead of running a command. The icons stand in the
    // order listed, not in type order: the replace case {9, 3} needs 9 to stay ahead.
    static void AddIcons(CktTopic* topic, std::initializer_list<int> types)
    {
        for (int type : types)
            topic->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(type), false, 0);
    }
};

TEST_F(MarkerCommandsTest, RemoveAllMarkersTakesIconsPriorityAndCompletionButLeavesLabelsAndOtherTaskValues)
{
    CktTopic* one = Add(m_central, u"One");
    CktTopic* two = Add(m_central, u"Two");
    CktTopic* bare = Add(m_central, u"Bare");
    AddIcons(one, {3, 7});
    one->GetTextLabelsProperty()->AddTextLabel(CString(u"keep"), false, 0);
    // Priority and percentage count as markers and must end up null, not zero. The resources set
    // beside them are an ordinary task value and must survive.
    two->GetTaskProperty()->m_taskPriority.SetValue(static_cast<EktTaskPriority>(2));
    two->GetTaskProperty()->m_taskPercentage.SetValue(50);
    two->GetTaskProperty()->m_resources.SetValue(CString(u"Ann"));
    Select({one, two, bare});
    CktRemoveAllMarkersCommand command(m_document.get());
    // The bare topic in the selection has nothing to remove, yet it must not keep the command from
    // running on the others.
    EXPECT_TRUE(command.CanExecute());
    RunAndCheckUndo(&command, [&] {
        EXPECT_EQ("", Icons(one));
        EXPECT_EQ("keep", Labels(one));
        EXPECT_TRUE(two->GetTaskProperty()->m_taskPriority.IsNull());
        EXPECT_TRUE(two->GetTaskProperty()->m_taskPercentage.IsNull());
        EXPECT_EQ("Ann", Utf8(two->GetTaskProperty()->m_resources.GetValue()));
    });
    Select({bare});
    CktRemoveAllMarkersCommand nothing(m_document.get());
    EXPECT_FALSE(nothing.CanExecute());
}

TEST_F(MarkerCommandsTest, IconAndTextLabelRemovals)
{
    CktTopic* one = Add(m_central, u"One");
    CktTopic* two = Add(m_central, u"Two");
    AddIcons(one, {3, 7});
    one->GetTextLabelsProperty()->AddTextLabel(CString(u"Red"), false, 0);
    one->GetTextLabelsProperty()->AddTextLabel(CString(u"Blue"), false, 0);
    two->GetTextLabelsProperty()->AddTextLabel(CString(u"red"), false, 0);

    // The second topic has a label but no icon, so a label alone must not enable the icon removal.
    CktRemoveAllIconsCommand noIcons(m_document.get(), two);
    EXPECT_FALSE(noIcons.CanExecute());
    CktRemoveAllIconsCommand icons(m_document.get(), one);
    RunAndCheckUndo(&icons, [&] { EXPECT_EQ("", Icons(one)); });

    // Names compare exactly: "red" on the second topic is not "Red".
    Select({one, two});
    CktRemoveTextLabelCommand label(m_document.get(), CString(u"Red"));
    RunAndCheckUndo(&label, [&] {
        EXPECT_EQ("Blue", Labels(one));
        EXPECT_EQ("red", Labels(two));
    });
    // The first topic still carries "Blue", so a refusal here shows that the topic passed in
    // decides, not its neighbour.
    CktRemoveTextLabelCommand absent(m_document.get(), two, CString(u"Blue"));
    EXPECT_FALSE(absent.CanExecute());
    // Selected afresh, so that the test does not depend on what the previous run left selected.
    Select({one, two});
    CktRemoveAllTextLabelsCommand all(m_document.get());
    RunAndCheckUndo(&all, [&] {
        EXPECT_EQ("", Labels(one));
        EXPECT_EQ("", Labels(two));
    });
}

TEST_F(MarkerCommandsTest, TheTagToggleTagsAMixedSelectionThenUntagsIt)
{
    CktTopic* one = Add(m_central, u"One");
    CktTopic* two = Add(m_central, u"Two");
    CktTopic* three = Add(m_central, u"Three");
    // Tagging just the second topic makes the later selection mixed. The run is asserted because
    // the rest of the test is pointless without that tag.
    CktToggleTopicTagCommand first(m_document.get(), two);
    ASSERT_TRUE(Run(&first));
    Select({one, two, three});
    CktToggleTopicTagCommand add(m_document.get());
    // One untagged topic is enough for add mode, even though another is tagged already. Mode and
    // name are read before the run, so both must be settled by then.
    EXPECT_TRUE(add.IsAddMode());
    EXPECT_EQ("Tag Topic", Utf8(add.GetName()));
    RunAndCheckUndo(&add, [&] { EXPECT_TRUE(one->HasTopicTag() && two->HasTopicTag() && three->HasTopicTag()); });
    Select({one, two, three});
    CktToggleTopicTagCommand remove(m_document.get());
    // Remove mode needs every selected topic tagged, so this relies on RunAndCheckUndo leaving the
    // tags in place when it returns.
    EXPECT_FALSE(remove.IsAddMode());
    EXPECT_EQ("Untag Topic", Utf8(remove.GetName()));
    RunAndCheckUndo(&remove, [&] { EXPECT_FALSE(one->HasTopicTag() || two->HasTopicTag() || three->HasTopicTag()); });
    Select({});
    CktToggleTopicTagCommand empty(m_document.get());
    EXPECT_FALSE(empty.CanExecute());
}

TEST_F(MarkerCommandsTest, RemoveAllTagsUntagsEveryTopic)
{
    CktTopic* one = Add(m_central, u"One");
    CktTopic* deep = Add(one, u"Deep");
    // With no tag anywhere in the map there is nothing to remove.
    CktRemoveAllTagCommand none(m_document.get());
    EXPECT_FALSE(none.CanExecute());
    CktToggleTopicTagCommand tagOne(m_document.get(), one);
    Run(&tagOne);
    CktToggleTopicTagCommand tagDeep(m_document.get(), deep);
    Run(&tagDeep);
    // No topic is passed and none is selected here; the command must find tags at both depths by
    // itself.
    CktRemoveAllTagCommand all(m_document.get());
    EXPECT_TRUE(all.CanExecute());
    RunAndCheckUndo(&all, [&] { EXPECT_FALSE(one->HasTopicTag() || deep->HasTopicTag()); });
}

TEST_F(MarkerCommandsTest, ReplaceIconKeepsThePlaceAndRemovesTheExclusiveNeighbours)
{
    // The replace command identifies icons by picture, so the type numbers of the table are turned
    // into stock images first.
    const auto image = [](int type) { return CktStockImages::GetIconTypeImage(static_cast<EktIconType>(type)); };
    AddExclusiveFlags();

    // For {10, 3, 7} with 7 replaced by 11, the new flag takes index 2, then 10 goes from in front
    // of it, which leaves "3,11" and index 1. For {3, 10, 7} with 3 replaced by 11, the 10 goes
    // from behind, so the index stays 0.
    const struct {
        std::initializer_list<int> icons;
        int oldIcon;
        int newIcon;
        std::string expected;  // empty: nothing changes
        int inserted;          // where the new icon stands afterwards
    } cases[] = {
        {{3, 7, 5}, 7, 8, "3,8,5", 1},     // keeps its place
        {{3, 7}, 7, 8, "3,8", 1},          // the last one: appended
        {{9, 3}, 3, 4, "9,4", 1},          // appended even out of type order
        {{3, 7}, 9, 8, "", -1},            // the old icon is not there
        {{3, 7}, 3, 7, "", -1},            // the new icon is there already
        {{10, 3, 7}, 7, 11, "3,11", 1},    // the other flag goes; the index follows
        {{3, 10, 7}, 3, 11, "11,7", 0},    // the other flag goes from behind it
        {{12, 3}, 3, 4, "12,4", 1},        // no exclusive group: nothing else goes
        {{10, 3}, 9, 11, "", -1},          // nothing inserted: the exclusive neighbour stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.oldIcon) + "->" + std::to_string(c.newIcon));
        // A new topic for each case keeps the icons of earlier cases out of the comparison.
        CktTopic* topic = Add(m_central, u"Icons");
        AddIcons(topic, c.icons);
        const std::string before = Icons(topic);
        CktReplaceIconCommand command(m_document.get(), topic, image(c.oldIcon), image(c.newIcon));
        // An empty string stands for a refused replacement, so the table cannot describe a topic
        // that ends up without icons.
        if (c.expected.empty()) {
            EXPECT_FALSE(Run(&command));
            EXPECT_EQ(before, Icons(topic));
        } else {
            RunAndCheckUndo(&command, [&] { EXPECT_EQ(c.expected, Icons(topic)); });
        }
        // Checked for refused cases too, where -1 says that nothing was inserted. After a
        // successful case the index must still be readable once the undo check is over.
        EXPECT_EQ(c.inserted, command.GetInsertedIcon());
    }
}

// A custom icon replaced by another is stored as an icon picture, as every custom icon is.
TEST_F(MarkerCommandsTest, ReplacingACustomIconStoresTheNewOneAsAnIconPicture)
{
    // Nine pixel values fill the 3 by 3 picture. The two pictures differ in colour alone, so their
    // content has to tell them apart.
    const std::vector<uint8_t> green = TestSupport::MakePng(3, 3, std::vector<uint32_t>(9, 0x00FF00FF), 72.0);
    const std::vector<uint8_t> blue = TestSupport::MakePng(3, 3, std::vector<uint32_t>(9, 0x0000FFFF), 72.0);
    std::unique_ptr<CktGraphicsImage> oldIcon(CktGraphicsImage::CreateFromBytes(green.data(), green.size()));
    std::unique_ptr<CktGraphicsImage> newIcon(CktGraphicsImage::CreateFromBytes(blue.data(), blue.size()));
    CktTopic* topic = Add(m_central, u"Icons");
    CktInsertIconCommand first(m_document.get(), topic, oldIcon.get(), -1);
    ASSERT_TRUE(Run(&first));
    // Added directly, the stock icon lands behind the custom one, which puts the custom icon at
    // index 0. CktInsertIconCommand would place it ahead.
    AddIcons(topic, {3});
    ASSERT_EQ("0,3", Icons(topic));

    CktReplaceIconCommand command(m_document.get(), topic, oldIcon.get(), newIcon.get());
    RunAndCheckUndo(&command, [&] {
        CktIconsProperty* icons = topic->FindIconsProperty();
        const CktIconSignature signature = CktMarkerUtilities::SignatureOf(newIcon.get());
        // A custom icon reads as 0 in this string, so it is "0,3" before and after the
        // replacement. The signature checks below are what prove that the picture changed.
        EXPECT_EQ("0,3", Icons(topic));
        EXPECT_EQ(0u, icons->GetCustomIconIndex(signature));
        EXPECT_FALSE(icons->HasCustomIcon(CktMarkerUtilities::SignatureOf(oldIcon.get())));
        CktCustomIconImageDataProperty* data = icons->GetIconsGroupProperty()->FindCustomIconImageData(signature);
        // The next line dereferences the pointer. A failed assertion leaves just this lambda, not
        // the whole test.
        ASSERT_NE(nullptr, data);
        EXPECT_EQ(kImageTypeIconImage, data->m_imageType.GetValue());
    });
    EXPECT_EQ(0, command.GetInsertedIcon());
}

// A stock icon takes its place in type order ahead of the custom icons, or the index given; a
// custom icon goes after them; an icon of a mutually exclusive group takes its neighbours' place.
TEST_F(MarkerCommandsTest, InsertIconKeepsStockIconsInTypeOrderAndRemovesTheExclusiveNeighbours)
{
    const std::vector<uint8_t> png = TestSupport::MakePng(3, 3, std::vector<uint32_t>(9, 0x00FF00FF), 72.0);
    std::unique_ptr<CktGraphicsImage> custom(CktGraphicsImage::CreateFromBytes(png.data(), png.size()));
    AddExclusiveFlags();

    // Inserting 5 into 2, 9 and a custom icon with index -1 puts it between 2 and 9, at index 1.
    // With index 0 it goes in front of 2, so a given index overrides type order. Inserting 11
    // beside 10 and 3 drops the 10, and 11 follows 3 at index 1.
    const struct {
        std::initializer_list<int> icons;
        bool withCustom;
        int type;  // 0: the custom picture
        int index;
        std::string expected;  // empty: nothing changes
        int finalIndex;
    } cases[] = {
        {{2, 9}, true, 5, -1, "2,5,9,0", 1},   // in type order, ahead of the custom icon
        {{2, 9}, false, 5, 0, "5,2,9", 0},     // exactly at the index given
        {{2, 9}, false, 0, -1, "2,9,0", 2},    // a custom icon at the end
        {{2, 9}, false, 9, -1, "", 1},         // present already
        {{10, 3}, false, 11, -1, "3,11", 1},   // the other flag goes; the index follows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " at " + std::to_string(c.index));
        CktTopic* topic = Add(m_central, u"Icons");
        AddIcons(topic, c.icons);
        // AddIcons handles stock types only, so the custom icon comes from a command of its own,
        // run after the stock icons are there.
        if (c.withCustom) {
            CktInsertIconCommand first(m_document.get(), topic, custom.get(), -1);
            Run(&first);
        }
        const std::string before = Icons(topic);
        CktGraphicsImage* picture = c.type != 0 ? CktStockImages::GetIconTypeImage(static_cast<EktIconType>(c.type)) : custom.get();
        CktInsertIconCommand command(m_document.get(), topic, picture, c.index);
        if (c.expected.empty()) {
            EXPECT_FALSE(Run(&command));
            EXPECT_EQ(before, Icons(topic));
        } else {
            RunAndCheckUndo(&command, [&] { EXPECT_EQ(c.expected, Icons(topic)); });
        }
        // This holds even for the icon that is present already: Run returns false and the topic is
        // unchanged, but the command counts as executed and GetIndex gives the place of the
        // existing icon, 1 for the 9 in {2, 9}.
        EXPECT_TRUE(command.WasExecuted());
        EXPECT_EQ(c.finalIndex, command.GetIndex());
    }
    // Without a picture WasExecuted stays false as well, which distinguishes this refusal from
    // that of an icon already present.
    CktInsertIconCommand none(m_document.get(), m_central, nullptr, -1);
    EXPECT_FALSE(Run(&none));
    EXPECT_FALSE(none.WasExecuted());
}

}  // namespace ThoughtLoomTest
