// Pictures through the real file dialogs: a picture file named in the Insert menu's open dialog
// goes on the selected topic and shows there; the Insert menu's save dialog, with the topic's
// picture selected, writes it back as a picture file of the format of the typed name.
#include "GuiProgram.h"
#include "PixelDifference.h"
#include "TestFixtures.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace PictureDialogsGuiTest {

using GuiTest::GuiProgram;

class PictureDialogsGuiTest : public GuiTest::GuiFolderTest {
protected:
    PictureDialogsGuiTest() : GuiFolderTest("ThoughtLoomPictures") {}
    void SetUp() override
    {
        GuiFolderTest::SetUp();
        m_map = PathOf("Pictures.tlap");
        std::filesystem::copy_file(TestFixturesDir() + "/Documents/EditModes.tlap", m_map);
    }
    std::string DocumentXml() const { return GuiTest::DocumentXml(m_map); }
    // Opens the Insert menu and chooses the item at the point.
    static void InsertMenuItem(GuiProgram& program, int x, int y)
    {
        program.Click(kInsertMenuX, kInsertMenuY);
        program.ChooseMenuItem(x, y);
    }
    // The orange pixels of a picture of the screen (the picture's colour, shaded as the
    // selected topic shows it).
    static int OrangePixels(const std::string& picture)
    {
        const TestSupport::TestBitmap shown = TestSupport::ReadPng(picture);
        int count = 0;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x) {
                const uint8_t* pixel = shown.At(x, y);
                count += pixel[0] > 0xC0 && pixel[1] > 0x40 && pixel[1] < 0xA0 && pixel[2] < 0x60 ? 1 : 0;
            }
        return count;
    }

    static constexpr int kInsertMenuX = 106, kInsertMenuY = 12;
    static constexpr int kPictureItemX = 168, kPictureItemY = 290;
    static constexpr int kSavePictureItemX = 165, kSavePictureItemY = 365;
    // Bravo's text, and its picture once the new one is on it.
    static constexpr int kBravoX = 623, kBravoY = 307;
    static constexpr int kPictureX = 593, kPictureY = 307;

    std::string m_map;
};

TEST_F(PictureDialogsGuiTest, APictureGoesOnATopicThroughTheOpenDialogAndIsSavedBackThroughTheSaveDialog)
{
    // An orange picture of 90 × 45 pixels.
    const std::string picture = PathOf("Orange.png");
    const std::vector<uint8_t> bytes = TestSupport::MakePng(90, 45, std::vector<uint32_t>(90 * 45, 0xFF8000FFu), 72.0);
    std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    GuiProgram program(Home(), {m_map});
    ASSERT_TRUE(program.WaitForWindow("Pictures.tlap")) << Log();
    program.Click(kBravoX, kBravoY);
    InsertMenuItem(program, kPictureItemX, kPictureItemY);
    ASSERT_TRUE(program.WaitForWindow("Insert Picture")) << Log();
    program.FocusWindow("Insert Picture");
    ASSERT_TRUE(program.Screenshot(PathOf("open-dialog.png")));
    // The location field first: typed straight into the list, a busy machine loses the first keys.
    ASSERT_TRUE(program.ChooseFile("Insert Picture", picture)) << Log();
    program.FocusWindow("Pictures.tlap");

    // The picture shows on Bravo, at its natural size: 90 × 45 points at 72 dots per inch.
    int orange = 0;
    EXPECT_TRUE(GuiTest::WaitUntil([&] {
        return program.Screenshot(PathOf("inserted.png")) && (orange = OrangePixels(PathOf("inserted.png"))) > 90 * 45 * 8 / 10;
    })) << orange;
    EXPECT_LT(orange, 90 * 45 * 12 / 10);
    program.Key("ctrl+s");
    EXPECT_TRUE(GuiTest::WaitUntil([&] { return DocumentXml().find("Height=\"15.875000\" Width=\"31.750000\"") != std::string::npos; }))
        << DocumentXml().substr(0, 3000);

    // The picture selected, the save dialog writes it as the format of the typed name.
    program.Click(kPictureX, kPictureY);
    InsertMenuItem(program, kSavePictureItemX, kSavePictureItemY);
    ASSERT_TRUE(program.WaitForWindow("Save Picture")) << Log();
    program.FocusWindow("Save Picture");
    ASSERT_TRUE(program.Screenshot(PathOf("save-dialog.png")));
    const std::string saved = PathOf("Saved.bmp");
    program.Key("ctrl+a");
    program.Type(saved);
    program.Key("Return");
    ASSERT_TRUE(GuiTest::WaitUntil([&] { return std::filesystem::exists(saved) && std::filesystem::file_size(saved) > 0; })) << Log();
    std::ifstream in(saved, std::ios::binary);
    const std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(written.size(), 2u);
    EXPECT_EQ('B', written[0]) << "a BMP file";
    EXPECT_EQ('M', written[1]) << "a BMP file";
    const TestSupport::TestBitmap back = TestSupport::DecodePicture(written);
    EXPECT_EQ(90, back.width);
    EXPECT_EQ(45, back.height);
    if (back.width > 0) {
        EXPECT_EQ(0xFF, back.At(10, 10)[0]);
    }
    program.Key("ctrl+q");
    EXPECT_EQ(0, program.WaitForExit()) << Log();
}

}  // namespace PictureDialogsGuiTest
