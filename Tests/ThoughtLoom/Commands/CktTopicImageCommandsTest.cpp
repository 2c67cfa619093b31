/*
 * Checks the commands that resize, remove and measure topic pictures, and how these changes affect
 * the topic around the picture. The fixture adds generated PNG pictures of a known size in
 * millimetres, so the expected sizes and offsets can be worked out by hand. Resizing a floating
 * topic's picture also shifts the topic's offset, depending on the handle that is dragged, whereas
 * an ordinary sub-topic keeps its offset. The resize and remove commands work on the selection
 * unless a topic is passed, so Select has to come first.
 */
#include "CommandTestFixture.h"

#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktId.h"
#include "CktMacMapViewController.h"
#include "CktStyleGroupProperty.h"
#include "CktImage.h"
#include "CktImageProperty.h"
#include "CktImageSizeCommand.h"
#include "CktImageSizeProperty.h"
#include "CktOffsetCommand.h"
#include "CktRemoveImageCommand.h"
#include "CktTopic.h"
#include "CktUpdateImageShapeMarginsFromFileCommand.h"
#include "CktUpdateImageSizeFromFileCommand.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <memory>

namespace ThoughtLoomTest {
namespace {

// The document decodes its pictures itself.
class CktTopicImageCommandsTest : public CommandTestFixture {
protected:
    void SetUp() override
    {
        SetUpDocument(nullptr);
    }

    // A picture of width x height millimetres (five pixels a millimetre).
    CktImage* AddPicture(CktTopic* topic, uint32_t width, uint32_t height)
    {
        CktId id;
        id.MakeUnique();
        CktImage* image = topic->GetImageProperty()->AddImage(&id);
        // Five pixels a millimetre in both directions make 25 pixels a square millimetre: 30 x 20
        // becomes 150 x 100 with 15000 entries. The same density is 5 x 25.4 = 127 pixels an inch,
        // the last argument.
        const std::vector<uint8_t> png =
            TestSupport::MakePng(width * 5, height * 5, std::vector<uint32_t>(width * height * 25, 0xFF0000FF), 127.0);
        // The byte buffer and this picture are released when the function returns, so they are
        // needed just until SetImageObject has been called.
        std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromBytes(png.data(), png.size()));
        image->SetImageObject(kImageTypePngImage, picture.get());
        image->GetImageSizeProperty()->SetSize(static_cast<float>(width), static_cast<float>(height));
        return image;
    }
    void Offset(CktTopic* topic, float& x, float& y) { CktOffsetCommand(m_document.get(), topic, 0).GetOffset(x, y); }
};

TEST_F(CktTopicImageCommandsTest, FloatingTopicsStayInPlaceWhileAHandleIsDragged)
{
    struct Case {
        uint16_t kind;
        int32_t handle;
        bool aboutCentre;
        float dx;
        float dy;
    };
    // 10 narrower and 10 taller.
    const Case cases[] = {
        {TopicKindLabel, 8, false, 10, 10},  {TopicKindLabel, 8, true, 5, 5},     {TopicKindLabel, 9, false, 0, 0},
        {TopicKindLabel, 11, false, 0, 10},  {TopicKindLabel, 12, false, 10, 0},  {TopicKindLabel, 15, true, 5, 5},
        {0x1000, 8, false, 5, 0},            {0x1000, 9, false, 0, -5},           {0x1000, 14, false, -5, -5},
        {TopicKindSummary, 15, false, -5, 5}, {0x1000, 13, true, 0, 0},           {0x10, 8, false, 0, 0},
        {TopicKindLabel, 7, false, 0, 0},
    };
    for (const Case& c : cases) {
        // Preset to -1, which no row expects, so a call that leaves the outputs alone fails even
        // where 0 is right.
        float dx = -1;
        float dy = -1;
        // The four numbers are old width and height, then new width and height: 30 x 20 becomes 20
        // x 30. For a label and handle 8 that gives 10 and 10, and resizing about the centre
        // halves it to 5 and 5.
        CktImageSizeCommand::GetOffsetChange(c.kind, c.handle, c.aboutCentre, 30, 20, 20, 30, dx, dy);
        EXPECT_EQ(c.dx, dx) << c.kind << " " << c.handle;
        EXPECT_EQ(c.dy, dy) << c.kind << " " << c.handle;
    }

    CktTopic* floating = m_central->AddFloatingTopic(nullptr);
    AddPicture(floating, 30, 20);
    float x0 = 0;
    float y0 = 0;
    Offset(floating, x0, y0);
    Select({floating});
    CktImageSizeCommand resize(m_document.get());
    // The command has already picked up the present size from the selected topic's picture before
    // a new one is set.
    EXPECT_EQ(30.0f, resize.GetWidth());
    resize.SetSize(20, 30);
    resize.SetResizeHandle(8);
    RunAndCheckUndo(&resize, [&] {
        float x = 0;
        float y = 0;
        Offset(floating, x, y);
        // The same result as the first row of the table: the new floating topic moves by the full
        // 10 in both directions.
        EXPECT_EQ(x0 + 10, x);
        EXPECT_EQ(y0 + 10, y);
        float w = 0;
        float h = 0;
        floating->FindImageProperty()->GetImage()->GetImageSizeProperty()->GetSize(w, h);
        EXPECT_EQ(20.0f, w);
        EXPECT_EQ(30.0f, h);
    });

    // A sub-topic keeps its offset.
    CktTopic* sub = Add(m_central, u"S");
    AddPicture(sub, 30, 20);
    // Taken after the picture was added, so the single Undo below has to take back the resize and
    // nothing else.
    const std::string before = Xml();
    Select({sub});
    CktImageSizeCommand subResize(m_document.get());
    subResize.SetSize(20, 30);
    subResize.SetResizeHandle(8);
    Run(&subResize);
    float w = 0;
    float h = 0;
    sub->FindImageProperty()->GetImage()->GetImageSizeProperty()->GetSize(w, h);
    EXPECT_EQ(20.0f, w);
    Undo();
    EXPECT_EQ("", Difference(before, Xml()));
}

TEST_F(CktTopicImageCommandsTest, RemovingThePictureOfAnEmptyFloatingTopicDeletesIt)
{
    CktTopic* kept = m_central->AddFloatingTopic(nullptr);
    CktTopic* removed = m_central->AddFloatingTopic(nullptr);
    AddPicture(kept, 10, 10);
    AddPicture(removed, 10, 10);
    // Ids are kept because the topic object goes away with the removal, so its pointer could not
    // be used to look for it afterwards.
    const CktId removedId = removed->GetObjectId();
    const CktId keptId = kept->GetObjectId();
    Select({kept});
    CktRemoveImageCommand selected(m_document.get());
    RunAndCheckUndo(&selected, [&] {
        ASSERT_NE(nullptr, FindTopic(keptId)) << "a selected floating topic stays";
        EXPECT_EQ(nullptr, FindTopic(keptId)->FindImageProperty()->GetImage());
    });
    // The topic is passed directly and is not selected. Without its picture this empty topic has
    // nothing left, so it is deleted, unlike the selected one above.
    CktRemoveImageCommand other(m_document.get(), FindTopic(removedId));
    RunAndCheckUndo(&other, [&] { EXPECT_EQ(nullptr, FindTopic(removedId)); });
}

TEST_F(CktTopicImageCommandsTest, NewPicturesAreLimitedTo76Millimetres)
{
    struct Case {
        uint32_t width;
        uint32_t height;
        float expectedWidth;
        float expectedHeight;
    };
    // The longer side is limited to 76.2 and the other is scaled with it: 300 x 150 shrinks by
    // 76.2 / 300 = 0.254 to 76.2 x 38.1, and 40 x 100 by 0.762 to 30.48 x 76.2. The 50 x 20
    // picture fits and is not enlarged.
    const Case cases[] = {{300, 150, 76.2f, 38.1f}, {50, 20, 50.0f, 20.0f}, {40, 100, 30.48f, 76.2f}};
    for (const Case& c : cases) {
        CktTopic* topic = Add(m_central, u"P");
        CktImage* image = AddPicture(topic, c.width, c.height);
        // Overwrites the stored size with 1 x 1, so the right result can only come from the
        // picture data itself.
        image->GetImageSizeProperty()->SetSize(1, 1);
        CktUpdateImageSizeFromFileCommand command(m_document.get(), topic);
        ASSERT_TRUE(command.CanExecute());
        RunAndCheckUndo(&command);
        float w = 0;
        float h = 0;
        // The pointer is fetched again because the undo and redo inside RunAndCheckUndo may have
        // replaced the image object.
        image = topic->FindImageProperty()->GetImage();
        image->GetImageSizeProperty()->GetSize(w, h);
        EXPECT_NEAR(c.expectedWidth, w, 0.001f) << c.width;
        EXPECT_NEAR(c.expectedHeight, h, 0.001f) << c.width;
    }
    CktUpdateImageShapeMarginsFromFileCommand margins(m_document.get(), m_central->AddFloatingTopic(nullptr));
    EXPECT_TRUE(margins.CanExecute());
}

}  // namespace
}  // namespace ThoughtLoomTest
