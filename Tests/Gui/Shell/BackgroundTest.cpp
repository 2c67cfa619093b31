// The background sheet's settings applied to a map: the fill colour rules, the picture with its
// opacity, and the preview.
#include "ApplicationTestSupport.h"
#include "BackgroundSettings.h"
#include "CktCGImageGraphicsImage.h"
#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktDocumentCommandBinder.h"
#include "CktGraphicsImage.h"
#include "CktMapLayoutCommand.h"
#include "OktDocumentController.h"
#include "OktEditBackgroundController.h"
#include "OktMapDocument.h"
#include "ShellTestSupport.h"
#include "TestFixtures.h"
#include "TestImages.h"

#include <Foundation/CktWorker.h>

#include <cairo.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace BackgroundTests {

using ShellTest::Settle;
using ShellTest::WaitUntil;

// Checks how background settings travel between a map document and the objects that edit it.
// Settings are read from the document, changed in memory and written back only by ApplyToDocument,
// so the tests build new settings or a new CktMapLayoutCommand afterwards to see what was stored.
// Each test works on a map opened in SetUp and closed unsaved in TearDown. The preview is judged
// by drawing it into a small off-screen image and reading one pixel. The sheet speaks of opacity
// and the stored layout of transparency, which add up to 100.
class BackgroundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_controller = std::make_unique<OktDocumentController>();
        m_document = m_controller->OpenPath(ShellTest::CopyFixture("MapContent.tlap", "Background"));
        Settle();
        // A fatal failure here makes GoogleTest skip the test body, so the tests use m_document
        // without checking it. TearDown runs even then.
        ASSERT_NE(nullptr, m_document);
    }
    void TearDown() override { ShellTest::CloseWithoutSaving(m_controller); }
    CktDocument* Document() const { return m_document->GetInternalDocument(); }
    static std::string Picture() { return TestFixturesDir() + "/Images/ExportedMap.png"; }
    // The preview's pixel in the middle, as 0xRRGGBB.
    static uint32_t PreviewMiddle(const OktEditBackgroundController& controller)
    {
        // A new cairo image surface starts zeroed, so a preview that painted nothing would read as
        // black, 0x000000, and not as the white fill.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 40);
        cairo_t* cr = cairo_create(surface);
        controller.DrawPreview(cr, 40, 40);
        cairo_destroy(cr);
        // Drawing must be finished before the pixel memory is read directly.
        cairo_surface_flush(surface);
        // The stride is in bytes and may include padding, so the row is found with it and not with
        // the width.
        const auto* row = cairo_image_surface_get_data(surface) + 20 * cairo_image_surface_get_stride(surface);
        // RGB24 keeps a pixel in 32 bits whose upper 8 are unused; the mask drops them so that
        // results compare with plain 0xRRGGBB values.
        const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[20] & 0xFFFFFF;
        cairo_surface_destroy(surface);
        return pixel;
    }

    std::unique_ptr<OktDocumentController> m_controller;
    // Never deleted here: it comes from the controller's OpenPath, and TearDown closes through the
    // controller.
    OktMapDocument* m_document = nullptr;
};

TEST_F(BackgroundTest, TheFillFollowsItsRulesAndAnUnchangedSheetChangesNothing)
{
    {
        // Accepted as it came: the background shows as it was.
        const BackgroundSettings before(Document());
        before.ApplyToDocument(Document());
        const BackgroundSettings after(Document());
        EXPECT_EQ(before.GetFillColor(), after.GetFillColor());
        EXPECT_EQ(before.GetTileImage(), after.GetTileImage());
        EXPECT_EQ(before.GetOpacity(), after.GetOpacity());
    }
    struct Case {
        uint32_t chosen;
        bool stored;
    };
    // A colour is stored unless it is opaque white or fully transparent.
    for (const Case& c : {Case{0xFF336699u, true}, Case{0xFFFFFFFFu, false}, Case{0x80FF0000u, true}, Case{0x00FF0000u, false}}) {
        // All cases share one document, so their order matters: white follows a stored blue and
        // the transparent red a stored half-transparent one. Both thus also show that an earlier
        // fill is taken away.
        BackgroundSettings settings(Document());
        settings.SetFillColor(c.chosen);
        settings.ApplyToDocument(Document());
        const CktMapLayoutCommand after(Document());
        // Without a stored fill only the alpha byte is checked. Opaque white would give 0xFF there
        // if it were stored as chosen, so 0 shows that it was not.
        if (c.stored)
            EXPECT_EQ(c.chosen, after.GetBackgroundColor()) << std::hex << c.chosen;
        else
            EXPECT_EQ(0u, after.GetBackgroundColor() >> 24) << std::hex << c.chosen;
        // Read back, no stored fill shows as white.
        EXPECT_EQ(c.stored ? c.chosen : 0xFFFFFFFFu, BackgroundSettings(Document()).GetFillColor()) << std::hex << c.chosen;
    }
}

TEST_F(BackgroundTest, AcceptingTheSheetIsOneUndoableStep)
{
    CktCommandProcessor* processor = Document()->GetCommandProcessor();
    const size_t steps = processor->GetUndoStack().GetCount();
    // Read before the sheet changes anything, to compare with the state after undo.
    const CktMapLayoutCommand before(Document());
    {
        OktEditBackgroundController sheet(m_document);
        ASSERT_TRUE(sheet.SetImageFromPath(Picture()));
        sheet.GetBackgroundSettings().SetFillColor(0xFF336699u);
        sheet.GetBackgroundSettings().SetOpacity(60);
        // Picture, colour and opacity are three changes, but they reach the document in this one
        // call and must add one undo step, not three.
        sheet.GetBackgroundSettings().ApplyToDocument(Document());
    }
    EXPECT_EQ(steps + 1, processor->GetUndoStack().GetCount());

    CktDocumentCommandBinder(Document()).OnUndo();
    {
        const CktMapLayoutCommand undone(Document());
        EXPECT_EQ(before.GetBackgroundColor(), undone.GetBackgroundColor());
        // The map has no picture of its own, so undo must leave none.
        EXPECT_EQ(nullptr, undone.GetPicture());
    }
    CktDocumentCommandBinder(Document()).OnRedo();
    const CktMapLayoutCommand redone(Document());
    EXPECT_EQ(0xFF336699u, redone.GetBackgroundColor());
    EXPECT_NE(nullptr, redone.GetPicture());
    // Opacity 60 is stored as transparency 100 - 60 = 40.
    EXPECT_EQ(40, redone.GetTransparency());
}

TEST_F(BackgroundTest, APictureKeepsItsOpacityAndGoesOnlyWhenRemoved)
{
    {
        OktEditBackgroundController sheet(m_document);
        // A file that is no picture is refused, and the same sheet still takes a real one
        // afterwards.
        EXPECT_FALSE(sheet.SetImageFromPath(TestFixturesDir() + "/Documents/TestLabel.xsd"));
        ASSERT_TRUE(sheet.SetImageFromPath(Picture()));
        sheet.GetBackgroundSettings().SetOpacity(0);
        // At opacity 0 the preview shows no picture: only the white fill.
        EXPECT_EQ(0xFFFFFFu, PreviewMiddle(sheet));
        sheet.GetBackgroundSettings().ApplyToDocument(Document());
    }
    CktMapLayoutCommand stored(Document());
    // Opacity 0 hides the picture but does not remove it: it is stored with transparency 100.
    ASSERT_NE(nullptr, stored.GetPicture());
    EXPECT_EQ(100, stored.GetTransparency());
    EXPECT_EQ(0, BackgroundSettings(Document()).GetOpacity());
    {
        // Only the colour changes: the picture stays.
        BackgroundSettings settings(Document());
        // These settings come from the document, picture included, and nothing here sets or
        // removes an image. The opacity rises from 0 to 60, so the stored transparency falls from
        // 100 to 40.
        settings.SetFillColor(0xFF102030u);
        settings.SetOpacity(60);
        settings.ApplyToDocument(Document());
        const CktMapLayoutCommand after(Document());
        EXPECT_NE(nullptr, after.GetPicture());
        EXPECT_EQ(40, after.GetTransparency());
        EXPECT_TRUE(m_document->IsEdited());
    }
    {
        OktEditBackgroundController sheet(m_document);
        // Removing the image changes only the sheet's settings; the document loses its picture
        // with the ApplyToDocument that follows.
        sheet.RemoveImage();
        sheet.GetBackgroundSettings().ApplyToDocument(Document());
        EXPECT_EQ(nullptr, CktMapLayoutCommand(Document()).GetPicture());
    }
}

// A picture too large to decode when made: the preview draws it from the background. The first
// preview starts one decode and shows the fill; when it ends, the preview asks to be drawn again
// and shows the picture without a new decode. A sheet gone meanwhile is asked nothing.
TEST_F(BackgroundTest, ThePreviewDecodesItsPictureInTheBackground)
{
    const std::vector<uint8_t> jpeg = TestSupport::MakeJpegClaiming(2100, 2048, 1, false);
    const std::string path = ThoughtLoomTest::MakeTestFolder("Background") + "/large.jpg";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    // The decode counters belong to the class and not to one image, so the test compares them with
    // their values at the start.
    const uint64_t immediate = CktCGImageGraphicsImage::GetImmediateDecodeCount();
    const uint64_t background = CktCGImageGraphicsImage::GetBackgroundDecodeCount();
    {
        // This sheet is destroyed at the end of the block, while its decode has not yet been
        // completed.
        OktEditBackgroundController gone(m_document);
        ASSERT_TRUE(gone.SetImageFromPath(path));
        PreviewMiddle(gone);
    }
    OktEditBackgroundController sheet(m_document);
    ASSERT_TRUE(sheet.SetImageFromPath(path));
    // 0x808080 is the picture's grey, so any other colour means that the picture is not drawn yet.
    EXPECT_NE(0x808080u, PreviewMiddle(sheet));
    EXPECT_NE(0x808080u, PreviewMiddle(sheet));
    // One decode for the sheet that is gone and one for this sheet; the second preview started
    // none.
    EXPECT_EQ(background + 2, CktCGImageGraphicsImage::GetBackgroundDecodeCount());
    EXPECT_EQ(0, sheet.GetPreviewRedrawsAsked());

    // Up to this call no redraw was asked for; the ends of the decodes are handled here.
    EXPECT_EQ(0, CktWorker::RunPendingCompletions(30.0));
    EXPECT_EQ(2, sheet.GetPreviewRedrawsAsked());
    EXPECT_EQ(0x808080u, PreviewMiddle(sheet));
    EXPECT_EQ(background + 2, CktCGImageGraphicsImage::GetBackgroundDecodeCount());
    // Neither preview may fall back to decoding at once while drawing.
    EXPECT_EQ(immediate, CktCGImageGraphicsImage::GetImmediateDecodeCount());
}

// What the preview takes from drops, shown shaded while a drag that may drop is over it.
TEST_F(BackgroundTest, ThePreviewTakesDroppedColoursPicturesAndPictureFiles)
{
    OktEditBackgroundController sheet(m_document);
    ShellTest::BellCounter bells;
    // A known white fill makes the expected pixels independent of the map's own background.
    sheet.GetBackgroundSettings().SetFillColor(0xFFFFFFFFu);
    sheet.DragEntered(false);
    EXPECT_FALSE(sheet.HasDropFocus());
    EXPECT_EQ(0xFFFFFFu, PreviewMiddle(sheet));
    sheet.DragEntered(true);
    EXPECT_TRUE(sheet.HasDropFocus());
    // Black at a quarter leaves 255 * 0.75 = 191, which is 0xBF, in each channel.
    EXPECT_EQ(0xBFBFBFu, PreviewMiddle(sheet)) << "a quarter black over white";
    sheet.DragExited();
    EXPECT_EQ(0xFFFFFFu, PreviewMiddle(sheet));

    sheet.DragEntered(true);
    EXPECT_TRUE(sheet.DropColor(0xFF336699u));
    // The drop itself ends the shading, without a DragExited, so the next pixel is the plain
    // colour.
    EXPECT_FALSE(sheet.HasDropFocus());
    EXPECT_EQ(0xFF336699u, sheet.GetBackgroundSettings().GetFillColor());
    EXPECT_EQ(0x336699u, PreviewMiddle(sheet));

    std::ifstream file(Picture(), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const int rung = bells.Count();
    // 13 is the length of the text without its closing zero.
    EXPECT_FALSE(sheet.DropPictureData("not a picture", 13));
    EXPECT_FALSE(sheet.DropFiles({TestFixturesDir() + "/Documents/TestLabel.xsd"}));
    EXPECT_FALSE(sheet.GetBackgroundSettings().IsTileImageChanged());
    if (bells.Available()) {
        EXPECT_EQ(rung + 2, bells.Count()) << "each refused drop beeps";
    }
    ASSERT_TRUE(sheet.DropPictureData(png.data(), png.size()));
    EXPECT_TRUE(sheet.GetBackgroundSettings().IsTileImageChanged());
    CktGraphicsImage* dropped = sheet.GetBackgroundSettings().GetTileImage();
    ASSERT_NE(nullptr, dropped);
    ASSERT_TRUE(sheet.DropFiles({Picture(), "/tmp/ignored.png"}));
    EXPECT_NE(dropped, sheet.GetBackgroundSettings().GetTileImage());
    // A drop without files changes nothing.
    dropped = sheet.GetBackgroundSettings().GetTileImage();
    // An empty list counts as accepted, so it must not beep either: the bell count below stays at
    // the two refusals.
    EXPECT_TRUE(sheet.DropFiles({}));
    EXPECT_EQ(dropped, sheet.GetBackgroundSettings().GetTileImage());
    if (bells.Available()) {
        EXPECT_EQ(rung + 2, bells.Count());
    }
}

// Real drags onto the preview: a colour from a colour button, a picture file, and a file that is
// no picture, which beeps.
TEST_F(BackgroundTest, DraggingOntoThePreviewShadesItAndDropsWhatItTakes)
{
    // Declared before the widgets and destroyed after the window, so the sheet outlives the
    // preview it made.
    OktEditBackgroundController sheet(m_document);
    ShellTest::BellCounter bells;
    const GdkRGBA teal{0.0, 0.5, 0.5, 1.0};
    GtkWidget* colors = gtk_color_button_new_with_rgba(&teal);
    gtk_widget_set_size_request(colors, 80, 60);
    std::vector<std::string> dragged;
    // The source gets a pointer to the list, so filling the list before a drag chooses the files
    // for that drag.
    GtkWidget* files = ShellTest::NewFileDragSource(&dragged);
    GtkWidget* preview = sheet.CreatePreview();
    GtkWidget* window = ShellTest::NewWindowWith({colors, files, preview});

    bool shaded = false;
    // The callback notes the focus while the drag is under way; once the call returns, the drop
    // has already cleared it.
    ASSERT_TRUE(ShellTest::DragWithPointer(colors, preview, [&] { shaded = sheet.HasDropFocus(); })) << "no input test extension";
    EXPECT_TRUE(shaded);
    EXPECT_FALSE(sheet.HasDropFocus());
    const uint32_t fill = sheet.GetBackgroundSettings().GetFillColor();
    // The upper half holds alpha 0xFF and red 0x00, both exact.
    EXPECT_EQ(0xFF00u, fill >> 16) << std::hex << fill;
    // Half of 255 is 127.5, so green and blue may come out one level to either side of 0x80.
    EXPECT_NEAR(0x80, static_cast<int>((fill >> 8) & 0xFF), 1) << std::hex << fill;
    EXPECT_NEAR(0x80, static_cast<int>(fill & 0xFF), 1) << std::hex << fill;

    const int rung = bells.Count();
    dragged = {TestFixturesDir() + "/Documents/TestLabel.xsd"};
    ShellTest::DragWithPointer(files, preview);
    EXPECT_FALSE(sheet.GetBackgroundSettings().IsTileImageChanged());
    if (bells.Available()) {
        EXPECT_EQ(rung + 1, bells.Count());
    }
    dragged = {Picture()};
    ShellTest::DragWithPointer(files, preview);
    EXPECT_TRUE(sheet.GetBackgroundSettings().IsTileImageChanged());
    EXPECT_NE(nullptr, sheet.GetBackgroundSettings().GetTileImage());
    EXPECT_FALSE(sheet.HasDropFocus());
    gtk_widget_destroy(window);
}

}  // namespace BackgroundTests
