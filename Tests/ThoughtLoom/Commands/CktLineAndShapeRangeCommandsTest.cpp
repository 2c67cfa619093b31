#include "CommandTestFixture.h"

#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktBoundaryShapeCommand.h"
#include "CktConnectionShapeCommand.h"
#include "CktDocument.h"
#include "CktLineDashStyleCommand.h"
#include "CktLineShapeCommand.h"
#include "CktLineStyleProperty.h"
#include "CktLineWidthCommand.h"
#include "CktMap.h"
#include "CktRelationship.h"
#include "CktTopic.h"

#include <gtest/gtest.h>

namespace ThoughtLoomTest {
namespace {

class CktLineAndShapeRangeCommandsTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        m_a = Add(m_central, u"A");
        m_b = Add(m_central, u"B");
        m_c = Add(m_central, u"C");
        for (CktTopic* to : {m_b, m_c, m_a})
            m_relationships.push_back(m_document->GetMap()->AddRelationship(to == m_a ? m_b : m_a, to, nullptr));
    }

    EktLineShape LineShape(CktRelationship* relationship)
    {
        return CktLineShapeCommand(m_document.get(), relationship).GetLineShape();
    }
    EktConnectionShape StartShape(CktRelationship* relationship)
    {
        return CktConnectionShapeCommand(m_document.get(), relationship).GetStartShape();
    }
    EktConnectionShape EndShape(CktRelationship* relationship)
    {
        return CktConnectionShapeCommand(m_document.get(), relationship).GetEndShape();
    }

    CktTopic* m_a = nullptr;
    CktTopic* m_b = nullptr;
    CktTopic* m_c = nullptr;
    std::vector<CktRelationship*> m_relationships;
};

TEST_F(CktLineAndShapeRangeCommandsTest, WithoutAValueTheRememberedValuesApply)
{
    {
        CktLineShapeCommand straight(m_document.get(), m_relationships[0]);
        straight.SetLineShape(kLineShapeStraight);
        ASSERT_TRUE(Run(&straight));
        CktLineShapeCommand angled(m_document.get(), m_relationships[1]);
        angled.SetLineShape(kLineShapeAngled);
        ASSERT_TRUE(Run(&angled));
    }
    Select({m_relationships[0], m_relationships[1]});
    CktLineShapeCommand lineShape(m_document.get());
    EXPECT_TRUE(lineShape.CanExecute());
    RunAndCheckUndo(&lineShape, [&] {
        EXPECT_EQ(kLineShapeBezier, LineShape(m_relationships[0]));
        EXPECT_EQ(kLineShapeBezier, LineShape(m_relationships[1]));
    });

    Select({m_relationships[2]});
    CktConnectionShapeCommand arrows(m_document.get());
    EXPECT_TRUE(arrows.CanExecute());
    RunAndCheckUndo(&arrows, [&] {
        EXPECT_EQ(kConnectionShapeArrow, StartShape(m_relationships[2]));
        EXPECT_EQ(kConnectionShapeArrow, EndShape(m_relationships[2]));
    });
}

TEST_F(CktLineAndShapeRangeCommandsTest, OneEndChangesAndTheOtherStays)
{
    const EktConnectionShape starts[] = {kConnectionShapeNoArrow, kConnectionShapeOvalArrow, kConnectionShapeDiamondArrow};
    for (size_t i = 0; i < 3; ++i) {
        CktConnectionShapeCommand start(m_document.get(), m_relationships[i]);
        start.SetStartShape(starts[i]);
        ASSERT_TRUE(Run(&start));
    }
    Select({m_relationships[0], m_relationships[1], m_relationships[2]});
    CktConnectionShapeCommand command(m_document.get());
    command.SetEndShape(kConnectionShapeStealthArrow);
    RunAndCheckUndo(&command, [&] {
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(starts[i], StartShape(m_relationships[i])) << i;
            EXPECT_EQ(kConnectionShapeStealthArrow, EndShape(m_relationships[i])) << i;
        }
    });
}

TEST_F(CktLineAndShapeRangeCommandsTest, ARangeWithoutThePropertyChangesNothing)
{
    Select({m_a, m_b});
    CktLineShapeCommand lineShape(m_document.get());
    CktConnectionShapeCommand arrows(m_document.get());
    CktBoundaryShapeCommand boundaryShape(m_document.get());
    const std::string before = Xml();
    for (CktCommand* command : std::initializer_list<CktCommand*>{&lineShape, &arrows, &boundaryShape}) {
        EXPECT_FALSE(command->CanExecute());
        EXPECT_FALSE(Run(command));
    }
    EXPECT_EQ("", Difference(before, Xml()));
}

TEST_F(CktLineAndShapeRangeCommandsTest, ResettingTheWidthFollowsTheStyleAgain)
{
    CktBoundary* boundary = m_b->GetBoundaryProperty()->AddBoundary(nullptr);
    const float styleWidth = CktLineWidthCommand(m_document.get(), boundary).GetLineWidth();
    for (CktDataModelObject* object : std::initializer_list<CktDataModelObject*>{boundary, m_relationships[0]}) {
        CktLineWidthCommand wide(m_document.get(), object);
        wide.SetLineWidth(6.0f);
        ASSERT_TRUE(Run(&wide));
    }
    EXPECT_EQ(6.0f, CktLineWidthCommand(m_document.get(), boundary).GetLineWidth());
    Select({boundary, m_relationships[0], m_relationships[1]});
    CktLineWidthCommand reset(m_document.get());
    reset.SetLineWidthDefault();
    RunAndCheckUndo(&reset, [&] {
        EXPECT_TRUE(CktLineWidthCommand(m_document.get(), boundary).IsLineWidthDefault());
        EXPECT_EQ(styleWidth, CktLineWidthCommand(m_document.get(), boundary).GetLineWidth());
        EXPECT_TRUE(CktLineWidthCommand(m_document.get(), m_relationships[0]).IsLineWidthDefault());
    });

    // Without a value: the remembered width, dash style and boundary shape.
    Select({boundary});
    CktBoundaryShapeCommand waves(m_document.get());
    waves.SetBoundaryShape(kBoundaryShapeWaves);
    ASSERT_TRUE(Run(&waves));
    CktLineWidthCommand width(m_document.get());
    CktLineDashStyleCommand dash(m_document.get());
    CktBoundaryShapeCommand shape(m_document.get());
    for (CktCommand* command : std::initializer_list<CktCommand*>{&width, &dash, &shape})
        Run(command);
    EXPECT_EQ(1.0f, CktLineWidthCommand(m_document.get(), boundary).GetLineWidth());
    EXPECT_EQ(kLineDashStyleSolid, CktLineDashStyleCommand(m_document.get(), boundary).GetLineDashStyle());
    EXPECT_EQ(kBoundaryShapeLines, CktBoundaryShapeCommand(m_document.get(), boundary).GetBoundaryShape());
    EXPECT_FALSE(CktBoundaryShapeCommand(m_document.get(), boundary).IsBoundaryShapeDefault());
}

}  // namespace
}  // namespace ThoughtLoomTest
