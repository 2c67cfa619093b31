/*
 * Checks the conversions that bring an older map up to date: the growth direction of the whole map
 * moves into the central topic's defaults, the style's visibility settings are copied to the
 * document group, and task categories become a group of text labels. Done flags, stored as custom
 * attributes, keep the flagged conversions from running twice. Those flags stay outside undo, so
 * the comparisons here cut them out of the XML first. Tests that loop over cases rebuild the
 * document for each one, since a flag set in one case would stop the conversion in the next.
 */
#include "CommandTestFixture.h"

#include "CString.h"
#include "CktCustomProperty.h"
#include "CktDataModelLibUtilities.h"
#include "CktDocument.h"
#include "CktDocumentImpl.h"
#include "CktDocumentGroupProperty.h"
#include "CktMap.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktNameProperty.h"
#include "CktStructureProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktSubTopicsCombinedGrowthStyleCommand.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTaskProperty.h"
#include "CktTextLabelMarker.h"
#include "CktTextLabelMarkerCollection.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelMarkersSetCollection.h"
#include "CktTextLabelMarkersSetOptionsProperty.h"
#include "CktTextLabelsProperty.h"
#include "CktSubTopicsProperty.h"
#include "CktTopic.h"
#include "CktTopicDefaultsGroupProperty.h"
#include "CktUpdateCompatibilityCommand.h"
#include "CktUpdateCompatibilityFlags.h"
#include "CktUpdateTextMarkersCompatibilityCommand.h"
#include "CktVisibilityStyleProperty.h"
#include "CktXmlName.h"

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace ThoughtLoomTest {

class UpdateCompatibilityTest : public CommandTestFixture {
protected:
    CktMap* Map() { return m_document->GetMap(); }
    CktStructureProperty* Structure() { return Map()->GetStyleGroupProperty()->GetStructureProperty(); }
    // Looks the property up on each call, which matters in the looping tests: TearDown and SetUp
    // replace the document, and a stored pointer would refer to the old one.
    CktSubTopicsShapeProperty* CentralDefaults()
    {
        return Map()->GetStyleGroupProperty()->GetRootTopicDefaultsGroupProperty()->GetDefaultSubTopicsShapeProperty();
    }
    // Stores the string exactly as given. Splitting and trimming are left to the conversion under
    // test.
    void SetTask(CktTopic* topic, const char16_t* categories)
    {
        topic->GetTaskProperty()->m_categories.SetValue(CString(categories));
    }
    // The same URI names the custom property and qualifies the attribute inside it; both have to
    // match for the flag to be found.
    void SetFlag(const char16_t* attribute, const char16_t* value)
    {
        const CString uri(u"http://schemas.thoughtloom.org/ThoughtLoom/UpdateCompatibility/2004");
        Map()->GetCustomProperty(uri)->SetCustomAttributeValue(CktXmlName(uri, CString(attribute)), CString(value));
    }
    // The text-label groups, as "group: marker marker".
    std::vector<std::string> Groups()
    {
        std::vector<std::string> groups;
        CktTextLabelMarkersSetCollection* sets = Map()->GetMarkersSetGroupProperty()->GetTextLabelMarkersSets();
        // GetNext returns the element at the position and moves the position on, to null after the
        // last one, so the loop has no step of its own. The groups come out in the order of the
        // collection.
        for (POSITION position = sets->GetHeadPosition(); position != nullptr;) {
            CktTextLabelMarkersSet* set = sets->GetNext(position);
            std::string line = Utf8(set->GetNameProperty()->m_name.GetValue()) + ":";
            CktTextLabelMarkerCollection* markers = set->GetTextLabelMarkers();
            for (POSITION at = markers->GetHeadPosition(); at != nullptr;)
                line += " " + Utf8(markers->GetNext(at)->GetNameProperty()->m_name.GetValue());
            groups.push_back(line);
        }
        return groups;
    }
    // The done flags are custom attributes, which undo leaves as they are; the rest of the map
    // must come back.
    void RunAndCheckUndoBesideTheFlags(CktCommand* command, const std::function<void()>& check)
    {
        // Matches a self-closing custom element that carries the flag namespace, whatever other
        // attributes it has. Being static, the expression is compiled once.
        static const std::regex flags("<cor:Custom [^>]*UpdateCompatibility/2004[^>]*/>");
        const auto withoutFlags = [&] { return std::regex_replace(Xml(), flags, ""); };
        const std::string before = withoutFlags();
        // A failed ASSERT leaves just this helper, so the calling test continues with its own
        // later checks.
        ASSERT_TRUE(Run(command)) << "no undo entry";
        check();
        const std::string after = withoutFlags();
        Undo();
        EXPECT_EQ("", Difference(before, withoutFlags())) << "undo";
        Redo();
        EXPECT_EQ("", Difference(after, withoutFlags())) << "redo";
    }
    // Removes the Dirty and Gen attributes, hexadecimal bit sets that may differ although the
    // topics themselves are the same. Without this the comparison of the main topics could fail
    // for no visible reason.
    static std::string WithoutBitsets(const CString& xml)
    {
        static const std::regex bitsets(" (Dirty|Gen)=\"[0-9A-F]+\"");
        return std::regex_replace(Utf8(xml), bitsets, "");
    }
};

TEST_F(UpdateCompatibilityTest, TheMapGrowthDirectionBecomesTheCentralTopicsDefaultGrowth)
{
    // Combined growth 4: right, centred; 3: left and right, centred, which an automatic central
    // topic already has.
    const struct {
        EktStructureGrowthDirection direction;
        // Presets the central default to the right before the update. With a map direction of left
        // the two combine to an explicit left and right, as in the last row; without the preset
        // the same direction ends as automatic horizontal.
        bool startingRight;
        uint32_t combined;
        EktSubTopicsGrowthDirection written;
    } cases[] = {
        {kStructureGrowthDirectionRight, false, 4, kSubTopicsGrowthDirectionRight},
        {kStructureGrowthDirectionLeft, false, 3, kSubTopicsGrowthDirectionAutomaticHorizontal},
        {kStructureGrowthDirectionLeftAndRight, false, 3, kSubTopicsGrowthDirectionAutomaticHorizontal},
        {kStructureGrowthDirectionLeft, true, 3, kSubTopicsGrowthDirectionLeftAndRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        // Starts each row with a new document, because the previous run has left its done flags in
        // the old one.
        TearDown();
        SetUp();
        Add(m_central, u"One");
        Add(m_central, u"Two");
        Structure()->m_structureGrowthDirection.SetValue(c.direction);
        if (c.startingRight)
            CentralDefaults()->m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionRight);
        // Taken after the two topics were added and before the update, to show later that the
        // update changes the default and leaves the topics as they are.
        const std::string topicsBefore = WithoutBitsets(m_central->GetSubTopicsProperty()->WriteToXmlString(false, nullptr));
        const std::string before = Xml();
        // Style defaults record no undo step of their own; the update runs before the document is
        // shown.
        CktUpdateCompatibilityCommand command(m_document.get());
        Run(&command);
        {
            // The old map setting has to be reset to automatic, so that the direction is held in
            // one place, the central topic's default.
            EXPECT_EQ(kStructureGrowthDirectionAutomatic, Structure()->m_structureGrowthDirection.GetValue());
            CktSubTopicsCombinedGrowthStyleCommand growth(m_document.get(), kStyleDefaultsRootTopic, NoStyleDefaultsLevel);
            EXPECT_EQ(c.combined, growth.GetCurrentCombinedGrowth());
            EXPECT_EQ(kSubTopicsGrowthHorizontal, CentralDefaults()->m_subTopicsGrowth.Get());
            EXPECT_EQ(c.written, CentralDefaults()->m_subTopicsGrowthDirection.Get());
            EXPECT_EQ(kSubTopicsAlignmentCenter, CentralDefaults()->m_subTopicsAlignment.Get());
            // The main topics are not rearranged.
            EXPECT_EQ(topicsBefore, WithoutBitsets(m_central->GetSubTopicsProperty()->WriteToXmlString(false, nullptr)));
        }
        // The conversion undoes to the bytes beside the done flags.
        static const std::regex flags("<cor:Custom [^>]*UpdateCompatibility/2004[^>]*/>");
        // Takes back whatever number of steps is recorded, so the comparison below does not depend
        // on how the update splits its work.
        while (UndoCount() > 0)
            Undo();
        EXPECT_EQ("", Difference(std::regex_replace(before, flags, ""), std::regex_replace(Xml(), flags, "")));
    }
}

TEST_F(UpdateCompatibilityTest, MapPartAndMarkerSetDocumentsHaveTheirGrowthConvertedToo)
{
    for (EktDocumentType type : {kDocumentTypeMapPartArchive, kDocumentTypeMarkersSetArchive}) {
        SCOPED_TRACE(type);
        TearDown();
        SetUp();
        // Has to follow SetUp, which creates a new document and would lose a type that was set
        // earlier.
        m_document->GetImpl()->SetDocumentType(type);
        Structure()->m_structureGrowthDirection.SetValue(kStructureGrowthDirectionRight);
        CktUpdateCompatibilityCommand command(m_document.get());
        Run(&command);
        EXPECT_EQ(kStructureGrowthDirectionAutomatic, Structure()->m_structureGrowthDirection.GetValue());
        EXPECT_EQ(kSubTopicsGrowthDirectionRight, CentralDefaults()->m_subTopicsGrowthDirection.Get());
    }
}

TEST_F(UpdateCompatibilityTest, AnAutomaticMapKeepsItsGrowthWhileTheFlaggedUpdatesStillRun)
{
    Structure()->m_structureGrowthDirection.SetValue(kStructureGrowthDirectionAutomatic);
    // The written form of the defaults is compared as a whole, so a value that was merely made
    // explicit would be noticed as well.
    const std::string defaults = Utf8(CentralDefaults()->WriteToXmlString(false, nullptr));
    // Serves as a marker: the same setting must turn up in the document group after the run, which
    // proves that the copy took place.
    Map()->GetStyleGroupProperty()->GetVisibilityStyleProperty()->m_hideImages.SetValue(true);
    // The flags and the document group's copy of the visibility style record no undo step.
    CktUpdateCompatibilityCommand command(m_document.get());
    Run(&command);
    EXPECT_EQ(defaults, Utf8(CentralDefaults()->WriteToXmlString(false, nullptr)));
    EXPECT_EQ(kStructureGrowthDirectionAutomatic, Structure()->m_structureGrowthDirection.GetValue());
    EXPECT_TRUE(CktUpdateCompatibilityFlags::IsCategoriesUpdated(m_document.get()));
    EXPECT_TRUE(CktUpdateCompatibilityFlags::IsVisibilityStyleUpdated(m_document.get()));
    // Asks for the property before reading it and stops the test if there is none, as the next
    // line depends on it.
    ASSERT_TRUE(m_document->GetDocumentGroupProperty()->HasVisibilityStyleProperty());
    EXPECT_TRUE(m_document->GetDocumentGroupProperty()->GetVisibilityStyleProperty()->m_hideImages.GetValue());
    // Once flagged, the style's visibility style is not copied again.
    Map()->GetStyleGroupProperty()->GetVisibilityStyleProperty()->m_hideImages.SetValue(false);
    // Taken after hideImages was switched back, so a second copy into the document group would
    // appear as a difference.
    const std::string xml = Xml();
    // A second run changes nothing.
    CktUpdateCompatibilityCommand again(m_document.get());
    // False means that no undo step was recorded. The XML comparison is needed too, because flags
    // and the visibility copy change without one.
    EXPECT_FALSE(Run(&again));
    EXPECT_EQ("", Difference(xml, Xml()));
}

TEST_F(UpdateCompatibilityTest, TaskCategoriesBecomeATextLabelGroupWithLabelsOnTheTopics)
{
    CktMarkersSetGroupProperty* legend = Map()->GetMarkersSetGroupProperty();
    legend->AddTaskCategoryMarker(CString(u"Design"));
    legend->AddTaskCategoryMarker(CString(u"Build"));
    legend->AddTaskCategoryMarker(CString(u"Ship"));
    // Another group already has "Ship": the new group does not get it, the topics still do.
    legend->AddTextLabelMarkersSet(CString(u"Phase"))->AddTextLabelMarker(CString(u"Ship"));
    CktTopic* one = Add(m_central, u"One");
    CktTopic* two = Add(m_central, u"Two");
    CktTopic* three = Add(m_central, u"Three");
    // Semicolons and commas both separate, spaces around a name are trimmed, and empty or repeated
    // names are dropped. This string therefore yields Design and Build, once each.
    SetTask(one, u" Design ;Build,, Design");
    // A line break separates names too. Test is not among the categories registered above, so the
    // conversion has to add it to the new group itself.
    SetTask(two, u"Test\nShip");
    // The topic already carries the label that its category asks for, so it must not end up with
    // Build twice.
    three->GetTextLabelsProperty()->AddTextLabel(CString(u"Build"), false, 0);
    SetTask(three, u"Build");
    CktUpdateTextMarkersCompatibilityCommand command(m_document.get());
    RunAndCheckUndoBesideTheFlags(&command, [&] {
        // The new group follows the existing one and lists the registered names first, then Test,
        // which was found on a topic. Ship is left out because Phase has it.
        EXPECT_EQ((std::vector<std::string>{"Phase: Ship", "Task Categories: Design Build Test"}), Groups());
        EXPECT_EQ("Design,Build", Labels(one));
        EXPECT_EQ("Test,Ship", Labels(two));
        EXPECT_EQ("Build", Labels(three));
        // The conversion reads the categories but does not tidy or clear them; the original string
        // stays in the task.
        EXPECT_EQ(" Design ;Build,, Design", Utf8(one->GetTaskProperty()->m_categories.GetValue()));
    });
    // The helper ended with a redo, so the new group is in the map and is the last one in the
    // collection.
    CktTextLabelMarkersSet* group = Map()->GetMarkersSetGroupProperty()->GetTextLabelMarkersSets()->GetTail();
    // The labels of the group must be allowed side by side, as the topic One carries both Design
    // and Build from it.
    EXPECT_FALSE(group->GetTextLabelMarkersSetOptionsProperty()->m_mutuallyExclusive.GetValue());
}

TEST_F(UpdateCompatibilityTest, TheCategoriesFlagDecidesWhetherTheConversionRuns)
{
    const struct {
        // A null flag leaves the attribute out altogether, which is a different case from an
        // attribute that says false.
        const char16_t* flag;
        bool converted;
    } cases[] = {{nullptr, true}, {u"false", true}, {u"TRUE", true}, {u"true", false}};
    // Just the exact lower-case text true stops the conversion; TRUE counts as not yet done, like
    // false or an absent flag.
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        Map()->GetMarkersSetGroupProperty()->AddTaskCategoryMarker(CString(u"Design"));
        SetTask(Add(m_central, u"One"), u"Design");
        if (c.flag != nullptr)
            SetFlag(u"UpdatedCategories", c.flag);
        CktUpdateTextMarkersCompatibilityCommand command(m_document.get());
        CktCommand::ProcessInDocument(&command);
        EXPECT_EQ(c.converted ? 1u : 0u, Groups().size()) << (c.flag != nullptr ? Utf8(CString(c.flag)) : "absent");
        // Says something for the converting rows alone: these must end up flagged. Where no
        // conversion is expected the condition holds whatever the flag is.
        EXPECT_TRUE(CktUpdateCompatibilityFlags::IsCategoriesUpdated(m_document.get()) || !c.converted);
    }
}

TEST_F(UpdateCompatibilityTest, WithoutTaskCategoriesTheMapIsOnlyFlagged)
{
    CktTopic* one = Add(m_central, u"One");
    // The topic has a category, but none is registered in the marker legend, and that is not
    // enough to start a conversion.
    SetTask(one, u"Design");
    CktUpdateTextMarkersCompatibilityCommand command(m_document.get());
    // Only the flag changes, which records no undo step.
    EXPECT_FALSE(Run(&command));
    EXPECT_TRUE(Groups().empty());
    EXPECT_EQ("", Labels(one));
    // The flag is set even though there was nothing to convert, so categories added later are not
    // converted by another run.
    EXPECT_TRUE(CktUpdateCompatibilityFlags::IsCategoriesUpdated(m_document.get()));
}

}  // namespace ThoughtLoomTest
