// The pictures a map view gives other programs for a copied picture or topic, and the folder the
// save-picture dialog starts in.
#include "Commands/CommandTestFixture.h"

#include "CktAppDataModelUtilities.h"
#include "CktBackgroundFillProperty.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktStyleGroupProperty.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktGraphicsContext.h"
#include "CktGraphicsImage.h"
#include "CktImage.h"
#include "CktImageProperty.h"
#include "CktImageSizeProperty.h"
#include "CktMacMapViewController.h"
#include "CktMapViewClipboardRenderer.h"
#include "CktOffsetProperty.h"
#include "CktQuartzBitmapCanvas.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <unistd.h>
#include <vector>

namespace ThoughtLoomTest {
namespace ClipboardRendererTests {

constexpr float kPointsPerMillimetre = 72.0f / 25.4f;

class CktMapViewClipboardRendererTest : public CommandTestFixture {
protected:
    // A document whose pictures the program itself makes.
    void SetUp() override { SetUpDocument(nullptr); }
    std::unique_ptr<CktGraphicsImage> PictureOf(CktDataModelObject* object)
    {
        return std::unique_ptr<CktGraphicsImage>(m_controller->GetClipboardRenderer()->CreateGraphicsImage({object}));
    }
    // The picture drawn into a bitmap of w x h pixels (RGBA, alpha last).
    static std::unique_ptr<CktQuartzBitmapCanvas> Drawn(CktGraphicsImage* picture, int32_t w, int32_t h)
    {
        const CktFloatRect whole(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
        std::unique_ptr<CktQuartzBitmapCanvas> canvas(
            static_cast<CktQuartzBitmapCanvas*>(CktOffscreenBitmapCanvas::Create(w, h, 0, 0, w, h, whole, CktGraphicsContext::kExport)));
        if (canvas != nullptr) {
            canvas->BeginDrawing();
            picture->Draw(canvas->GetGraphicsContext(), whole);
            canvas->EndDrawing();
        }
        return canvas;
    }
};

// A copied picture is given as a bitmap of the size it is shown at the view's zoom, each side
// rounded up to whole pixels; a picture shown with no width or height gives none.
TEST_F(CktMapViewClipboardRendererTest, ACopiedPictureIsABitmapOfItsShownSize)
{
    // A picture of 6 x 4 pixels shown 30 x 20 millimetres large.
    CktImage* image = Add(m_central, u"Alpha")->GetImageProperty()->AddImage(nullptr);
    const std::vector<uint8_t> png = TestSupport::MakePng(6, 4, std::vector<uint32_t>(24, 0xFF0000FF), 72.0);
    std::unique_ptr<CktGraphicsImage> bytes(CktGraphicsImage::CreateFromBytes(png.data(), png.size()));
    image->SetImageObject(kImageTypePngImage, bytes.get());
    image->GetImageSizeProperty()->SetSize(30.0f, 20.0f);
    struct Case {
        float width, height, zoom;
        int32_t pixelsWide, pixelsHigh;
    };
    for (const Case& c : {Case{30, 20, 1, 86, 57}, Case{30, 20, 2, 171, 114}, Case{0.2f, 20, 1, 1, 57}, Case{0, 20, 1, 0, 57},
                          Case{30, -1, 1, 86, 0}}) {
        int32_t wide = -1, high = -1;
        CktMapViewClipboardRenderer::GetImagePicturePixelSize(CktFloatSize(c.width, c.height), c.zoom, wide, high);
        EXPECT_EQ(c.pixelsWide, wide) << c.width << "x" << c.height << " at " << c.zoom;
        EXPECT_EQ(c.pixelsHigh, high) << c.width << "x" << c.height << " at " << c.zoom;
    }

    std::unique_ptr<CktGraphicsImage> picture = PictureOf(image);
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ(86.0f, picture->GetPixelSize().width);
    EXPECT_EQ(57.0f, picture->GetPixelSize().height);

    image->GetImageSizeProperty()->SetSize(0.0f, 20.0f);
    EXPECT_EQ(nullptr, PictureOf(image));
}

// A copied topic's page shows the topic with everything shown below it.
TEST_F(CktMapViewClipboardRendererTest, ACopiedTopicsPageHoldsItsSubTopics)
{
    CktTopic* alpha = Add(m_central, u"Alpha");
    CktTopic* beta = Add(m_central, u"Beta");
    Add(alpha, u"First sub-topic");
    Add(alpha, u"Second sub-topic");
    m_controller->Layout();
    CktApplicationOptions* options = CktApplication::GetOptions();
    ASSERT_NE(nullptr, options);
    const int32_t widest = static_cast<int32_t>(options->GetNumber(kOptionNumberTopicSnippetClipboardMaximumWidth));
    const int32_t margin = static_cast<int32_t>(options->GetNumber(kOptionNumberBitmapExportMargin));
    ASSERT_GT(widest, 0);
    // The page in points for the bounds in millimetres, as the renderer would size it.
    const auto page = [&](const CktFloatRect& bounds) {
        return CktMapViewClipboardRenderer::GetTopicPictureSize(
            CktFloatSize{bounds.width * kPointsPerMillimetre, bounds.height * kPointsPerMillimetre}, widest, margin);
    };
    for (CktTopic* topic : {alpha, beta}) {
        SCOPED_TRACE(topic == alpha ? "with sub-topics" : "alone");
        const CktFloatRect all = CktAppDataModelUtilities::GetObjectsBounds(m_controller.get(), topic);
        const CktFloatRect own = m_controller->GetTopicViewCache(topic)->m_topicRect;
        if (topic == alpha) {
            ASSERT_GT(all.width, own.width + 10.0f);
        }
        std::unique_ptr<CktGraphicsImage> picture = PictureOf(topic);
        ASSERT_NE(nullptr, picture);
        const CktFloatSize expected = page(all);
        EXPECT_NEAR(expected.width, picture->GetSize().width * kPointsPerMillimetre, 0.01f);
        EXPECT_NEAR(expected.height, picture->GetSize().height * kPointsPerMillimetre, 0.01f);
        if (topic == alpha) {
            // The sub-topics are drawn: the right part of the page, beside the topic, is not empty.
            const int32_t w = static_cast<int32_t>(expected.width), h = static_cast<int32_t>(expected.height);
            std::unique_ptr<CktQuartzBitmapCanvas> canvas = Drawn(picture.get(), w, h);
            ASSERT_NE(nullptr, canvas);
            int drawn = 0;
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = w * 6 / 10; x < w; ++x)
                    drawn += canvas->GetPixels()[static_cast<size_t>(y) * canvas->GetBytesPerRow() + static_cast<size_t>(x) * 4 + 3] != 0;
            EXPECT_GT(drawn, 20);
        }
    }
}

// A copied topic's page has the map's background, margins included, so that its lines and text
// show wherever it is pasted: the background colour when the map has one, else white.
TEST_F(CktMapViewClipboardRendererTest, ACopiedTopicsPageHasTheMapsBackground)
{
    CktTopic* alpha = Add(m_central, u"Alpha");
    CktBackgroundFillProperty* fill = m_document->GetMap()->GetStyleGroupProperty()->GetBackgroundFillProperty();
    for (const uint32_t background : {0xFF203040u, 0u}) {
        SCOPED_TRACE(background);
        if (background != 0)
            fill->m_fillColor.SetValue(background);
        else
            fill->m_fillColor.SetNull();
        m_controller->Layout();
        std::unique_ptr<CktGraphicsImage> picture = PictureOf(alpha);
        ASSERT_NE(nullptr, picture);
        const int32_t w = static_cast<int32_t>(picture->GetSize().width * kPointsPerMillimetre);
        const int32_t h = static_cast<int32_t>(picture->GetSize().height * kPointsPerMillimetre);
        std::unique_ptr<CktQuartzBitmapCanvas> canvas = Drawn(picture.get(), w, h);
        ASSERT_NE(nullptr, canvas);
        const uint32_t expected = background != 0 ? background : 0xFFFFFFFFu;
        // The four corners, in the margin around the topic.
        for (const auto& [x, y] : {std::pair{1, 1}, std::pair{w - 2, 1}, std::pair{1, h - 2}, std::pair{w - 2, h - 2}}) {
            const uint8_t* pixel = canvas->GetPixels() + static_cast<size_t>(y) * canvas->GetBytesPerRow() + static_cast<size_t>(x) * 4;
            EXPECT_EQ(255, pixel[3]) << x << "," << y;
            EXPECT_NEAR((expected >> 16) & 0xFF, pixel[0], 2) << x << "," << y;
            EXPECT_NEAR((expected >> 8) & 0xFF, pixel[1], 2) << x << "," << y;
            EXPECT_NEAR(expected & 0xFF, pixel[2], 2) << x << "," << y;
        }
    }
}

// The dialog starts in the folder of the last picture saved, when that folder exists.
TEST_F(CktMapViewClipboardRendererTest, TheSavePictureDialogStartsInTheFolderLastSavedIn)
{
    const std::string folder = testing::TempDir() + "/saved-pictures-" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    SetSaveImageDefaultFolder(CString((folder + "/picture.png").c_str()));
    EXPECT_EQ(folder + "/", GetSaveImageDefaultFolder().GetUTF8());
    // A folder that is not there, or a name without a folder, changes nothing.
    SetSaveImageDefaultFolder(CString((folder + "/gone/picture.png").c_str()));
    SetSaveImageDefaultFolder(CString("picture.png"));
    EXPECT_EQ(folder + "/", GetSaveImageDefaultFolder().GetUTF8());
    std::filesystem::remove_all(folder);
}

}  // namespace ClipboardRendererTests
}  // namespace ThoughtLoomTest
