/*
 * Checks that formatting moves correctly from one object to others, by painting directly, by
 * painting the layout, and by copy and paste. The mover reads a source into a block of shapes, one
 * slot per topic kind, so that a target of another kind can take the matching shape. The painter
 * commands are given source and targets explicitly and also update the selection, while copy and
 * paste work on the active view's selection. The copied format is static state shared by all
 * documents, which is why the fixture clears it after each test.
 */
#include "CommandTestFixture.h"

#include "CktColorCommand.h"
#include "CktCopyFormatCommand.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktFormatPainterCommand.h"
#include "CktGraphicsImage.h"
#include "CktLabelFloatingTopicShapeProperty.h"
#include "CktMacMapViewController.h"
#include "CktMap.h"
#include "CktObjectFormatMover.h"
#include "CktPaintLayoutCommand.h"
#include "CktPainterCommand.h"
#include "CktPasteFormatCommand.h"
#include "CktRelationship.h"
#include "CktSelectionProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktSubTopicShapeProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktCalloutFloatingTopicShapeProperty.h"
#include "CktTopic.h"
#include "CktTopicLayoutProperty.h"
#include "CktTopicShapeCommand.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <memory>

namespace ThoughtLoomTest {
namespace {

class CktFormatPainterTest : public CommandTestFixture {
protected:
    void TearDown() override
    {
        // The copied format is static and would otherwise carry over into the next test, so it
        // goes before the fixture takes the document down.
        CktCopyFormatCommand::ClearCopiedFormat();
        CommandTestFixture::TearDown();
    }
    bool IsSelected(CktDataModelObject* object) { return m_document->GetActiveViewSelectionProperty()->HasDataModelObject(object); }
    uint32_t Fill(CktDataModelObject* object) { return CktColorCommand(m_document.get(), object).GetFillColor(); }
    uint32_t Line(CktDataModelObject* object) { return CktColorCommand(m_document.get(), object).GetLineColor(); }
    void SetColors(CktDataModelObject* object, uint32_t line, uint32_t fill)
    {
        CktColorCommand colors(m_document.get(), object);
        colors.SetLineColor(line);
        // A fill of 0 means that the fill is left alone. Relationships are coloured this way, as
        // they have no fill.
        if (fill != 0)
            colors.SetFillColor(fill);
        Run(&colors);
    }
};

TEST_F(CktFormatPainterTest, ShapesAreCarriedAcrossKinds)
{
    struct Case {
        bool label;  // the source is a free-floating topic, else a sub-topic
        int32_t shape;
        int32_t subTopic;
        // A value of -1 skips the check of this slot.
        int32_t labelShape;
        int32_t callout;
    };
    // Shapes are translated per target kind. An oval stays an oval and becomes an oval balloon on
    // a callout, a highlight falls back to a rectangle and a rectangle balloon, and a line leaves
    // a callout with no shape.
    const Case cases[] = {
        {true, kLabelFloatingTopicShapeOval, kSubTopicShapeOval, kLabelFloatingTopicShapeOval, kCalloutFloatingTopicShapeOvalBalloon},
        {true, kLabelFloatingTopicShapeHighlight, kSubTopicShapeRectangle, kLabelFloatingTopicShapeHighlight,
         kCalloutFloatingTopicShapeRectangleBalloon},
        {false, kSubTopicShapeLine, kSubTopicShapeLine, -1, kCalloutFloatingTopicShapeNone},
    };
    for (const Case& c : cases) {
        CktTopic* source = c.label ? m_central->AddFloatingTopic(nullptr) : Add(m_central, u"S");
        CktTopicShapeCommand shape(m_document.get(), source);
        // The kind tells the command which shape property the number belongs to; the same number
        // can mean another shape for another kind.
        shape.SetShape(c.label ? CktTopicShapeCommand::kFloatingTopic : CktTopicShapeCommand::kSubTopic, c.shape);
        Run(&shape);
        CktObjectFormatMover format(source);
        const CktObjectFormatMover::CktShapeBlock& own = format.m_blocks[CktObjectFormatMover::kOwnBlock];
        EXPECT_TRUE(own.m_present);
        // Slot 0 holds the shape for sub-topics, slot 2 the one for free-floating topics and slot
        // 4 the one for callouts.
        EXPECT_EQ(c.subTopic, own.m_shapes[0]) << c.shape;
        if (c.labelShape != -1) {
            EXPECT_EQ(c.labelShape, own.m_shapes[2]) << c.shape;
        }
        EXPECT_EQ(c.callout, own.m_shapes[4]) << c.shape;
    }
    // Painted onto a sub-topic, the free-floating topic's Oval becomes its sub-topic shape.
    CktTopic* oval = m_central->AddFloatingTopic(nullptr);
    CktTopicShapeCommand shape(m_document.get(), oval);
    shape.SetFloatingTopicShape(kLabelFloatingTopicShapeOval);
    Run(&shape);
    CktTopic* target = Add(m_central, u"T");
    CktPainterCommand painter(m_document.get(), oval, target);
    RunAndCheckUndo(&painter, [&] { EXPECT_EQ(kSubTopicShapeOval, target->GetSubTopicShapeProperty()->m_subTopicShape.Get()); });
}

TEST_F(CktFormatPainterTest, ARelationshipPaintsItsLineOntoATopic)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    CktRelationship* relationship = m_document->GetMap()->AddRelationship(a, b, nullptr);
    SetColors(relationship, 0xFF00AA00, 0);
    // The target gets its own line and fill first, so the test can tell a line that was painted
    // over from a fill that was kept.
    SetColors(b, 0xFF000011, 0xFF112233);
    // Selects a topic that takes no part in the painting, to see whether the old selection is
    // dropped.
    Select({a});
    CktPainterCommand painter(m_document.get(), relationship, b);
    RunAndCheckUndo(&painter, [&] {
        EXPECT_EQ(0xFF00AA00u, Line(b));
        EXPECT_EQ(0xFF112233u, Fill(b)) << "a relationship has no fill to give";
        EXPECT_TRUE(IsSelected(b));
        EXPECT_FALSE(IsSelected(a)) << "select-painted leaves only the painted objects";
    });
}

TEST_F(CktFormatPainterTest, PaintingSelectsAndLeavesTheSourceAlone)
{
    CktTopic* source = Add(m_central, u"S");
    CktTopic* other = Add(m_central, u"O");
    CktTopic* target = Add(m_central, u"T");
    SetColors(source, 0xFF123456, 0xFF654321);
    Select({other});
    CktDataModelObjectCollection targets;
    // The source is put among its own targets on purpose: the command has to skip it, both when
    // painting and when selecting.
    targets.AddTail(source);
    targets.AddTail(target);
    CktPainterCommand painter(m_document.get(), source, &targets);
    // Select-painted is on by default, as the test above shows; turned off, the painted objects
    // join the present selection and do not replace it.
    painter.SetSelectPainted(false);
    RunAndCheckUndo(&painter, [&] {
        EXPECT_EQ(0xFF654321u, Fill(target));
        EXPECT_TRUE(IsSelected(target));
        EXPECT_TRUE(IsSelected(other)) << "without select-painted the selection grows";
        EXPECT_FALSE(IsSelected(source)) << "the source is not painted";
    });
}

TEST_F(CktFormatPainterTest, TheLayoutOfASubTopicTargetGrowsAutomatically)
{
    CktTopic* floating = m_central->AddFloatingTopic(nullptr);
    // Left is a direction a free-floating topic can keep. A sub-topic gets the automatic
    // horizontal direction instead, so the two targets must end up different from the same source.
    floating->GetSubTopicsShapeProperty()->m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionLeft);
    floating->GetTopicLayoutProperty()->m_padding.SetValue(7.0f);
    CktTopic* sub = Add(m_central, u"S");
    CktTopic* other = m_central->AddFloatingTopic(nullptr);
    CktDataModelObjectCollection targets;
    targets.AddTail(sub);
    targets.AddTail(other);
    CktPaintLayoutCommand layout(m_document.get(), floating, &targets);
    RunAndCheckUndo(&layout, [&] {
        EXPECT_EQ(kSubTopicsGrowthDirectionAutomaticHorizontal, sub->GetSubTopicsShapeProperty()->m_subTopicsGrowthDirection.Get());
        EXPECT_EQ(kSubTopicsGrowthDirectionLeft, other->GetSubTopicsShapeProperty()->m_subTopicsGrowthDirection.Get());
        // Only the direction is adapted to the kind of target; other layout values such as the
        // padding of 7.0 arrive unchanged.
        EXPECT_EQ(7.0f, sub->GetTopicLayoutProperty()->m_padding.Get());
    });
}

TEST_F(CktFormatPainterTest, CopyFormatNeedsOneObjectWithContent)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    // Copying needs a single source, so two selected topics are refused even though each would do
    // alone.
    Select({a, b});
    EXPECT_FALSE(CktCopyFormatCommand(m_document.get()).CanExecute());
    // A single object is not enough either: a new free-floating topic that has been given nothing
    // is refused.
    Select({m_central->AddFloatingTopic(nullptr)});
    EXPECT_FALSE(CktCopyFormatCommand(m_document.get()).CanExecute());
    Select({a});
    EXPECT_TRUE(CktCopyFormatCommand(m_document.get()).CanExecute());
    CktCopyFormatCommand::ClearCopiedFormat();
    // With the static format cleared there is nothing to paste, whatever is selected.
    EXPECT_FALSE(CktPasteFormatCommand(m_document.get()).CanExecute());
}

TEST_F(CktFormatPainterTest, ThePastedFormatOutlivesTheDocumentItCameFrom)
{
    {
        // The source document decodes its pictures itself.
        std::unique_ptr<CktDocument> source(MakeMapDocument(nullptr));
        // The source gets its own copy of the default style group, so the default object itself is
        // not shared with it.
        source->SetStyleGroupProperty(static_cast<CktStyleGroupProperty*>(source->GetDefaultStyleGroupProperty()->Clone()));
        auto view = std::make_unique<CktMacMapViewController>(source.get(), nullptr, 0, false);
        source->AddView(view.get());
        // The copy command is given just the document and finds its topic through the active
        // view's selection, so a view must be registered and active before the topic is selected.
        source->SetActiveView(view.get());
        view->Initialize();
        CktTopic* topic = source->GetCentralTopic()->AddSubTopic(nullptr);
        CktSubTopicShapeProperty* shape = topic->GetSubTopicShapeProperty();
        const std::vector<uint8_t> png = TestSupport::MakePng(4, 4, std::vector<uint32_t>(16, 0x00FF00FF), 72.0);
        std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromBytes(png.data(), png.size()));
        shape->SetImageObject(kImageTypePngImage, picture.get(), CString());
        // Setting the picture does not choose the shape; the topic needs the image shape as well,
        // and the paste has to bring over both.
        shape->m_subTopicShape.SetValue(kSubTopicShapeImage);
        topic->GetColorProperty()->m_fillColor.SetValue(0xFF0A0B0C);
        source->GetActiveViewSelectionProperty()->AddDataModelObject(topic);
        CktCopyFormatCommand copy(source.get());
        ASSERT_TRUE(copy.CanExecute());
        // The command belongs to the source document and not to the fixture's, so it is processed
        // directly here.
        CktCommand::ProcessInDocument(&copy);
        ASSERT_NE(nullptr, CktCopyFormatCommand::GetCopiedFormat());
        EXPECT_NE(nullptr, CktCopyFormatCommand::GetCopiedFormat()->m_pImage);
        // The view is taken out of the document before it is freed, so the document never holds a
        // pointer to a dead view. The document itself ends with this block, and the paste below
        // has just the static copy to work from.
        source->RemoveView(view.get());
        view.reset();
    }
    CktTopic* target = Add(m_central, u"T");
    Select({target});
    CktPasteFormatCommand paste(m_document.get());
    ASSERT_TRUE(paste.CanExecute());
    RunAndCheckUndo(&paste, [&] {
        EXPECT_EQ(0xFF0A0B0Cu, Fill(target));
        EXPECT_EQ(kSubTopicShapeImage, target->GetSubTopicShapeProperty()->m_subTopicShape.Get());
        // The source document and the original picture are gone by now, so the format must have
        // kept picture data of its own.
        EXPECT_FALSE(target->GetSubTopicShapeProperty()->IsDataNull()) << "the picture came along";
    });
}

}  // namespace
}  // namespace ThoughtLoomTest
