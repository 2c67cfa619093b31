// Markers in clips: a task value or an icon copied alone is a marker clip, which other programs
// cannot read and which, pasted onto a topic, gives that topic the marker's value in one undo
// step; a marker is never pasted as topics.
#include "CommandTestFixture.h"

#include "CMemFile.h"
#include "CktClipStream.h"
#include "CktClipboard.h"
#include "CktCopyCommand.h"
#include "CktCustomIconImageDataProperty.h"
#include "CktCustomIconMarker.h"
#include "CktCustomIconProperty.h"
#include "CktDataSource.h"
#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktIconsProperty.h"
#include "CktMacMapViewController.h"
#include "CktMapViewClipboardRenderer.h"
#include "CktMemoryPasteboard.h"
#include "CktPasteCommand.h"
#include "CktStockIconMarker.h"
#include "CktStockIconProperty.h"
#include "CktStockImages.h"
#include "CktTaskCategoryMarker.h"
#include "CktTaskPercentageMarker.h"
#include "CktTaskPercentageProperty.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityProperty.h"
#include "CktTaskProperty.h"
#include "CktTaskResourceMarker.h"
#include "CktNameProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "PixelDifference.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace {

// Runs the copy and paste commands against a pasteboard held in memory, which SetUp installs as
// the general one and TearDown takes out again. CopyMarker puts one marker on it through the copy
// command and Flavour reads back the raw bytes of one format, so a test can look at the clip
// between copy and paste. The first test takes six marker kinds through one table of make and
// check functions. The second draws markers through the clipboard renderer and reads the PNG bytes
// from a memory file.
class CktMarkerClipTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        SetUpDocument(nullptr);
        // The copy and paste commands are given a document but no pasteboard, so they reach this
        // one as the general pasteboard. Without this line Flavour would see nothing of what a
        // copy writes.
        CktPasteboard::InstallGeneral(&m_pasteboard);
    }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the general pointer is
        // cleared while m_pasteboard still lives and is not left dangling.
        CktPasteboard::InstallGeneral(nullptr);
        CommandTestFixture::TearDown();
    }
    // The result of ReadData is not looked at: a format the clip does not carry shows as an empty
    // vector, which the checks on the string and URL formats count on.
    std::vector<unsigned char> Flavour(uint32_t format)
    {
        std::vector<unsigned char> data;
        m_pasteboard.ReadData(CktDataSource::GetFormatType(format), data);
        return data;
    }
    // Copies the marker alone, as a drag does, and answers the clip's kind.
    uint32_t CopyMarker(CktMarker* marker)
    {
        marker->InitializeObjectId();
        CktCopyCommand copy(m_document.get(), marker);
        Run(&copy);
        // The marker is deleted before the clip is read, so the clip must hold bytes of its own
        // and not lean on the marker. The caller must not use the marker after this helper.
        marker->Delete();
        const std::vector<unsigned char> clip = Flavour(CktDataSource::RegisterFormat(CktDataSource::InternalClipName));
        return CktClipStream::ReadKind(clip.data(), clip.size());
    }

    CktMemoryPasteboard m_pasteboard;
};

// Each marker kind a topic shows, copied alone and pasted onto another topic: the clip is a
// marker clip with only the internal flavour, the topic takes the value, and undo gives back the
// bytes; pasted as sub-topics it makes nothing.
TEST_F(CktMarkerClipTest, AMarkerPastedOntoATopicGivesItTheMarkersValue)
{
    const std::vector<uint8_t> png = TestSupport::MakePng(5, 5, std::vector<uint32_t>(25, 0x3366CCFF), 72.0);
    std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromBytes(png.data(), png.size()));
    CktXmlContext* context = m_document->GetContext();
    // The functions hold the context, the picture and the fixture by reference, so they may be
    // called only while this test body runs.
    const struct {
        const char* name;
        std::function<CktMarker*()> make;
        std::function<void(CktTopic*)> check;
    } cases[] = {
        {"stock icon",
         [&] {
             auto* marker = CktStockIconMarker::New(context);
             marker->GetStockIconProperty()->m_iconType.SetValue(static_cast<EktIconType>(7));
             return marker;
         },
         [&](CktTopic* topic) { EXPECT_EQ("3,7", Icons(topic)); }},
        {"custom icon",
         [&] {
             auto* marker = CktCustomIconMarker::New(context);
             CktIconSignature signature;
             signature.GetBytes()[0] = 0x5A;
             marker->GetCustomIconProperty()->m_iconSignature.SetValue(signature);
             // The icon property and the image data carry the same signature, which ties the
             // picture to the icon that names it.
             marker->GetCustomIconImageDataProperty()->SetIconSignature(signature);
             marker->GetCustomIconImageDataProperty()->SetImageObject(kImageTypeIconImage, picture.get(), CString());
             return marker;
         },
         [&](CktTopic* topic) {
             // Icons writes a custom icon as 0, so this shows just that one was added behind stock
             // icon 3; the signature and the picture are checked next.
             EXPECT_EQ("3,0", Icons(topic));
             CktIconSignature signature;
             ASSERT_TRUE(topic->FindIconsProperty()->FindCustomIconAt(1, signature));
             auto* shown = dynamic_cast<CktGraphicsImage*>(topic->FindIconsProperty()->GetIconImageObjectAt(1));
             // A failed ASSERT leaves this function but not the test, so the remaining cases still
             // run.
             ASSERT_NE(nullptr, shown);
             EXPECT_TRUE(shown->IsValid());
         }},
        {"priority",
         [&] {
             auto* marker = CktTaskPriorityMarker::New(context);
             marker->GetTaskPriorityProperty()->m_taskPriority.SetValue(static_cast<EktTaskPriority>(4));
             return marker;
         },
         [&](CktTopic* topic) { EXPECT_EQ(4, static_cast<int>(topic->FindTaskProperty()->m_taskPriority.GetValue())); }},
        {"completion",
         [&] {
             auto* marker = CktTaskPercentageMarker::New(context);
             marker->GetTaskPercentageProperty()->m_taskPercentage.SetValue(75);
             return marker;
         },
         [&](CktTopic* topic) { EXPECT_EQ(75, topic->FindTaskProperty()->m_taskPercentage.GetValue()); }},
        {"resource",
         [&] {
             auto* marker = CktTaskResourceMarker::New(context);
             marker->GetNameProperty()->m_name.SetValue(CString(u"Ann Lee"));
             return marker;
         },
         [&](CktTopic* topic) {
             EXPECT_EQ("Ann Lee", Utf8(topic->FindTaskProperty()->m_resources.GetValue()));
             // Resource and category markers both keep their text in a name property, so the check
             // also shows that the name did not land in the other task field.
             EXPECT_TRUE(topic->FindTaskProperty()->m_categories.IsNull());
         }},
        {"category",
         [&] {
             auto* marker = CktTaskCategoryMarker::New(context);
             marker->GetNameProperty()->m_name.SetValue(CString(u"Design"));
             return marker;
         },
         [&](CktTopic* topic) {
             EXPECT_EQ("Design", Utf8(topic->FindTaskProperty()->m_categories.GetValue()));
             EXPECT_TRUE(topic->FindTaskProperty()->m_resources.IsNull());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh topic, so a value pasted by one case cannot satisfy the check of
        // the next.
        CktTopic* target = Add(m_central, u"Target");
        target->GetIconsProperty()->AddStockIcon(static_cast<EktIconType>(3), false, 0);
        EXPECT_EQ(CktClipStream::KindMarker, CopyMarker(c.make()));
        EXPECT_TRUE(Flavour(CktDataSource::FormatString).empty());
        EXPECT_TRUE(Flavour(CktDataSource::FormatUrlW).empty());

        // This command is only asked whether it can run. The same clip and the same target are
        // then used for the paste onto the topic, so the paste kind alone makes the difference.
        CktPasteCommand asTopics(m_document.get(), CktPasteCommand::kPasteAsSubTopics, 0, nullptr, target, nullptr, nullptr, true,
                                 true, true, true);
        EXPECT_FALSE(asTopics.CanExecute());
        CktPasteCommand paste(m_document.get(), CktPasteCommand::kPasteOntoTopic, 0, nullptr, target, nullptr, nullptr, true, true,
                              true, true);
        ASSERT_TRUE(paste.CanExecute());
        RunAndCheckUndo(&paste, [&] {
            c.check(target);
            EXPECT_EQ(0u, target->GetSubTopics()->GetCount());
        });
    }
}

// The drag picture of a marker is its picture in a 20 x 20 PNG; a marker without a picture
// gives none.
TEST_F(CktMarkerClipTest, AMarkersDragPictureIsTwentyPixelsSquare)
{
    CktMapViewClipboardRenderer renderer(m_controller.get());
    // Draws the marker and then deletes it, so each marker can be passed here once.
    const auto render = [&](CktMarker* marker) {
        CMemFile file(4096);
        renderer.RenderMarker(&file, marker);
        marker->Delete();
        std::vector<uint8_t> bytes(static_cast<size_t>(file.GetLength()));
        // Rendering leaves the file position behind the written bytes, so it goes back to the
        // start before the read.
        file.SeekToBegin();
        // An empty vector has no buffer to read into; a marker that draws nothing takes this way
        // and gives back no bytes.
        if (!bytes.empty())
            file.Read(bytes.data(), static_cast<unsigned>(bytes.size()));
        return bytes;
    };
    auto* priority = CktTaskPriorityMarker::New(m_document->GetContext());
    priority->GetTaskPriorityProperty()->m_taskPriority.SetValue(static_cast<EktTaskPriority>(1));
    const std::vector<uint8_t> png = render(priority);
    ASSERT_FALSE(png.empty());
    const TestSupport::TestBitmap bitmap = TestSupport::DecodePicture(png);
    EXPECT_EQ(20, bitmap.width);
    EXPECT_EQ(20, bitmap.height);
    auto* stock = CktStockIconMarker::New(m_document->GetContext());
    stock->GetStockIconProperty()->m_iconType.SetValue(static_cast<EktIconType>(5));
    EXPECT_FALSE(render(stock).empty());
    // No priority is set on this marker, so it has no picture to draw.
    auto* none = CktTaskPriorityMarker::New(m_document->GetContext());
    EXPECT_TRUE(render(none).empty());
}

}  // namespace
}  // namespace ThoughtLoomTest
