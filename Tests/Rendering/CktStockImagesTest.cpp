/*
 * Checks the shared stock pictures against the bundle images they are loaded from. CktStockImages
 * hands out raw pointers that stay the same from call to call, so pointer equality proves sharing,
 * while the signature's CRC proves that two separately loaded pictures have the same content. Sets
 * of CRCs show that no two pictures coincide. The icon pictures carry process-wide loaded state,
 * which makes the order of calls matter for the test that reads it. The last test leaves
 * signatures aside and compares decoded pixels.
 */
#include "CString.h"
#include "CktGraphicsImage.h"
#include "CktStockImages.h"
#include "PixelDifference.h"
#include "TestFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace CktStockImagesTests {

// Loads a separate picture that the caller owns, as a reference to compare with the shared ones.
// The tests do not delete the pointers they get from CktStockImages.
std::unique_ptr<CktGraphicsImage> Bundle(const char* name)
{
    return std::unique_ptr<CktGraphicsImage>(CktGraphicsImage::CreateFromBundleImage(CString(name)));
}

// The image must not be null, so the tests assert that before they call this on a stock picture.
uint32_t Crc(const CktGraphicsImage* image)
{
    return image->GetSignature().GetCrc();
}

struct Single {
    CktGraphicsImage* (*get)();
    const char* name;
};

// Each single picture is the bundle picture of its name, loaded once and shared; the bookmark
// indicator's picture is "TopicTag" and the topic tag's "Bookmark".
TEST(CktStockImagesTest, SinglePicturesComeFromTheirBundleNamesAndAreShared)
{
    const Single singles[] = {
        {&CktStockImages::GetTextNotesImage, "TextNotes"},
        {&CktStockImages::GetBusinessButtonRefreshImage, "BusinessButtonRefresh"},
        {&CktStockImages::GetBusinessButtonPinImage, "BusinessButtonPin"},
        {&CktStockImages::GetBusinessButtonCollapseImage, "BusinessButtonCollapse"},
        {&CktStockImages::GetBusinessButtonExpandImage, "BusinessButtonExpand"},
        {&CktStockImages::GetDefaultBusinessIconImage, "DefaultBusinessIcon"},
        {&CktStockImages::GetReminderImage, "Reminder"},
        {&CktStockImages::GetAttachmentImage, "attachment"},
        {&CktStockImages::GetCommandTaskMarkerGroupImage, "CommandTaskMarkerGroup"},
        {&CktStockImages::GetCommandIconMarkerGroupImage, "CommandIconMarkerGroup"},
        {&CktStockImages::GetCommandColorMarkerGroupImage, "CommandColorMarkerGroup"},
        {&CktStockImages::GetResourcesImage, "Resources"},
        {&CktStockImages::GetCommandTextMarkerGroupImage, "CommandTextMarkerGroup"},
        {&CktStockImages::GetReviewCommentsImage, "ReviewComments"},
        {&CktStockImages::GetTopicTagImage, "TopicTag"},
        {&CktStockImages::GetBookmarkImage, "Bookmark"},
    };
    // A set drops duplicates, so its final size equals the number of rows just when no two getters
    // return the same content. This catches two getters wired to one picture.
    std::set<uint32_t> crcs;
    for (const Single& single : singles) {
        SCOPED_TRACE(single.name);
        CktGraphicsImage* image = single.get();
        ASSERT_NE(image, nullptr);
        // A second call must give the same pointer, not an equal picture loaded again.
        EXPECT_EQ(single.get(), image);
        auto expected = Bundle(single.name);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(Crc(image), Crc(expected.get()));
        EXPECT_EQ(image->GetPixelSize().width, 16.0f);
        crcs.insert(Crc(image));
    }
    EXPECT_EQ(crcs.size(), std::size(singles));
}

TEST(CktStockImagesTest, TaskPrioritiesOneToNineOnly)
{
    EXPECT_EQ(CktStockImages::GetTaskPriorityImageName(1), CString(u"priority01"));
    EXPECT_EQ(CktStockImages::GetTaskPriorityImageName(9), CString(u"priority09"));
    std::set<uint32_t> crcs;
    for (int32_t p = 1; p <= 9; ++p) {
        CktGraphicsImage* image = CktStockImages::GetTaskPriorityImage(static_cast<EktTaskPriority>(p));
        ASSERT_NE(image, nullptr) << p;
        EXPECT_EQ(CktStockImages::GetTaskPriorityImage(static_cast<EktTaskPriority>(p)), image);
        crcs.insert(Crc(image));
    }
    EXPECT_EQ(crcs.size(), 9u);
    // Remembered as none.
    for (int32_t p : {0, 10, -1}) {
        // Asked twice, so that the answer after the first failed lookup is checked as well. The
        // values 0 and 10 sit just outside the range at either end.
        EXPECT_EQ(CktStockImages::GetTaskPriorityImage(static_cast<EktTaskPriority>(p)), nullptr) << p;
        EXPECT_EQ(CktStockImages::GetTaskPriorityImage(static_cast<EktTaskPriority>(p)), nullptr) << p;
    }
}

TEST(CktStockImagesTest, TaskPercentagesGoByCompletionStep)
{
    // The rows hold both ends of the steps: 1 to 15 is step 1, 16 to 30 step 2, 31 to 44 step 3,
    // 45 to 55 step 4, 56 to 69 step 5, 70 to 84 step 6, 85 to 99 step 7, and 100 alone step 8.
    // Values outside 0 to 100 fall back to step 0. The picture number is the step plus one, so 45
    // percent shows percentageDone05.
    struct Case {
        int32_t percent;
        int32_t step;
        const char* name;
    };
    const Case cases[] = {
        {-5, 0, "percentageDone01"}, {0, 0, "percentageDone01"},   {1, 1, "percentageDone02"},
        {15, 1, "percentageDone02"}, {16, 2, "percentageDone03"},  {30, 2, "percentageDone03"},
        {31, 3, "percentageDone04"}, {44, 3, "percentageDone04"},  {45, 4, "percentageDone05"},
        {55, 4, "percentageDone05"}, {56, 5, "percentageDone06"},  {69, 5, "percentageDone06"},
        {70, 6, "percentageDone07"}, {84, 6, "percentageDone07"},  {85, 7, "percentageDone08"},
        {99, 7, "percentageDone08"}, {100, 8, "percentageDone09"}, {101, 0, "percentageDone01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(CktStockImages::GetTaskPercentageStep(c.percent), c.step);
        EXPECT_EQ(CktStockImages::GetTaskPercentageImageName(c.step), CString(c.name));
        CktGraphicsImage* image = CktStockImages::GetTaskPercentageImage(c.percent);
        ASSERT_NE(image, nullptr);
        // The temporary from Bundle lives until the end of this statement, so the raw pointer
        // stays valid while its CRC is read.
        EXPECT_EQ(Crc(image), Crc(Bundle(c.name).get()));
    }
    // Percentages of one step share one picture object, here 0 and the out-of-range 101, both step
    // 0. On either side of a boundary the objects differ.
    EXPECT_EQ(CktStockImages::GetTaskPercentageImage(0), CktStockImages::GetTaskPercentageImage(101));
    EXPECT_NE(CktStockImages::GetTaskPercentageImage(15), CktStockImages::GetTaskPercentageImage(16));
}

// The first icon request loads all 71; each is known again by its bytes, and the bytes of every
// icon differ, since a document names a stock icon by them.
TEST(CktStockImagesTest, StockIconsLoadTogetherAndAreKnownByTheirBytes)
{
    // This holds only if nothing in the process has asked for a stock icon yet. The tests above
    // use other pictures; an icon request placed before this line would make it fail.
    EXPECT_FALSE(CktStockImages::AreIconTypeImagesLoaded());
    CktGraphicsImage* smiley = CktStockImages::GetIconTypeImage(kIconTypeSmileyHappy);
    ASSERT_NE(smiley, nullptr);
    EXPECT_TRUE(CktStockImages::AreIconTypeImagesLoaded());
    EXPECT_EQ(CktStockImages::GetIconTypeImage(kIconTypeSmileyHappy), smiley);

    std::set<uint32_t> crcs;
    // Icon types run from 1 to 71 without gaps, and 0 is the answer for no stock icon. A new icon
    // means changing this bound, the counts of 71 and the out-of-range type 72 below, and the
    // total in the next test.
    for (int32_t t = 1; t <= 71; ++t) {
        const auto type = static_cast<EktIconType>(t);
        SCOPED_TRACE(t);
        const CString name = CktStockImages::GetIconTypeName(type);
        ASSERT_FALSE(name.IsEmpty());
        CktGraphicsImage* image = CktStockImages::GetIconTypeImage(type);
        ASSERT_NE(image, nullptr);
        crcs.insert(Crc(image));
        // A picture read anew from the same bytes is that stock icon.
        std::unique_ptr<CktGraphicsImage> copy(CktGraphicsImage::CreateFromBundleImage(name));
        ASSERT_NE(copy, nullptr);
        // The copy is a different object from the shared picture, so it can be recognised by
        // content but not by pointer.
        EXPECT_EQ(CktStockImages::GetIconTypeOfSignature(copy.get()), type);
    }
    EXPECT_EQ(crcs.size(), 71u);
    EXPECT_EQ(CktStockImages::GetIconTypeName(kIconTypeFolder), CString(u"folder"));
    EXPECT_EQ(CktStockImages::GetIconTypeName(kIconTypeTrafficLightsRed), CString(u"traffic-lights-red"));

    // Pictures that are no stock icon, and types outside the table.
    EXPECT_EQ(CktStockImages::GetIconTypeOfSignature(CktStockImages::GetTextNotesImage()), 0);
    EXPECT_EQ(CktStockImages::GetIconTypeOfSignature(nullptr), 0);
    EXPECT_EQ(CktStockImages::GetIconTypeImage(static_cast<EktIconType>(0)), nullptr);
    EXPECT_EQ(CktStockImages::GetIconTypeImage(static_cast<EktIconType>(72)), nullptr);
}

// No stock picture has the bytes of another: the signature identifies the picture.
TEST(CktStockImagesTest, EveryBundlePictureIsDistinct)
{
    // Pictures are loaded straight from the bundle by name, so a clash shows up between groups
    // too, such as an icon and a priority, which the sets of the other tests would miss.
    std::set<uint32_t> crcs;
    std::vector<std::string> names;
    for (int32_t t = 1; t <= 71; ++t)
        names.push_back(CktStockImages::GetIconTypeName(static_cast<EktIconType>(t)).GetUTF8());
    for (int32_t i = 1; i <= 9; ++i) {
        names.push_back("priority0" + std::to_string(i));
        names.push_back("percentageDone0" + std::to_string(i));
    }
    for (const char* single : {"TextNotes", "BusinessButtonRefresh", "BusinessButtonPin", "BusinessButtonCollapse",
                               "BusinessButtonExpand", "DefaultBusinessIcon", "Reminder", "attachment",
                               "CommandTaskMarkerGroup", "CommandIconMarkerGroup", "CommandColorMarkerGroup",
                               "Resources", "CommandTextMarkerGroup", "ReviewComments", "TopicTag", "Bookmark"})
        names.push_back(single);
    for (const std::string& name : names) {
        auto image = Bundle(name.c_str());
        ASSERT_NE(image, nullptr) << name;
        crcs.insert(Crc(image.get()));
    }
    // 71 icons, 9 priorities, 9 percentages and 16 single pictures make 105. The check guards the
    // list itself, so that a forgotten name can't pass unnoticed.
    EXPECT_EQ(names.size(), 105u);
    EXPECT_EQ(crcs.size(), names.size());
}

// Priority pictures are told apart at their own size: each differs clearly from the next, and
// 1 from 2 over a good part of the picture.
TEST(CktStockImagesTest, NeighbouringPrioritiesAreToldApartAtFullSize)
{
    // Counts the pixels in which at least one of the four channels differs by more than 96 of 255.
    // A difference of 96 does not count, 97 does, and faint antialiasing differences are thus
    // ignored.
    const auto clearlyDifferent = [](const TestSupport::TestBitmap& a, const TestSupport::TestBitmap& b) {
        int count = 0;
        // Steps one RGBA pixel at a time and stops at the end of the shorter buffer, so pictures
        // of unequal size are compared over their common length.
        for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
            // The largest channel difference decides, so a pixel that changes in several channels
            // is still counted once.
            int most = 0;
            for (size_t c = 0; c < 4; ++c)
                most = std::max(most, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
            count += most > 96 ? 1 : 0;
        }
        return count;
    };
    std::vector<TestSupport::TestBitmap> pictures;
    for (int i = 1; i <= 9; ++i) {
        // Reads the PNG file by a path relative to the fixtures folder, so the resources must lie
        // at that place beside the tests.
        pictures.push_back(TestSupport::ReadPng(TestFixturesDir() + "/../../Resources/Images/priority0" + std::to_string(i) + ".png"));
        ASSERT_EQ(16, pictures.back().width) << i;
    }
    EXPECT_GE(clearlyDifferent(pictures[0], pictures[1]), 20);
    // Written as i + 1 < size because size() - 1 would wrap round to a huge value for an empty
    // list. Nine pictures give eight pairs.
    for (size_t i = 0; i + 1 < pictures.size(); ++i)
        EXPECT_GE(clearlyDifferent(pictures[i], pictures[i + 1]), 2) << "priorities " << i + 1 << " and " << i + 2;
}

}  // namespace CktStockImagesTests
