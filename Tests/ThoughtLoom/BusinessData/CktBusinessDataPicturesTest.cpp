/*
 * Draws business data containers, indicators and buttons into an offscreen bitmap and checks the
 * pixels. The data goes into the topic first; DrawWith() then opens a canvas over a frame of the
 * map, runs a renderer on it and copies the pixels out. The tests probe spots and bands given in
 * millimetres, compare pictures with each other, or hold one against a stored golden image. A
 * picture shows the topic's state at the moment of drawing, so properties and scroll position have
 * to be set before it.
 */
#include "../Commands/CommandTestFixture.h"
#include "AttributeBoxTestBuilder.h"

#include "CktApplication.h"
#include "CktAttribute.h"
#include "CktAttributeBoxBusinessDataProperty.h"
#include "CktAttributeGroup.h"
#include "CktAttributeValue.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktBusinessDataProperty.h"
#include "CktBusinessTypeRegistry.h"
#include "CktCell.h"
#include "CktCellValue.h"
#include "CktChartBusinessDataGroupProperty.h"
#include "CktChartPreviewImageProperty.h"
#include "CktCollapsedProperty.h"
#include "CktGraphicsContext.h"
#include "CktGraphicsImage.h"
#include "CktMapViewAttributeBoxBusinessDataManager.h"
#include "CktMapViewBusinessDataContainerManager.h"
#include "CktMapViewTopicManager.h"
#include "CktMapViewController.h"
#include "CktMapViewMetrics.h"
#include "CktOffscreenBitmapCanvas.h"
#include "CktQuartzBitmapCanvas.h"
#include "CktQuartzBusinessDataContainerRenderer.h"
#include "CktRow.h"
#include "CktTableBusinessDataGroupProperty.h"
#include "CktTableBusinessDataProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewGroupProperty.h"
#include "EktAttributeDataValueFormat.h"
#include "EktImageType.h"
#include "PixelDifference.h"
#include "QuartzAttributeBoxBusinessDataRenderer.h"
#include "TestFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace ThoughtLoomTest {
namespace BusinessDataPicturesTest {

// A frame 55 wide becomes 440 pixels, and one pixel covers 0.125 mm. The golden images are tied to
// this scale, so changing it means making them anew.
constexpr float kPictureScale = 8.0f;  // pixels per millimetre

class CktBusinessDataPicturesTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        CommandTestFixture::SetUp();
        CktApplication::Instance()->CreateBusinessTypeManager(CktApplication::kRunModeApplication);
        m_host.m_decodePictures = true;
        m_topic = Add(m_central, u"Data");
    }

    // The topic's container content drawn into a frame at the origin.
    TestSupport::TestBitmap Draw(const CktFloatRect& frame)
    {
        // The content gets the same frame as the canvas, so it fills the picture, and with the
        // frame at the origin map coordinates are also picture coordinates.
        return DrawWith(frame, [&](CktQuartzBusinessDataContainerRenderer& renderer, CktGraphicsContext* context) {
            renderer.DrawContent(context, m_topic, frame);
        });
    }

    // What the drawing puts into the frame of the map.
    TestSupport::TestBitmap DrawWith(
        const CktFloatRect& frame,
        const std::function<void(CktQuartzBusinessDataContainerRenderer&, CktGraphicsContext*)>& drawing)
    {
        // Sizes round up, so that a partial pixel at the right or lower edge still has room: 25.4
        // mm is 203.2 pixels and gives 204.
        const int w = int(std::ceil(frame.width * kPictureScale)), h = int(std::ceil(frame.height * kPictureScale));
        // The frame ties the map area to the w by h pixels. The static_cast is unchecked and
        // relies on Create() making a Quartz canvas here; the unique_ptr then owns it.
        std::unique_ptr<CktQuartzBitmapCanvas> canvas(static_cast<CktQuartzBitmapCanvas*>(
            CktOffscreenBitmapCanvas::Create(w, h, 0, 0, w, h, frame, CktGraphicsContext::kExport)));
        canvas->BeginDrawing();
        CktQuartzBusinessDataContainerRenderer renderer(m_controller.get());
        drawing(renderer, canvas->GetGraphicsContext());
        canvas->EndDrawing();
        // The canvas is destroyed on return, so its pixels are copied while it lives. The bytes
        // per row are passed along because a row may take more room than its w pixels.
        return TestSupport::CopyBitmap(canvas->GetPixels(), w, h, canvas->GetBytesPerRow());
    }

    static uint32_t Rgb(const TestSupport::TestBitmap& bitmap, float x, float y)
    {
        // The point counts from the picture's top left and is cut down to a whole pixel: 0.7 mm is
        // 5.6 and reads pixel 5. The bytes run red, green, blue, alpha, and the first three are
        // packed as 0xRRGGBB.
        const uint8_t* p = bitmap.At(int(x * kPictureScale), int(y * kPictureScale));
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }

    static int Alpha(const TestSupport::TestBitmap& bitmap, float x, float y)
    {
        // Alpha tells a black pixel from an unpainted one, which Rgb() cannot do, as both read 0.
        return bitmap.At(int(x * kPictureScale), int(y * kPictureScale))[3];
    }

    // Dark pixels (text) in a band of the picture.
    static int DarkPixels(const TestSupport::TestBitmap& bitmap, float x0, float y0, float x1, float y1)
    {
        // The packed colour is compared as one number, so red weighs most: the sample colour
        // 0x2080E0 counts as dark too, and so does an unpainted pixel of 0, 0, 0. Bands have to
        // lie on a painted background and away from the colour cell.
        int count = 0;
        for (float y = y0; y < y1; y += 1.0f / kPictureScale)
            for (float x = x0; x < x1; x += 1.0f / kPictureScale)
                count += Rgb(bitmap, x, y) < 0x404040 ? 1 : 0;
        return count;
    }

    // Makes six rows, in this order: Owner, Budget, Colour, the Details header, then Done and
    // Count inside the group. The row positions probed by the tests and the golden image depend on
    // this order and number.
    void FillSampleBox()
    {
        CktAttributeGroup* root = MakeAttributeBox(m_topic);
        CktAttribute* name = AddAttribute(root, "Owner");
        name->GetAttributeValue()->SetText(CString("Ada"));
        CktAttribute* amount = AddAttribute(root, "Budget", kAttributeDataValueFormatCurrency);
        amount->GetAttributeValue()->SetNumber(1250);
        CktAttribute* colour = AddAttribute(root, "Colour", kAttributeDataValueFormatColor);
        // The top byte is the alpha. The lower three, 0x2080E0, are what the picture has to show
        // in the cell.
        colour->GetAttributeValue()->SetColor(0xFF2080E0);
        CktAttributeGroup* details = AddGroup(root, "urn:group:details", "Details");
        CktAttribute* done = AddAttribute(details, "Done", kAttributeDataValueFormatPercentage);
        done->GetAttributeValue()->SetNumber(0.4);
        CktAttribute* count = AddAttribute(details, "Count", kAttributeDataValueFormatInteger);
        count->GetAttributeValue()->SetInteger(12);
    }

    CktTopic* m_topic = nullptr;
};

TEST_F(CktBusinessDataPicturesTest, AnAttributeBoxDrawsNamesValuesGroupsAndColours)
{
    FillSampleBox();
    const float row = CktMapViewAttributeBoxBusinessDataManager::GetAttributeRowHeight();
    // Six rows and 0.1 at the top and at the bottom, so the whole sample fits. Row n, counted from
    // 0, starts at 0.1 + n * row; 2.5 rows down is the middle of the colour row.
    const CktFloatRect frame(0, 0, 55, 6 * row + 0.2f);
    const TestSupport::TestBitmap picture = Draw(frame);
    // The colour fills the value cell of the third row, right of the separator at 0.2 + 25.
    EXPECT_EQ(0x2080E0u, Rgb(picture, 40.0f, 0.1f + 2.5f * row));
    // Names in the left column, values in the right one, on the first row.
    EXPECT_GT(DarkPixels(picture, 1, 0.1f, 25, 0.1f + row), 10);
    EXPECT_GT(DarkPixels(picture, 26, 0.1f, 54, 0.1f + row), 10);
    // The group's attributes are indented and drawn below its header.
    EXPECT_GT(DarkPixels(picture, 5, 0.1f + 4 * row, 25, 0.1f + 5 * row), 10);
    // An empty text means that the picture matches, and any other text is printed with the
    // failure. The last argument grows with the picture, at one for every 500 pixels.
    EXPECT_EQ(TestSupport::CompareWithGolden(picture, TestFixturesDir() + "/Images/AttributeBoxSample.png", 8,
                                             picture.width * picture.height / 500),
              "");
}

TEST_F(CktBusinessDataPicturesTest, AnEmptyBoxShowsItsMessageAndAShortFormShowsBasicRowsOnly)
{
    CktAttributeGroup* root = MakeAttributeBox(m_topic);
    const CktFloatRect frame(0, 0, 55, 20);
    const TestSupport::TestBitmap empty = Draw(frame);
    // The band lies around the middle of the 55 by 20 frame, where the message stands.
    EXPECT_GT(DarkPixels(empty, 10, 7, 45, 13), 20);

    AddAttributes(root, "plain", 3);
    // The last argument makes the attribute a basic one, the only one of the four. It is added
    // last, so finding text on the first row shows that the three rows left out take up no space.
    AddAttribute(root, "Key", 0, true)->GetAttributeValue()->SetText(CString("K1"));
    const float row = CktMapViewAttributeBoxBusinessDataManager::GetAttributeRowHeight();
    CktBusinessDataGroupProperty* group = m_topic->FindBusinessDataGroupProperty();
    group->GetAttributeBoxBusinessDataProperty()->m_shortForm.SetValue(true);
    const TestSupport::TestBitmap shortForm = Draw(frame);
    // One row of text, then the white area below it.
    EXPECT_GT(DarkPixels(shortForm, 1, 0.1f, 54, 0.1f + row), 10);
    EXPECT_EQ(0, DarkPixels(shortForm, 1, 0.3f + row, 24, 19));
}

TEST_F(CktBusinessDataPicturesTest, AScrolledBoxStartsAtItsFirstVisibleRow)
{
    CktAttributeGroup* root = MakeAttributeBox(m_topic);
    // 30 rows against a frame of 20 leave ten out of sight. The check on row index 19 shows that
    // the frame is filled to its end before scrolling.
    AddAttributes(root, "a", 30);
    const float row = CktMapViewAttributeBoxBusinessDataManager::GetAttributeRowHeight();
    const CktFloatRect frame(0, 0, 55, 20 * row + 0.2f);
    const TestSupport::TestBitmap top = Draw(frame);
    EXPECT_GT(DarkPixels(top, 1, 0.1f + 19 * row, 24, 0.1f + 20 * row), 10);
    // Scrolled by 25 rows: the last five attributes, then the blank area.
    m_controller->GetTopicViewCache(m_topic)->SetAttributeBoxContentSize(CktFloatSize(0, 25 * row + 0.01f));
    // The height passed to SetAttributeBoxContentSize() acts as the scroll position. The extra
    // 0.01 puts it just past the boundary of the 25th row.
    const TestSupport::TestBitmap scrolled = Draw(frame);
    // 30 - 25 = 5 rows remain, so index 4 is the last with text, and from index 5 downwards the
    // band must hold none. Both bands end at 24, short of the column separator.
    EXPECT_GT(DarkPixels(scrolled, 1, 0.1f + 4 * row, 24, 0.1f + 5 * row), 10);
    EXPECT_EQ(0, DarkPixels(scrolled, 1, 0.3f + 5 * row, 24, 0.1f + 20 * row));
}

TEST_F(CktBusinessDataPicturesTest, ATableAndItsChartPreviewDrawInTheContainer)
{
    CktBusinessDataProperty* data = m_topic->GetBusinessDataGroupProperty()->GetBusinessDataProperty();
    data->m_uri.SetValue(CString(CktBusinessTypeRegistry::kTableTypeUri));
    data->m_businessDataType.SetValue(kBusinessDataTypeTable);
    CktTableBusinessDataProperty* table = m_topic->GetBusinessDataGroupProperty()->GetTableBusinessDataProperty();
    table->m_numberOfColumns.SetValue(3);
    table->m_numberOfRows.SetValue(3);
    // The table counts 3 by 3 cells but stores one column, one row and one cell. The cell refers
    // to its column by URI, so AddCell() repeats the one given to AddColumn().
    table->AddColumn(CString(u"urn:c:0"), 0);
    CktCellValue* value = table->AddRow(CString(u"urn:r:0"), 0)->AddCell(CString(u"urn:c:0"))->GetCellValue();
    value->SetNumber(42);
    value->SetType(kTableDataValueTypeNumber);
    const CktFloatRect frame(0, 0, 65, 20);
    const TestSupport::TestBitmap tablePicture = Draw(frame);
    // The picture is 520 by 160 pixels, so the last argument comes to 83200 / 500 = 166.
    EXPECT_EQ(TestSupport::CompareWithGolden(tablePicture, TestFixturesDir() + "/Images/BusinessTableContainer.png", 8,
                                             tablePicture.width * tablePicture.height / 500),
              "");

    // In chart view without a picture the table shows under the missing-chart overlay.
    table->m_isTableChartView.SetValue(true);
    const TestSupport::TestBitmap overlaid = Draw(frame);
    // The table stays visible under the overlay, so the bound is lower than the 1000 used below,
    // where the content is replaced.
    EXPECT_GT(TestSupport::ComparePixels(tablePicture, overlaid, 16).differing, 100);

    // In chart view with a stored picture, only the picture shows.
    std::unique_ptr<CktGraphicsImage> chart(CktGraphicsImage::CreateFromBundleImage(CString(u"chart")));
    // Stops the test before a null picture is handed on. The unique_ptr keeps ownership, since
    // SetImageObject() gets the bare pointer.
    ASSERT_NE(nullptr, chart);
    m_topic->GetBusinessDataGroupProperty()->GetTableBusinessDataGroupProperty()->GetChartBusinessDataGroupProperty()
        ->GetChartPreviewImageProperty()
        ->SetImageObject(kImageTypePngImage, chart.get(), CString());
    const TestSupport::TestBitmap chartPicture = Draw(frame);
    EXPECT_GT(TestSupport::ComparePixels(tablePicture, chartPicture, 16).differing, 1000);
    // Checked against both earlier pictures, so that neither the plain table nor the overlay can
    // pass for the chart.
    EXPECT_GT(TestSupport::ComparePixels(overlaid, chartPicture, 16).differing, 1000);
    EXPECT_EQ(TestSupport::CompareWithGolden(chartPicture, TestFixturesDir() + "/Images/BusinessChartContainer.png", 8,
                                             chartPicture.width * chartPicture.height / 500),
              "");
}

TEST_F(CktBusinessDataPicturesTest, CustomDataShowsThePlaceholderAndACollapsedContainerNothing)
{
    // No type is registered for this URI, so the stored kind decides. The frame below has the 25.4
    // by 25.4 that the container manager gives custom data.
    CktBusinessDataProperty* data = m_topic->GetBusinessDataGroupProperty()->GetBusinessDataProperty();
    data->m_uri.SetValue(CString(u"urn:outside"));
    data->m_businessDataType.SetValue(kBusinessDataTypeCustom);
    const CktFloatRect frame(0, 0, 25.4f, 25.4f);
    const TestSupport::TestBitmap placeholder = Draw(frame);
    // A third of black on the clear canvas, and the white cross through the middle.
    EXPECT_EQ(0u, Rgb(placeholder, 5, 12));
    // A third of 255 is 85, within 84 plus or minus 3. Since the colour bytes also read 0 on an
    // empty canvas, this is the check that proves something was painted.
    EXPECT_NEAR(84, Alpha(placeholder, 5, 12), 3);
    EXPECT_GT(Rgb(placeholder, 12.7f, 12.7f) & 0xFF, 0x80u);

    m_topic->GetTopicViewGroupProperty(m_controller->GetViewIndex(), true)->GetDataContainerVisibilityProperty()->m_collapsed.SetValue(true);
    const TestSupport::TestBitmap collapsed = Draw(frame);
    // The same spot had an alpha of about 84 before the collapse.
    EXPECT_EQ(0, Alpha(collapsed, 5, 12));
}

// The indicator is the type's picture in a white box with a dark blue frame; the one button of a
// built-in type turns from collapse into expand when its container is collapsed.
TEST_F(CktBusinessDataPicturesTest, TheIndicatorFramesTheTypesPictureAndTheButtonFollowsTheContainer)
{
    FillSampleBox();
    // The indicator's rectangle is a place in the map, so the topic has to be laid out before it
    // is asked for.
    m_controller->Layout();
    CktMapViewBusinessDataContainerManager* manager = m_controller->GetTopicManager()->GetBusinessDataContainerManager();
    const CktFloatRect indicator = manager->GetIndicatorRect(m_topic);
    ASSERT_GT(indicator.width, 6.0f);
    const CktFloatRect iconFrame(indicator.x, indicator.y, indicator.width, indicator.height);
    // DrawIndicator() takes no frame and paints at the indicator's own place in the map. The
    // canvas therefore covers just that rectangle, and the probed points count from its corner.
    const TestSupport::TestBitmap icon = DrawWith(iconFrame, [&](CktQuartzBusinessDataContainerRenderer& renderer, CktGraphicsContext* context) {
        renderer.DrawIndicator(context, m_topic);
    });
    // Nothing outside the frame (0.4 inside the indicator), white inside it.
    EXPECT_EQ(0, Alpha(icon, 0.1f, 0.1f));
    // With the frame line at 0.4, the point at 0.1 lies outside it and the one at 0.7 inside.
    EXPECT_EQ(0xFFFFFFu, Rgb(icon, 0.7f, 0.7f));
    EXPECT_EQ(TestSupport::CompareWithGolden(icon, TestFixturesDir() + "/Images/BusinessIndicator.png", 8, icon.width * icon.height / 100),
              "");

    const CktFloatSize button = CktMapViewMetrics::GetBusinessDataContainerIconSize();
    const CktFloatRect bar(0, 0, button.width, button.height);
    // The lambda holds references and draws anew at each call, so the second picture sees the
    // collapsed state set in between.
    const auto drawButtons = [&] {
        return DrawWith(bar, [&](CktQuartzBusinessDataContainerRenderer& renderer, CktGraphicsContext* context) {
            // The bar is placed by its lower left corner; a y of one button height puts its top at
            // 0, inside the canvas.
            renderer.DrawButtons(context, m_topic, 0, button.height);
        });
    };
    const TestSupport::TestBitmap collapse = drawButtons();
    m_topic->GetTopicViewGroupProperty(m_controller->GetViewIndex(), true)->GetDataContainerVisibilityProperty()->m_collapsed.SetValue(true);
    const TestSupport::TestBitmap expand = drawButtons();
    EXPECT_GT(TestSupport::ComparePixels(collapse, expand, 16).differing, 10);
    for (const TestSupport::TestBitmap* picture : {&collapse, &expand}) {
        // Two pictures would also differ if one were blank, so each needs more than 50 painted
        // pixels. Byte 3 is the first alpha, and a step of 4 bytes moves on by one pixel.
        int painted = 0;
        for (size_t i = 3; i < picture->rgba.size(); i += 4)
            painted += picture->rgba[i] != 0 ? 1 : 0;
        EXPECT_GT(painted, 50);
    }
}

}  // namespace BusinessDataPicturesTest
}  // namespace ThoughtLoomTest
