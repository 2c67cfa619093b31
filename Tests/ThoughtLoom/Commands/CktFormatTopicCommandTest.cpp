/*
 * Checks the topic format command, which reads the selected topics or a style default into plain
 * fields and writes the changed ones back. A table of fields, each with a way to change and to
 * read it, drives the same round trip in both modes: construct, change one field, run, and compare
 * with a newly constructed command. Further tests cover what depends on the selection, such as the
 * object kind that decides which shapes may be written, and the colours behind none and automatic
 * fills. The last one covers inline editing, where text settings go to the open editor and reach
 * the topic when it stops.
 */
#include "CommandTestFixture.h"

#include "CktColorCommand.h"
#include "CktColorStyleCommand.h"
#include "CktDocument.h"
#include "CktFormatTopicCommand.h"
#include "CktInlineEditor.h"
#include "CktInsertRelationshipCommand.h"
#include "CktMacMapViewController.h"
#include "CktSubTopicsCombinedGrowthCommand.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicShapeCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace {

class CktFormatTopicCommandTest : public CommandTestFixture {
protected:
    using F = CktFormatTopicCommand;
    // A field of the command: how a test changes it and how it reads it back.
    struct Field {
        // Shown in the trace of a failed check, since all fields run through the same few lines.
        const char* name;
        // Has to leave the field with a value that reads differently from before. Most rows
        // therefore work from the current value, which also keeps them independent of what earlier
        // rows left in the document.
        std::function<void(F&)> change;
        std::function<std::string(const F&)> read;
        // Set for fields that are checked on the central topic. Fields without it are checked on a
        // main topic instead, so a row runs for one of the two and never for both.
        bool centralOnly = false;
        // Set for fields that are skipped when the command works on a selection.
        bool styleOnly = false;
    };

    // Turns a field into text, so that floats, enums, flags and counts can share one reader
    // signature. Unscoped enums and flags come out as numbers, which is also how they appear in a
    // failure.
    template <class T>
    static std::string Str(const T& value)
    {
        std::ostringstream out;
        out << value;
        return out.str();
    }
    // The kind is part of the text, so that a none or automatic colour is not taken for an
    // explicit one that happens to hold the same value.
    static std::string Color(const CktFormatColor& color) { return Str(color.GetKind()) + ":" + Str(color.GetColor()); }
    // Picks a value that is sure to differ from the present one, provided a and b differ. With
    // right and center as the choices, a right-aligned text becomes centered and all others become
    // right-aligned.
    template <class E>
    static E Other(E value, E a, E b)
    {
        return value == a ? b : a;
    }

    static std::vector<Field> Fields()
    {
        // The margins are stored as left, right, top, bottom, which the row names have to follow.
        // The plain text is compared by its length alone, so its new text must not be as long as
        // the old one.
        return {
            {"sub-topic shape", [](F& f) { f.m_subTopicShape = f.m_subTopicShape == 3 ? 4 : 3; }, [](const F& f) { return Str(f.m_subTopicShape); }},
            {"left margin", [](F& f) { f.m_margins[0] += 2.5f; }, [](const F& f) { return Str(f.m_margins[0]); }},
            {"right margin", [](F& f) { f.m_margins[1] += 2.5f; }, [](const F& f) { return Str(f.m_margins[1]); }},
            {"top margin", [](F& f) { f.m_margins[2] += 2.5f; }, [](const F& f) { return Str(f.m_margins[2]); }},
            {"bottom margin", [](F& f) { f.m_margins[3] += 2.5f; }, [](const F& f) { return Str(f.m_margins[3]); }},
            {"capitalization",
             [](F& f) { f.m_textCapitalization = Other(f.m_textCapitalization, kTextCapitalizationAllUpperCase, kTextCapitalizationSentenceStyle); },
             [](const F& f) { return Str(f.m_textCapitalization); }},
            {"plain text", [](F& f) { f.m_plainText = CString(u"Fresh topic"); }, [](const F& f) { return Str(f.m_plainText.GetLength()); },
             false, true},
            {"text alignment", [](F& f) { f.m_textAlignment = Other(f.m_textAlignment, kTextAlignmentRight, kTextAlignmentCenter); },
             [](const F& f) { return Str(f.m_textAlignment); }},
            {"text and image",
             [](F& f) {
                 f.m_textImagePosition = Other(f.m_textImagePosition, kTopicTextAndImagePositionTextTopImageBottom,
                                               kTopicTextAndImagePositionTextBottomImageTop);
             },
             [](const F& f) { return Str(f.m_textImagePosition); }},
            {"vertical alignment",
             [](F& f) { f.m_verticalAlignment = Other(f.m_verticalAlignment, kTopicLayoutVerticalAlignmentTop, kTopicLayoutVerticalAlignmentBottom); },
             [](const F& f) { return Str(f.m_verticalAlignment); }},
            {"horizontal alignment",
             [](F& f) {
                 f.m_horizontalAlignment = Other(f.m_horizontalAlignment, kTopicLayoutHorizontalAlignmentLeft, kTopicLayoutHorizontalAlignmentRight);
             },
             [](const F& f) { return Str(f.m_horizontalAlignment); }},
            {"width", [](F& f) { f.m_width += 40.0f; }, [](const F& f) { return Str(f.m_width); }},
            {"minimum height", [](F& f) { f.m_minimumHeight += 7.0f; }, [](const F& f) { return Str(f.m_minimumHeight); }},
            {"padding", [](F& f) { f.m_padding += 1.5f; }, [](const F& f) { return Str(f.m_padding); }},
            {"connection point",
             [](F& f) { f.m_connectionPoint = Other(f.m_connectionPoint, kSubTopicsConnectionPointInside, kSubTopicsConnectionPointSpread); },
             [](const F& f) { return Str(f.m_connectionPoint); }},
            {"connection style",
             [](F& f) { f.m_connectionStyle = Other(f.m_connectionStyle, kSubTopicsConnectionStyleArc, kSubTopicsConnectionStyleCurve); },
             [](const F& f) { return Str(f.m_connectionStyle); }},
            {"growth", [](F& f) { f.m_combinedGrowth = f.m_combinedGrowth == 5 ? 3 : 5; }, [](const F& f) { return Str(f.m_combinedGrowth); }},
            {"parent distance", [](F& f) { f.m_parentDistance += 6.0f; }, [](const F& f) { return Str(f.m_parentDistance); }},
            {"sibling distance", [](F& f) { f.m_siblingDistance += 3.0f; }, [](const F& f) { return Str(f.m_siblingDistance); }},
            {"depth", [](F& f) { f.m_subTopicsDepth += 2; }, [](const F& f) { return Str(f.m_subTopicsDepth); }},
            {"fill colour",
             [](F& f) {
                 f.m_fillColor = CktFormatColor::FromColor(0xFF336699);
                 // Sets the transparency along with the colour, so the outcome does not depend on
                 // whatever transparency the command had read from the old fill.
                 f.m_fillTransparency = 0;
             },
             [](const F& f) { return Color(f.m_fillColor); }},
            // A fill of none stays none whatever its transparency: the row starts from a colour.
            {"fill transparency",
             [](F& f) {
                 if (!f.m_fillColor.IsExplicit())
                     f.m_fillColor = CktFormatColor::FromColor(0xFF336699);
                 // A value of 50 is stored as alpha 128 and reads back as 50, so rounding does not
                 // disturb the comparison.
                 f.m_fillTransparency = 50;
             },
             [](const F& f) { return Str(f.m_fillTransparency); }},
            {"line colour", [](F& f) { f.m_lineColor = CktFormatColor::FromColor(0xFF112233); }, [](const F& f) { return Color(f.m_lineColor); }},
            {"3-D look", [](F& f) { f.m_threeDLook = !f.m_threeDLook; }, [](const F& f) { return Str(f.m_threeDLook); }, true},
            {"organic lines", [](F& f) { f.m_organicLines = !f.m_organicLines; }, [](const F& f) { return Str(f.m_organicLines); }, true},
            {"main-topic line width", [](F& f) { f.m_mainTopicLineWidth += 1.0f; }, [](const F& f) { return Str(f.m_mainTopicLineWidth); }, true},
            {"minimum main-topics height", [](F& f) { f.m_minimumMainTopicsHeight += 5.0f; },
             [](const F& f) { return Str(f.m_minimumMainTopicsHeight); }, true},
        };
    }

    // Each field changed alone is written back, reads back from a new command and undoes to the
    // byte.
    void CheckEveryField(const std::function<std::unique_ptr<F>(bool central)>& make, bool styleMode)
    {
        for (const Field& field : Fields()) {
            if (field.styleOnly && !styleMode)
                continue;
            for (bool central : {false, true}) {
                // Equal flags are what lets a row through: central-only rows run with the central
                // topic, all others with the main topic.
                if (central != field.centralOnly)
                    continue;
                SCOPED_TRACE(std::string(field.name) + (styleMode ? " (style)" : " (selection)"));
                // Each round starts from a newly built command, so its fields show the document as
                // it is now and just one of them is changed.
                std::unique_ptr<F> command = make(central);
                const std::string before = field.read(*command);
                field.change(*command);
                // The expected text is taken from the changed command itself, so the table needs
                // no separate list of expected values.
                const std::string expected = field.read(*command);
                // Guards against a change that does nothing, with which the comparison below would
                // pass without proving anything. A failure here ends the whole run over the table,
                // not just this row.
                ASSERT_NE(before, expected);
                // Compares through another new command, so the value must have gone into the
                // document and come back out of it; the changed command would agree with itself in
                // any case.
                RunAndCheckUndo(command.get(), [&] { EXPECT_EQ(expected, field.read(*make(central))); });
            }
        }
    }
};

TEST_F(CktFormatTopicCommandTest, EveryFieldOfTheSelectionIsWrittenBack)
{
    // Ids are kept in place of pointers, and each command looks its topic up again, because
    // undoing and redoing between the rounds may replace the objects.
    const CktId centralId = m_central->GetObjectId();
    const CktId mainId = Add(m_central, u"Main")->GetObjectId();
    CheckEveryField(
        [&](bool central) {
            Select({FindTopic(central ? centralId : mainId)});
            auto command = std::make_unique<F>(m_document.get());
            // If the kind were wrong, the command would treat other fields as writable, so it is
            // checked along with every command that is built.
            EXPECT_EQ(central ? F::kObjectCentral : F::kObjectSubTopics, command->GetObjectKind());
            return command;
        },
        false);
}

TEST_F(CktFormatTopicCommandTest, EveryFieldOfAStyleDefaultIsWrittenBack)
{
    Add(m_central, u"Main");
    CheckEveryField(
        [&](bool central) {
            // The third argument picks the level: 0 gives the default of the root topic and 1 that
            // of its sub-topics, as the check below confirms. No selection is involved.
            auto command = std::make_unique<F>(m_document.get(), 1, central ? 0 : 1, true, false);
            EXPECT_EQ(central ? kStyleDefaultsRootTopic : kStyleDefaultsRootSubTopic, command->GetStyleDefaults());
            EXPECT_EQ(central ? F::kObjectCentral : F::kObjectSubTopics, command->GetObjectKind());
            return command;
        },
        true);
}

TEST_F(CktFormatTopicCommandTest, ObjectKindOfTheSelection)
{
    CktTopic* main = Add(m_central, u"Main");
    CktTopic* sub = Add(main, u"Sub");
    CktTopic* floating = m_central->AddFloatingTopic(nullptr);
    CktTopic* floatingSub = Add(floating, u"Floating sub");
    CktInsertRelationshipCommand insert(m_document.get(), main, sub);
    // The callout is created along with the relationship and fetched from the command after it has
    // run; before that there is none to fetch.
    insert.SetAddCallout(true);
    ASSERT_TRUE(Run(&insert));
    CktTopic* callout = insert.GetNewCalloutTopic();
    ASSERT_NE(nullptr, callout);
    struct Case {
        std::initializer_list<CktDataModelObject*> selection;
        int32_t kind;
    };
    // Central and main topics together are merely mixed, while callouts or free-floating topics do
    // not combine with sub-topics at all. A sub-topic of a free-floating topic counts as an
    // ordinary sub-topic: it goes with a main topic but not with its own parent.
    const Case cases[] = {
        {{}, F::kObjectNone},
        {{m_central}, F::kObjectCentral},
        {{main, sub}, F::kObjectSubTopics},
        {{m_central, main}, F::kObjectMixed},
        {{callout}, F::kObjectCallouts},
        {{callout, main}, F::kObjectIncompatible},
        {{floating}, F::kObjectFloating},
        {{floating, floatingSub}, F::kObjectIncompatible},
        {{floatingSub, main}, F::kObjectSubTopics},
    };
    // The kind alone, as validation reads it, with the growth the full reading gives. The
    // callout and the main topic grow otherwise than the others, so a mix shows whose it takes.
    CktSubTopicsCombinedGrowthCommand calloutGrowth(m_document.get(), callout);
    // Growth 7 for the callout and 3 for the main topic make it visible which topic the growth of
    // a mixed selection was read from.
    calloutGrowth.SetCombinedGrowth(7);
    ASSERT_TRUE(Run(&calloutGrowth));
    CktSubTopicsCombinedGrowthCommand mainGrowth(m_document.get(), main);
    mainGrowth.SetCombinedGrowth(3);
    ASSERT_TRUE(Run(&mainGrowth));
    int index = 0;
    for (const Case& c : cases) {
        Select(c.selection);
        const F full(m_document.get());
        EXPECT_EQ(c.kind, full.GetObjectKind()) << "case " << index;
        // Starts at a value that no topic here has, so a reading that forgets to set the growth is
        // noticed, also for the empty selection.
        uint32_t growth = 99;
        // The short reading must give the same kind and growth as a fully constructed command, or
        // validation would judge a selection differently from the command that is then run.
        EXPECT_EQ(c.kind, F::ReadSelectedKind(m_document.get(), &growth)) << "case " << index;
        EXPECT_EQ(full.m_combinedGrowth, growth) << "case " << index;
        ++index;
    }
    Select({callout});
    EXPECT_EQ(7u, F(m_document.get()).m_combinedGrowth);
    // A mix reads the sub-topic shape but writes none; an incompatible mix reads none.
    CktTopicShapeCommand own(m_document.get(), main);
    // Gives the main topic a shape of its own, so there is something that the mixed command could
    // wrongly overwrite with the 2 set below.
    own.SetSubTopicShape(4);
    ASSERT_TRUE(Run(&own));
    Select({m_central, main});
    F mixed(m_document.get());
    mixed.m_subTopicShape = 2;
    const std::string xml = Xml();
    Run(&mixed);
    EXPECT_EQ("", Difference(xml, Xml()));
    Select({callout, main});
    // An incompatible selection has no common shape to show, and -1 stands for that, although the
    // main topic in it has shape 4.
    EXPECT_EQ(-1, F(m_document.get()).m_subTopicShape);
}

TEST_F(CktFormatTopicCommandTest, TheDefaultShapeKeepsTheMarginsOfTheSelection)
{
    CktTopic* main = Add(m_central, u"Main");
    CktTopicShapeCommand own(m_document.get(), main);
    own.SetSubTopicShape(4);
    own.SetLeftMargin(9.0f);
    ASSERT_TRUE(Run(&own));
    Select({main});
    F command(m_document.get());
    ASSERT_EQ(4, command.m_subTopicShape);
    // Shape 0 asks for the default. The topic then drops its own shape, but the margin entered
    // with it is not applied either.
    command.m_subTopicShape = 0;
    command.m_margins[0] = 1.0f;
    RunAndCheckUndo(&command, [&] {
        CktTopicShapeCommand read(m_document.get(), main);
        EXPECT_TRUE(read.IsSubTopicShapeDefault());
        // The margin is still the 9.0 set at the start and not the 1.0 from the command.
        EXPECT_EQ(9.0f, read.GetLeftMargin());
    });
}

TEST_F(CktFormatTopicCommandTest, FillKindsOnTheSelection)
{
    CktTopic* main = Add(m_central, u"Main");
    const CktId id = main->GetObjectId();
    Select({main});
    // An opaque default of a known colour is needed, because the automatic cases below derive
    // their expected fill from it.
    CktColorStyleCommand opaque(m_document.get(), kStyleDefaultsRootSubTopic, 0);
    opaque.SetFillColor(0xFFEEDDCC);
    ASSERT_TRUE(Run(&opaque));
    const uint32_t defaultFill = CktColorCommand(m_document.get(), main).GetDefaultFillColor();
    ASSERT_EQ(0xFFEEDDCCu, defaultFill);
    struct Case {
        CktFormatColor fill;
        int32_t transparency;
        bool ownFill;
        // The fill expected on the topic, compared only where the topic is to have a fill of its
        // own.
        uint32_t stored;
    };
    // An automatic fill without transparency stays a default and stores nothing. With transparency
    // 50 it must become a fill of its own, made of alpha 128 and the default's colour: 0x80EEDDCC.
    // None is stored as 0. For the last case 25 leaves 191.25 of 255, which is stored as 192,
    // giving 0xC0102030.
    const Case cases[] = {
        {CktFormatColor::FromCode(1), 0, false, 0},
        {CktFormatColor::FromCode(1), 50, true, (128u << 24) | (defaultFill & 0xFFFFFF)},
        {CktFormatColor::FromCode(0), 0, true, 0},
        {CktFormatColor::FromColor(0xFF102030), 25, true, (192u << 24) | 0x102030},
    };
    for (const Case& c : cases) {
        // The topic is looked up by id again for each case, as an undo lies between them.
        Select({FindTopic(id)});
        F command(m_document.get());
        command.m_fillColor = c.fill;
        command.m_fillTransparency = c.transparency;
        const bool recorded = Run(&command);
        CktColorCommand read(m_document.get(), FindTopic(id));
        EXPECT_EQ(c.ownFill, !read.IsFillColorDefault()) << c.fill.GetKind() << " " << c.transparency;
        if (c.ownFill) {
            EXPECT_EQ(c.stored, read.GetFillColor()) << c.fill.GetKind() << " " << c.transparency;
        }
        // A run that changed nothing has recorded nothing. Undoing then would take back an earlier
        // step, such as the style default that the expected colours are built on.
        if (recorded)
            Undo();
    }
}

TEST_F(CktFormatTopicCommandTest, AVerticalGrowthCarriesTheShapeToTheOtherKinds)
{
    CktTopic* main = Add(m_central, u"Main");
    Add(main, u"Sub");
    Select({main});
    F command(m_document.get());
    // Growth 7 is a vertical one. Together with it, the sub-topic shape must also reach the
    // callout and free-floating shapes of the same topic, so neither of them reads as default
    // afterwards.
    command.m_combinedGrowth = 7;
    command.m_subTopicShape = 3;
    RunAndCheckUndo(&command, [&] {
        CktTopicShapeCommand read(m_document.get(), main);
        EXPECT_FALSE(read.IsCalloutShapeDefault());
        EXPECT_FALSE(read.IsFloatingTopicShapeDefault());
    });
}

// While a topic's text is edited inline, alignment and capitalisation go into the editor's text
// and reach the topic with the editor's commit.
TEST_F(CktFormatTopicCommandTest, WhileEditingInlineTheTextGoesToTheEditor)
{
    CktTopic* main = Add(m_central, u"Main");
    Select({main});
    // Taken before the editor starts, to show that a selected topic alone does not count as being
    // edited.
    EXPECT_FALSE(F(m_document.get()).IsInlineEditing());
    CktInlineEditor* editor = m_controller->GetInlineEditor();
    ASSERT_NE(nullptr, editor);
    editor->Begin(main, nullptr);
    // Built after the editor has begun, so that the command finds it and directs the text settings
    // there.
    F command(m_document.get());
    EXPECT_TRUE(command.IsInlineEditing());
    EXPECT_EQ(editor, command.GetInlineEditor());
    // Both values are chosen to differ from the present ones; otherwise the later checks would
    // pass even if nothing were written.
    const EktTextAlignment alignment = Other(command.m_textAlignment, kTextAlignmentRight, kTextAlignmentCenter);
    const EktTextCapitalization capitalization =
        Other(command.m_textCapitalization, kTextCapitalizationAllUpperCase, kTextCapitalizationSentenceStyle);
    command.m_textAlignment = alignment;
    command.m_textCapitalization = capitalization;
    // This picture of the document serves twice: running the command must not alter it, and
    // undoing the commit must lead back to it.
    const std::string before = Xml();
    EXPECT_FALSE(Run(&command)) << "the topic itself is not changed yet";
    EXPECT_EQ("", Difference(before, Xml()));
    // The values are already in the editor's own text property, while the topic still has the old
    // ones.
    EXPECT_EQ(alignment, editor->GetTextProperty()->m_textAlignment.Get());
    EXPECT_EQ(capitalization, editor->GetTextProperty()->m_textCapitalization.Get());

    // Stopping the editor commits its text, and the two settings reach the topic with it.
    editor->Stop();
    EXPECT_EQ(alignment, main->GetTextProperty()->m_textAlignment.Get());
    EXPECT_EQ(capitalization, main->GetTextProperty()->m_textCapitalization.Get());
    // A single undo takes back the whole commit, alignment and capitalisation together.
    Undo();
    EXPECT_EQ("", Difference(before, Xml()));
}

}  // namespace
}  // namespace ThoughtLoomTest
