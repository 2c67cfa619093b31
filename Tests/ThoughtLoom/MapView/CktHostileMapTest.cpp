// Maps crafted to exhaust the program: they open, lay out, draw, save and close within bounded
// time and memory, or are refused with a report.
#include "ApplicationTestSupport.h"
#include "CktDocument.h"
#include "CktFixedAdvanceTextMeasurer.h"
#include "CktGraphicsContext.h"
#include "CktGraphicsImage.h"
#include "CktImage.h"
#include "CktId.h"
#include "CktImageProperty.h"
#include "CktMacMapViewController.h"
#include "CktMapViewRenderer.h"
#include "CktOffscreenBitmapCanvas.h"
#include "CktTopic.h"
#include "EktImageType.h"
#include "StorageTestSupport.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace HostileMapTests {

using HostileMapTest = StorageTest;

std::string Base64(const std::vector<uint8_t>& bytes)
{
    return Utf8(CktId::EncodeBase64(bytes.data(), bytes.size()));
}

// Replaces every occurrence; answers how many there were.
size_t ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    size_t count = 0;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
        ++count;
    }
    return count;
}

// Twelve topics, each with a GIF of a few dozen bytes that declares 8192 x 8192 pixels (256 MiB
// each, decoded): the map opens, lays out, draws its placeholders, saves the pictures' bytes as
// they were and closes, without an exception and without decoding them.
TEST_F(HostileMapTest, TwelvePicturesDeclaringHugeSizesOpenLayOutDrawSaveAndClose)
{
    constexpr size_t kPictures = 12;
    const std::vector<uint8_t> png = TestSupport::MakePng(2, 2, {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu});
    CktDocument* source = NewDocument();
    for (size_t i = 0; i < kPictures; ++i) {
        CktTopic* topic = AddSubTopic(source);
        SetText(topic, u"Picture");
        CktId id;
        id.MakeUnique();
        std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromBytes(png.data(), png.size()));
        topic->GetImageProperty()->AddImage(&id)->SetImageObject(kImageTypePngImage, picture.get());
    }
    const std::string path = Path("Pictures.xtlap");
    ASSERT_TRUE(Store(source, path));
    std::string xml = ReadBytes(path);
    const std::string bomb = "<cor:Base64>" + Base64(TestSupport::MakeGifClaiming(8192, 8192)) + "</cor:Base64>";
    ASSERT_EQ(kPictures, ReplaceAll(xml, "<cor:Base64>" + Base64(png) + "</cor:Base64>", bomb));
    WriteBytes(path, xml);

    CktDocument* opened = EmptyDocument();
    ASSERT_TRUE(Open(opened, path, false)) << ::testing::PrintToString(m_host.Reports());
    size_t pictures = 0;
    for (CktTopic* topic = CentralTopic(opened)->GetFirstSubTopic(); topic != nullptr; topic = topic->GetNextSibling()) {
        CktImage* image = topic->GetImageProperty()->GetImage();
        ASSERT_NE(nullptr, image);
        auto* picture = static_cast<CktGraphicsImage*>(image->GetImageObject(true));
        ASSERT_NE(nullptr, picture);
        EXPECT_FALSE(picture->IsValid());
        ++pictures;
    }
    EXPECT_EQ(kPictures, pictures);

    {
        CktMacMapViewController controller(opened, nullptr, 0, false);
        controller.Initialize();
        controller.SetTextMeasurer(new CktFixedAdvanceTextMeasurer());
        controller.Layout();
        CktFloatRect bounds;
        controller.GetMapBounds(bounds);
        ASSERT_GT(bounds.width, 0);
        ASSERT_LT(bounds.width, 2000);
        ASSERT_LT(bounds.height, 2000);
        const auto width = static_cast<int32_t>(bounds.width) + 1, height = static_cast<int32_t>(bounds.height) + 1;
        std::unique_ptr<CktOffscreenBitmapCanvas> canvas(
            CktOffscreenBitmapCanvas::Create(width, height, 0, 0, width, height, bounds, CktGraphicsContext::kExport));
        ASSERT_NE(nullptr, canvas);
        canvas->BeginDrawing();
        controller.GetMapViewRenderer()->Draw(canvas->GetGraphicsContext(), true);
        canvas->EndDrawing();
    }

    const std::string saved = Path("Saved.xtlap");
    ASSERT_TRUE(Store(opened, saved)) << ::testing::PrintToString(m_host.Reports());
    std::string written = ReadBytes(saved);
    EXPECT_EQ(kPictures, ReplaceAll(written, bomb, ""));
    EXPECT_TRUE(m_host.Reports().empty()) << ::testing::PrintToString(m_host.Reports());
    Delete(opened);
}

}  // namespace HostileMapTests
}  // namespace ThoughtLoomTest
