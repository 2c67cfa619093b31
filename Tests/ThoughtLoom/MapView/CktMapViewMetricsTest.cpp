/*
 * Checks the map view's size metrics against fixed numbers under the four combinations of large
 * icons and pen mode, then checks the unit conversion constants. The metrics take no arguments and
 * read shared application options, so each case first changes those options and then queries the
 * metrics. Both switches are turned off again at the end, because the options object outlives the
 * test.
 */
#include "ApplicationTestSupport.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktMapViewMetrics.h"
#include "CktViewConstants.h"

#include <gtest/gtest.h>

namespace ThoughtLoomTest {
namespace MapViewMetricsTests {

// Pen mode is taken from its option when the options are loaded.
void LoadPenMode(bool pen)
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    options->SetFlag(kOptionFlagShowPenViewOnStartup, pen);
    // Save must come before Load, so that the reload reads back the flag just set.
    options->Save();
    options->Load();
}

TEST(CktMapViewMetricsTest, SizesFollowLargeIconsAndPenMode)
{
    // Large icons change only the icon column, 5.233 to 6.291, while pen mode doubles only the hit
    // columns, for example 2.25 to 4.5.
    struct Case {
        bool largeIcons;
        bool pen;
        float icon;            // icon, indicator and business-data indicator sizes
        float connectionHit;   // connection-point hit size
        float collapseHit;     // collapse-sign hit size
        float relationshipHit; // relationship hit tolerance
        float imageHandleHit;
    } cases[] = {
        {false, false, 5.233f, 2.25f, 3.0f, 2.5f, 2.4f},
        {true, false, 6.291f, 2.25f, 3.0f, 2.5f, 2.4f},
        {false, true, 5.233f, 4.5f, 6.0f, 5.0f, 4.8f},
        {true, true, 6.291f, 4.5f, 6.0f, 5.0f, 4.8f},
    };
    CktApplicationOptions* options = CktApplication::GetOptions();
    // Stops the test here on null, since the loop dereferences the pointer.
    ASSERT_NE(nullptr, options);
    for (const Case& c : cases) {
        LoadPenMode(c.pen);
        // Set after the reload and not loaded again, so the icon sizes have to follow this flag as
        // soon as it changes.
        options->SetFlag(kOptionFlagShowLargeIcons, c.largeIcons);
        const std::string label = std::string(c.largeIcons ? "large" : "normal") + (c.pen ? " pen" : "");
        for (CktFloatSize size : {CktMapViewMetrics::GetIconSize(), CktMapViewMetrics::GetIndicatorIconSize(),
                                  CktMapViewMetrics::GetBusinessDataIndicatorSize()}) {
            EXPECT_FLOAT_EQ(c.icon, size.width) << label;
            EXPECT_FLOAT_EQ(c.icon, size.height) << label;
        }
        EXPECT_FLOAT_EQ(c.connectionHit, CktMapViewMetrics::GetConnectionPointHitSize().width) << label;
        EXPECT_FLOAT_EQ(c.collapseHit, CktMapViewMetrics::GetCollapseSignHitSize().height) << label;
        EXPECT_FLOAT_EQ(c.relationshipHit, CktMapViewMetrics::GetRelationshipHitTolerance()) << label;
        EXPECT_FLOAT_EQ(c.imageHandleHit, CktMapViewMetrics::GetImageHandleHitSize().width) << label;
        // The same whatever the switches say.
        EXPECT_FLOAT_EQ(4.44f, CktMapViewMetrics::GetBusinessDataContainerIconSize().width) << label;
        // The handle's own size stays 2.4 in pen mode, although its hit size grows to 4.8.
        EXPECT_FLOAT_EQ(2.4f, CktMapViewMetrics::GetImageHandleSize().height) << label;
        EXPECT_FLOAT_EQ(3.0f, CktMapViewMetrics::GetCollapseSignSize().width) << label;
        EXPECT_FLOAT_EQ(1.5f, CktMapViewMetrics::GetConnectionPointSize().width) << label;
        EXPECT_FLOAT_EQ(4.25f, CktMapViewMetrics::GetCollapseSignDistance()) << label;
        EXPECT_FLOAT_EQ(2.5f, CktMapViewMetrics::GetRelationshipHandleLength()) << label;
    }
    // Cleared before LoadPenMode so that its Save covers both switches. The EXPECT checks above do
    // not end the test on failure, so this still runs.
    options->SetFlag(kOptionFlagShowLargeIcons, false);
    LoadPenMode(false);
}

TEST(CktViewConstantsTest, MillimetresAndPointsConvertBothWays)
{
    EXPECT_NEAR(28.346457f, 10.0f * CktViewConstants::MillimetersToPoints, 1e-5f);
    EXPECT_FLOAT_EQ(10.0f, 10.0f * CktViewConstants::MillimetersToPoints * CktViewConstants::PointsToMillimeters);
    // One inch is 25.4 mm or 72 points, so 10 mm gives 720 / 25.4, about 28.346.
    EXPECT_FLOAT_EQ(72.0f, 25.4f * CktViewConstants::MillimetersToPoints);
    // Only the sum of the two margins is pinned, not how it is split.
    EXPECT_FLOAT_EQ(2.5f, CktViewConstants::BusinessDataContainerMargins.top + CktViewConstants::BusinessDataContainerMargins.bottom);
}

}  // namespace MapViewMetricsTests
}  // namespace ThoughtLoomTest
