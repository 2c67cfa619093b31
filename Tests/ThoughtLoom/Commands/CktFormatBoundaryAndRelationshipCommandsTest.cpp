/*
 * Checks how the boundary and relationship format commands read a selection or the style defaults
 * into fields and write changed fields back. A test builds objects under the central topic,
 * selects them, constructs a command, changes a few fields, runs it and reads the result through
 * the narrower width, colour and shape commands. Selecting has to come before constructing,
 * because the command takes its starting values from the selection. The second constructor
 * argument is false for the selection and true for the style defaults. The first test pins down
 * the index and colour arithmetic that the later ones rely on.
 */
#include "CommandTestFixture.h"

#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktBoundaryShapeCommand.h"
#include "CktBoundaryShapeStyleCommand.h"
#include "CktColorCommand.h"
#include "CktDataModelRange.h"
#include "CktDocument.h"
#include "CktFormatBoundaryCommand.h"
#include "CktFormatColor.h"
#include "CktFormatRelationshipCommand.h"
#include "CktLineWidthCommand.h"
#include "CktLineWidthIndex.h"
#include "CktMap.h"
#include "CktRelationship.h"
#include "CktTopic.h"

#include <gtest/gtest.h>

namespace ThoughtLoomTest {
namespace {

class CktFormatBoundaryAndRelationshipCommandsTest : public CommandTestFixture {};

TEST_F(CktFormatBoundaryAndRelationshipCommandsTest, WidthIndexAndColourArithmetic)
{
    struct Case {
        float width;
        int32_t index;
    };
    // A width between two table entries takes the larger one: 2.0 gives index 3, which stands for
    // 2.25. Past the last entry of 12.0 there is no index, so 12.5 gives -1.
    const Case cases[] = {{0.5f, 0}, {0.1f, 0}, {1.0f, 1}, {2.0f, 3}, {2.25f, 3}, {7.0f, 7}, {12.0f, 8}, {12.5f, -1}, {40.0f, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.index, CktLineWidthIndex::FromWidth(c.width)) << c.width;
    EXPECT_EQ(2.25f, CktLineWidthIndex::ToWidth(3));

    EXPECT_EQ(100, CktFormatColor::TransparencyFromAlpha(0));
    EXPECT_EQ(0, CktFormatColor::TransparencyFromAlpha(255));
    // Alpha 128 is 49.8 per cent transparent and reads as 50; 50 per cent of 255 is 127.5 and is
    // stored as 128, so the pair survives a round trip.
    EXPECT_EQ(50, CktFormatColor::TransparencyFromAlpha(128));
    EXPECT_EQ(128u, CktFormatColor::AlphaFromTransparency(50));
    EXPECT_EQ(0x80123456u, CktFormatColor::WithTransparency(0xFF123456, 50));
    EXPECT_TRUE(CktFormatColor::FromCode(0).IsNone());
    EXPECT_TRUE(CktFormatColor::FromCode(1).IsAutomatic());
    // A code other than 0 (none) or 1 (automatic), here 7, yields an unset colour and not an
    // explicit one.
    EXPECT_EQ(CktFormatColor::kUnset, CktFormatColor::FromCode(7).GetKind());
    EXPECT_TRUE(CktFormatColor::FromColor(1) != CktFormatColor::FromColor(2));
}

TEST_F(CktFormatBoundaryAndRelationshipCommandsTest, AnUnchangedBoundaryKeepsItsWidth)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    CktBoundary* thin = a->GetBoundaryProperty()->AddBoundary(nullptr);
    CktBoundary* thick = b->GetBoundaryProperty()->AddBoundary(nullptr);
    // Neither width survives a trip through the index: 2.0 would come back as 2.25, and 15.0 has
    // no index. They show whether the command rewrites a width that nobody changed.
    for (auto [boundary, width] : {std::pair{thin, 2.0f}, std::pair{thick, 15.0f}}) {
        CktLineWidthCommand set(m_document.get(), boundary);
        set.SetLineWidth(width);
        Run(&set);
    }
    for (auto [boundary, width] : {std::pair{thin, 2.0f}, std::pair{thick, 15.0f}}) {
        Select({boundary});
        const std::string before = Xml();
        CktFormatBoundaryCommand unchanged(m_document.get(), false);
        EXPECT_FALSE(Run(&unchanged)) << width;
        EXPECT_EQ("", Difference(before, Xml())) << width;
        EXPECT_EQ(width, CktLineWidthCommand(m_document.get(), boundary).GetLineWidth());
    }
    // A chosen index writes its table width.
    Select({thick});
    CktFormatBoundaryCommand wider(m_document.get(), false);
    // The boundary is 15.0 wide, past the table, so the command starts without an index. Setting
    // one is what marks the width as changed.
    EXPECT_EQ(CktLineWidthIndex::kNoIndex, wider.m_lineWidthIndex);
    wider.m_lineWidthIndex = 6;
    RunAndCheckUndo(&wider, [&] { EXPECT_EQ(6.0f, CktLineWidthCommand(m_document.get(), thick).GetLineWidth()); });
}

TEST_F(CktFormatBoundaryAndRelationshipCommandsTest, BoundaryFillsAndStyleMode)
{
    CktTopic* a = Add(m_central, u"A");
    CktBoundary* boundary = a->GetBoundaryProperty()->AddBoundary(nullptr);
    Select({boundary});
    CktFormatBoundaryCommand none(m_document.get(), false);
    none.m_fillColor = CktFormatColor::FromCode(0);
    none.m_boundaryShape = kBoundaryShapeSummaryArc;
    RunAndCheckUndo(&none, [&] {
        // No fill is stored as white with zero alpha, so the comparison is with 0x00FFFFFF and not
        // with 0.
        EXPECT_EQ(0x00FFFFFFu, CktColorCommand(m_document.get(), boundary).GetFillColor());
        EXPECT_EQ(kBoundaryShapeSummaryArc, CktBoundaryShapeCommand(m_document.get(), boundary).GetBoundaryShape());
    });

    CktFormatBoundaryCommand explicitFill(m_document.get(), false);
    explicitFill.m_fillColor = CktFormatColor::FromColor(0xFF204060);
    // The transparency replaces the alpha of the chosen colour: 50 turns 0xFF204060 into
    // 0x80204060.
    explicitFill.m_fillTransparency = 50;
    RunAndCheckUndo(&explicitFill, [&] { EXPECT_EQ(0x80204060u, CktColorCommand(m_document.get(), boundary).GetFillColor()); });

    // Style mode writes the shape, never colours.
    CktFormatBoundaryCommand style(m_document.get(), true);
    style.m_boundaryShape = kBoundaryShapeWaves;
    style.m_fillColor = CktFormatColor::FromColor(0xFF00FF00);
    style.m_lineColor = CktFormatColor::FromColor(0xFFFF0000);
    RunAndCheckUndo(&style, [&] {
        // Reads the shape from the boundary style defaults, since in style mode the selected
        // boundary is not what the command writes to.
        EXPECT_EQ(kBoundaryShapeWaves, CktBoundaryShapeStyleCommand(m_document.get(), kStyleDefaultsBoundary, 0xFFFFFFFF).GetBoundaryShape());
        EXPECT_EQ(std::string::npos, Xml().find("ff00ff00"));
    });
}

TEST_F(CktFormatBoundaryAndRelationshipCommandsTest, RelationshipsOfAMixedSelection)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* b = Add(m_central, u"B");
    CktRelationship* first = m_document->GetMap()->AddRelationship(a, b, nullptr);
    CktRelationship* second = m_document->GetMap()->AddRelationship(b, a, nullptr);
    second->SetAutoRoute(false);
    Select({a, first, second});
    CktFormatRelationshipCommand command(m_document.get(), false);
    auto* primary = static_cast<CktRelationship*>(command.GetRange()->GetPrimaryDataModelObject());
    // Either relationship may be the primary one, so the test takes its expected flag from
    // whichever the range reports and does not depend on selection order.
    ASSERT_TRUE(primary == first || primary == second);
    const bool flag = primary->GetAutoRoute();
    EXPECT_EQ(flag, command.m_autoRoute) << "the primary relationship's flag";
    EXPECT_TRUE(command.m_lineColor.IsAutomatic());
    command.m_endArrowhead = kConnectionShapeOvalArrow;
    // Index 4 stands for a width of 3.0, which both relationships must have afterwards.
    command.m_lineWidthIndex = 4;
    RunAndCheckUndo(&command, [&] {
        // The auto-route field is left as it was read, yet both relationships end up with the
        // primary one's flag: running the command evens out a mixed selection.
        EXPECT_EQ(flag, first->GetAutoRoute());
        EXPECT_EQ(flag, second->GetAutoRoute());
        EXPECT_EQ(3.0f, CktLineWidthCommand(m_document.get(), first).GetLineWidth());
        EXPECT_EQ(3.0f, CktLineWidthCommand(m_document.get(), second).GetLineWidth());
        // The topic is part of the selection but not a relationship, so the command has to pass it
        // over and leave its line width at the default.
        EXPECT_TRUE(CktLineWidthCommand(m_document.get(), a).IsLineWidthDefault());
    });

    CktFormatRelationshipCommand style(m_document.get(), true);
    style.m_lineShape = kLineShapeAngled;
    style.m_startArrowhead = kConnectionShapeDiamondArrow;
    RunAndCheckUndo(&style, [&] {
        // A new command reads the style defaults again, so the values come from the document and
        // not from the fields set above.
        CktFormatRelationshipCommand reread(m_document.get(), true);
        EXPECT_EQ(kLineShapeAngled, reread.m_lineShape);
        EXPECT_EQ(kConnectionShapeDiamondArrow, reread.m_startArrowhead);
    });
}

}  // namespace
}  // namespace ThoughtLoomTest
