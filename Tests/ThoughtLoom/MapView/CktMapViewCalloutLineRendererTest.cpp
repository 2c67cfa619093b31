// The controller's callout-line renderer: made once on first request, it draws a hairline from
// a callout's tip to its base.
#include "MapViewTestFixture.h"

#include "CktGraphicsContext.h"
#include "CktMapViewCalloutLineRenderer.h"
#include "CktMapViewController.h"
#include "CktQuartzBitmapCanvas.h"

#include <gtest/gtest.h>

#include <memory>

namespace ThoughtLoomTest {
namespace CalloutLineRendererTests {

using CktMapViewCalloutLineRendererTest = MapViewTestFixture;

TEST_F(CktMapViewCalloutLineRendererTest, DrawsAHairlineFromTheTipToTheBase)
{
    CktMapViewCalloutLineRenderer* renderer = m_controller->GetCalloutLineRenderer();
    ASSERT_NE(nullptr, renderer);
    EXPECT_EQ(renderer, m_controller->GetCalloutLineRenderer());
    EXPECT_EQ(m_controller.get(), renderer->GetController());

    // 20 x 10 map units at 8 pixels a unit; the line runs across the middle.
    const CktFloatRect area(0, 0, 20, 10);
    std::unique_ptr<CktQuartzBitmapCanvas> canvas(static_cast<CktQuartzBitmapCanvas*>(
        CktOffscreenBitmapCanvas::Create(160, 80, 0, 0, 160, 80, area, CktGraphicsContext::kDisplay)));
    ASSERT_NE(nullptr, canvas);
    canvas->BeginDrawing();
    renderer->DrawCalloutLine(canvas->GetGraphicsContext(), CktFloatPoint{2, 5}, CktFloatPoint{18, 5});
    canvas->EndDrawing();
    const auto alpha = [&](int x, int y) { return canvas->GetPixels()[static_cast<size_t>(y) * canvas->GetBytesPerRow() + x * 4 + 3]; };
    int onLine = 0;
    for (int y = 38; y <= 41; ++y)
        onLine += alpha(80, y) != 0 ? 1 : 0;
    EXPECT_GT(onLine, 0) << "the line's middle";
    EXPECT_EQ(0, alpha(80, 20)) << "away from the line";
    EXPECT_EQ(0, alpha(5, 40)) << "before the tip";
}

}  // namespace CalloutLineRendererTests
}  // namespace ThoughtLoomTest
