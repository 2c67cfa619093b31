// The platform's map-view controller: what the core's factory makes, and the renderers it makes
// on first use, keeps and lets follow the document only while it is initialised.
#include "MapViewTestFixture.h"

#include "CktMacMapViewController.h"
#include "CktMapViewRenderer.h"
#include "CktQuartzBoundaryRenderer.h"
#include "CktQuartzMapViewRenderer.h"
#include "CktQuartzRelationshipRenderer.h"
#include "CktQuartzShapeRenderer.h"
#include "CktQuartzStructureRenderer.h"
#include "CktQuartzTopicRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace CktMacMapViewControllerTests {

using ThoughtLoomTest::MapViewTestFixture;

class CktMacMapViewControllerTest : public MapViewTestFixture {};

// Builds a controller through the static Create rather than a constructor, so the concrete class
// is the factory's choice; the test then reads it back through the class's run-time type record.
TEST_F(CktMacMapViewControllerTest, TheCoreFactoryMakesTheMacController)
{
    std::unique_ptr<CktMapViewController> view(CktMapViewController::Create(m_document.get(), nullptr, 1, true));
    // An assertion that ends the test here, since the checks below dereference the pointer.
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsKindOf(&CktMacMapViewController::classCktMacMapViewController));
    // The last argument to Create was true; the controllers constructed directly in the test
    // further down pass false there.
    EXPECT_TRUE(view->IsPreviewView());
}

TEST_F(CktMacMapViewControllerTest, RenderersAreQuartzOnesMadeOnceAndKept)
{
    CktMapViewController* view = m_controller.get();
    // dynamic_cast yields null both for a missing renderer and for one of another class, so each
    // of these checks covers both cases.
    EXPECT_NE(dynamic_cast<CktQuartzMapViewRenderer*>(view->GetMapViewRenderer()), nullptr);
    EXPECT_NE(dynamic_cast<CktQuartzStructureRenderer*>(view->GetStructureRenderer()), nullptr);
    EXPECT_NE(dynamic_cast<CktQuartzShapeRenderer*>(view->GetShapeRenderer()), nullptr);
    EXPECT_NE(dynamic_cast<CktQuartzTopicRenderer*>(view->GetTopicRenderer()), nullptr);
    EXPECT_NE(dynamic_cast<CktQuartzBoundaryRenderer*>(view->GetBoundaryRenderer()), nullptr);
    EXPECT_NE(dynamic_cast<CktQuartzRelationshipRenderer*>(view->GetRelationshipRenderer()), nullptr);
    // Compares the pointers of two calls: a getter that built a new renderer each time would fail
    // here.
    EXPECT_EQ(view->GetMapViewRenderer(), view->GetMapViewRenderer());
    EXPECT_EQ(view->GetTopicRenderer(), view->GetTopicRenderer());
    EXPECT_EQ(view->GetRelationshipRenderer(), view->GetRelationshipRenderer());
}

TEST_F(CktMacMapViewControllerTest, TheMapRendererFollowsTheDocumentWhileInitialised)
{
    CktMacMapViewController before(m_document.get(), nullptr, 1, false);
    // Asking for the renderer here makes it exist before Initialize, so the next step has to
    // attach a renderer that was already made, not just one created later.
    EXPECT_FALSE(before.GetMapViewRenderer()->IsAttached());
    before.Initialize();
    EXPECT_TRUE(before.GetMapViewRenderer()->IsAttached());
    before.Detach();
    // The getter still has to return a renderer after Detach, because the result is dereferenced
    // without a null check.
    EXPECT_FALSE(before.GetMapViewRenderer()->IsAttached());

    // Initialised again after detaching: it follows again.
    before.Initialize();
    EXPECT_TRUE(before.GetMapViewRenderer()->IsAttached());
}

}  // namespace CktMacMapViewControllerTests
