// The thumbnail grid's geometry and selection as numbers, its cells' geometry, and the folder
// tree items the library lists.
#include "ApplicationTestSupport.h"

#include "FileSystemItem.h"
#include "ImagePreviewCell.h"
#include "ThumbnailMatrix.h"

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFString.h>
#include <Quartz/CGColor.h>
#include <Quartz/CGContext.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

namespace ThoughtLoomTest {

namespace ThumbnailTestSupport {

// Every text 7 points a letter, one line 14 points high.
void FixedText()
{
    ImagePreviewCell::SetTextMeasurer(
        [](const CString& text, CGFloat width) { return CGSize{std::min(width, 7.0f * static_cast<CGFloat>(text.GetLength())), 14.0f}; });
}

struct Source : ThumbnailMatrixDataSource {
    int NumberOfCells(ThumbnailMatrix*) override { return count; }
    ThumbnailImage ImageForCell(ThumbnailMatrix*, ImagePreviewCell& cell, int index) override
    {
        cell.SetLabel(CString(std::to_string(index).c_str()));
        return nullptr;
    }
    bool CanWriteCells() override { return writes; }
    bool WriteCells(ThumbnailMatrix*, const std::vector<int>& indexes,
                    std::vector<std::pair<std::string, std::vector<unsigned char>>>& items) override
    {
        written = indexes;
        if (answer)
            items.emplace_back("text/uri-list", std::vector<unsigned char>{'x'});
        return answer;
    }
    int count = 10;
    bool writes = true;
    bool answer = true;
    std::vector<int> written;
};

struct Delegate : ThumbnailMatrixDelegate {
    void SelectionDidChange(ThumbnailMatrix*) override { ++notices; }
    bool HandleKeyEvent(uint16_t key, uint32_t) override { return key == ThumbnailMatrix::kKeyDelete; }
    void WillChangeColumnCount(ThumbnailMatrix* m, int n) override { calls.push_back("will " + std::to_string(n) + " " + std::to_string(m->GetColumns())); }
    void DidChangeColumnCount(ThumbnailMatrix* m, int n) override { calls.push_back("did " + std::to_string(n) + " " + std::to_string(m->GetColumns())); }
    int notices = 0;
    std::vector<std::string> calls;
};

std::string Selection(const ThumbnailMatrix& matrix)
{
    std::string text;
    for (int index : matrix.SelectedCellIndexes())
        text += (text.empty() ? "" : ",") + std::to_string(index);
    return text;
}

CGPoint Middle(const ThumbnailMatrix& matrix, int index)
{
    const CGRect frame = matrix.GetCellFrame(index);
    return CGPoint{frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2};
}

// An opaque picture of one colour.
ThumbnailImage SolidPicture(int width, int height, CGFloat red, CGFloat green, CGFloat blue)
{
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGContextRef bitmap = CGBitmapContextCreate(nullptr, static_cast<size_t>(width), static_cast<size_t>(height), 8, 0, space,
                                                kCGImageAlphaPremultipliedLast);
    CGColorSpaceRelease(space);
    CGContextSetRGBFillColor(bitmap, red, green, blue, 1);
    CGContextFillRect(bitmap, CGRect{{0, 0}, {static_cast<CGFloat>(width), static_cast<CGFloat>(height)}});
    CGImageRef image = CGBitmapContextCreateImage(bitmap);
    CGContextRelease(bitmap);
    return MakeThumbnailImage(image);
}

// A drag picture's pixel: alpha and premultiplied red, green and blue.
struct Pixel {
    int a, r, g, b;
    bool operator==(const Pixel&) const = default;
};

Pixel PixelAt(const ThumbnailDragPicture& picture, int x, int y)
{
    const uint32_t value = ThumbnailDragImage::PixelAt(picture, x, y);
    return Pixel{static_cast<int>(value >> 24), static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                 static_cast<int>(value & 0xFF)};
}

// The width and height a PNG file states; zero when it cannot be read.
CGSize PngSize(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof header))
        return CGSize{0, 0};
    const auto number = [&](int at) {
        return static_cast<CGFloat>((header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]);
    };
    return CGSize{number(16), number(20)};
}

struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    void Add(int x, int y)
    {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    bool Empty() const { return right < left; }
    double CentreX() const { return (left + right + 1) / 2.0; }
    double CentreY() const { return (top + bottom + 1) / 2.0; }
};

struct PictureSource : Source {
    ThumbnailImage ImageForCell(ThumbnailMatrix*, ImagePreviewCell&, int) override { return SolidPicture(200, 100, 0, 0, 1); }
};

}  // namespace ThumbnailTestSupport

class ThumbnailMatrixTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ThumbnailTestSupport::FixedText();
        m_matrix.SetDataSource(&m_source);
        m_matrix.SetDelegate(&m_delegate);
        // Four columns of 120 points fit 500 points with more than 4 between them.
        m_matrix.SetCellSize(CGSize{120, 90});
        m_matrix.SetVisibleSize(CGSize{500, 300});
        m_matrix.ReloadData();
    }
    void TearDown() override { ImagePreviewCell::SetTextMeasurer(nullptr); }

    ThumbnailTestSupport::Source m_source;
    ThumbnailTestSupport::Delegate m_delegate;
    ThumbnailMatrix m_matrix;
};

TEST_F(ThumbnailMatrixTest, ReloadLaysCellsInRowsAndDisablesTheRest)
{
    EXPECT_EQ(4, m_matrix.PossibleNumberOfColumns());
    EXPECT_EQ(3, m_matrix.GetRows());
    EXPECT_EQ(12, m_matrix.GetCellCount());
    EXPECT_FALSE(m_matrix.GetCell(10).IsEnabled());
    EXPECT_EQ("9", Utf8(m_matrix.GetCell(9).GetLabel()));
    m_matrix.SelectAll();
    EXPECT_EQ("0,1,2,3,4,5,6,7,8,9", ThumbnailTestSupport::Selection(m_matrix));
    m_matrix.DeselectAllCells();
    m_matrix.SetSelectionFrom(5, 11, 5, true);
    EXPECT_EQ("5,6,7,9", ThumbnailTestSupport::Selection(m_matrix));
    // Three rows of 90 with 4 between them are lower than the visible height.
    EXPECT_EQ(300, m_matrix.GetFrameSize().height);

    m_source.count = 0;
    m_matrix.ReloadData();
    EXPECT_EQ(0, m_matrix.GetRows());
    EXPECT_EQ(300, m_matrix.GetFrameSize().height);
}

TEST_F(ThumbnailMatrixTest, ColumnsFollowTheWidthAndKeepTheSelection)
{
    m_matrix.SelectCells({2, 5});
    m_delegate.calls.clear();
    m_matrix.SetVisibleSize(CGSize{1000, 300});
    // Columns are added while one more still leaves more than 4 points: 8 of 120 in 1000.
    EXPECT_EQ((std::vector<std::string>{"will 4 4", "did 4 8"}), m_delegate.calls);
    EXPECT_EQ(8, m_matrix.GetColumns());
    EXPECT_EQ(2, m_matrix.GetRows());
    EXPECT_EQ("2,5", ThumbnailTestSupport::Selection(m_matrix));
    EXPECT_EQ("5", Utf8(m_matrix.GetCell(5).GetLabel()));
    EXPECT_NEAR((1000.0f - 8 * 120) / 7, m_matrix.GetHorizontalSpacing(), 1e-4);

    // Exactly one cell wide: one column with 4 points of spacing; narrower still keeps one.
    for (CGFloat width : {120.0f, 60.0f, 1.0f}) {
        SCOPED_TRACE(width);
        m_matrix.SetVisibleSize(CGSize{width, 300});
        EXPECT_EQ(1, m_matrix.GetColumns());
        EXPECT_EQ(1, m_matrix.PossibleNumberOfColumns());
        EXPECT_EQ(4.0f, m_matrix.GetHorizontalSpacing());
        m_matrix.ReloadData();
        EXPECT_EQ(10, m_matrix.GetRows());
    }
}

TEST_F(ThumbnailMatrixTest, SliderAndSizeBounds)
{
    const struct {
        double factor;
        CGFloat width, height;
    } cases[] = {{-1, 120, 90}, {0, 120, 90}, {0.5, 300, 225}, {1, 480, 360}, {7, 480, 360}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        m_matrix.TakeSizeFactor(c.factor);
        EXPECT_EQ(c.width, m_matrix.GetCellSize().width);
        EXPECT_EQ(c.height, m_matrix.GetCellSize().height);
    }
    EXPECT_EQ(1.0, m_matrix.GetSizeFactor());
    m_matrix.SetMinimumCellSize(CGSize{0, -5});
    EXPECT_EQ(1.0f, m_matrix.GetMinimumCellSize().width);
    EXPECT_EQ(1.0f, m_matrix.GetMinimumCellSize().height);
}

TEST_F(ThumbnailMatrixTest, SingleSelectionRulesAndKeys)
{
    m_matrix.SetAllowsMultipleSelection(false);
    const int notices = m_delegate.notices;
    m_matrix.SelectAll();
    EXPECT_EQ(notices, m_delegate.notices);
    EXPECT_TRUE(m_matrix.ValidateMenuItem("selectAll:"));
    EXPECT_FALSE(m_matrix.ValidateMenuItem("copy:"));

    m_matrix.SelectCell(1);
    EXPECT_TRUE(m_matrix.KeyDown(ThumbnailMatrix::kKeyRight, ThumbnailMatrix::kModifierShift));
    EXPECT_EQ("2", ThumbnailTestSupport::Selection(m_matrix));
    const int before = m_delegate.notices;
    EXPECT_TRUE(m_matrix.KeyDown(ThumbnailMatrix::kKeyDelete, 0));
    EXPECT_EQ(before, m_delegate.notices);

    // A rubber band over four thumbnails selects one.
    m_matrix.DeselectAllCells();
    m_matrix.SelectCellsInRect(CGRect{{10, 10}, {200, 150}});
    EXPECT_EQ("0", ThumbnailTestSupport::Selection(m_matrix));
    EXPECT_EQ(0, m_matrix.IndexOfSelectedCell());
    m_matrix.DeselectAllCells();
    EXPECT_EQ(ThumbnailMatrix::kNotFound, m_matrix.IndexOfSelectedCell());
}

TEST_F(ThumbnailMatrixTest, MousePressesAndToggles)
{
    using ThumbnailTestSupport::Middle;
    using ThumbnailTestSupport::Selection;
    m_matrix.MouseDown(Middle(m_matrix, 1), 0, 1);
    m_matrix.MouseUp(Middle(m_matrix, 1));
    EXPECT_EQ("1", Selection(m_matrix));
    m_matrix.MouseDown(Middle(m_matrix, 6), ThumbnailMatrix::kModifierControl, 1);
    m_matrix.MouseUp(Middle(m_matrix, 6));
    EXPECT_EQ("1,6", Selection(m_matrix));
    // A click on one of several leaves it alone selected.
    m_matrix.MouseDown(Middle(m_matrix, 6), 0, 1);
    m_matrix.MouseUp(Middle(m_matrix, 6));
    EXPECT_EQ("6", Selection(m_matrix));

    // The spacing between two thumbnails and a disabled cell are empty area.
    const CGRect first = m_matrix.GetCellFrame(0);
    const CGPoint gap{first.origin.x + first.size.width + 1, 20};
    EXPECT_EQ(-1, m_matrix.CellAtPoint(gap));
    for (CGPoint empty : {gap, Middle(m_matrix, 11)}) {
        m_matrix.SelectCell(3);
        m_matrix.MouseDown(empty, 0, 1);
        m_matrix.MouseUp(empty);
        EXPECT_EQ("", Selection(m_matrix));
    }
    // Without an empty selection the only selected thumbnail stays when toggled.
    m_matrix.SetAllowsEmptySelection(false);
    m_matrix.SelectCell(4);
    m_matrix.MouseDown(Middle(m_matrix, 4), ThumbnailMatrix::kModifierControl, 1);
    m_matrix.MouseUp(Middle(m_matrix, 4));
    EXPECT_EQ("4", Selection(m_matrix));
}

TEST_F(ThumbnailMatrixTest, RubberBandSelectsWhatItTouchesAndRestores)
{
    using ThumbnailTestSupport::Selection;
    m_matrix.SelectCell(9);
    const CGRect gapStart{{124 * 0 + 121, 92}, {0, 0}};
    m_matrix.MouseDown(gapStart.origin, ThumbnailMatrix::kModifierShift, 1);
    m_matrix.MouseDragged(CGPoint{300, 100});
    EXPECT_TRUE(m_matrix.IsAutoscrolling());
    // The band starts in the gap below row 0: columns 1 and 2 of row 1, added to what was
    // selected at the press.
    EXPECT_EQ("5,6,9", Selection(m_matrix));
    m_matrix.MouseDragged(gapStart.origin);
    EXPECT_EQ("9", Selection(m_matrix));

    // The timer's autoscroll with the pointer where it now is (the view scrolled under a still
    // pointer): the view is scrolled towards it and the band reaches it.
    std::vector<CGPoint> scrolledTo;
    m_matrix.m_autoscroll = [&](CGPoint point) { scrolledTo.push_back(point); };
    m_matrix.DoTimedAutoscroll(CGPoint{420, 190});
    ASSERT_FALSE(scrolledTo.empty());
    EXPECT_EQ(190, scrolledTo.back().y);
    EXPECT_EQ("5,6,7,9", Selection(m_matrix));
    EXPECT_EQ(190 - 92, m_matrix.GetDragSelectRect().size.height);
    m_matrix.MouseUp(gapStart.origin);
    EXPECT_FALSE(m_matrix.IsAutoscrolling());
    // After the release the timer's last tick does nothing.
    scrolledTo.clear();
    m_matrix.DoTimedAutoscroll(CGPoint{300, 250});
    EXPECT_TRUE(scrolledTo.empty());
    EXPECT_EQ("5,6,7,9", Selection(m_matrix));
    m_matrix.m_autoscroll = nullptr;

    // Both corners outside the cells' area: nothing new, though the band crosses cells.
    m_matrix.DeselectAllCells();
    m_matrix.SelectCellsInRect(CGRect{{-50, -50}, {2000, 2000}});
    EXPECT_EQ("", Selection(m_matrix));
}

TEST_F(ThumbnailMatrixTest, DraggingHandsTheSelectionToTheDataSource)
{
    size_t dragged = 0;
    m_matrix.m_startDrag = [&](std::vector<std::pair<std::string, std::vector<unsigned char>>>&& items, int pressed, size_t count,
                               const ThumbnailDragPicture& picture) {
        EXPECT_EQ(1u, items.size());
        EXPECT_EQ(5, pressed);
        // Thumbnails without a picture drag without one.
        EXPECT_EQ(nullptr, picture);
        dragged = count;
    };
    m_matrix.SelectCells({2, 5});
    const CGPoint press = ThumbnailTestSupport::Middle(m_matrix, 5);
    m_matrix.MouseDown(press, 0, 1);
    m_matrix.MouseDragged(CGPoint{press.x + 2, press.y});
    EXPECT_EQ(0u, dragged);
    m_matrix.MouseDragged(CGPoint{press.x + 10, press.y});
    EXPECT_EQ(2u, dragged);
    EXPECT_EQ((std::vector<int>{2, 5}), m_source.written);
    m_matrix.MouseUp(CGPoint{press.x + 10, press.y});
    EXPECT_EQ("2,5", ThumbnailTestSupport::Selection(m_matrix));

    // A data source that writes nothing: no drag, and the release selects the pressed one.
    m_source.answer = false;
    dragged = 0;
    m_matrix.MouseDown(press, 0, 1);
    m_matrix.MouseDragged(CGPoint{press.x + 10, press.y});
    m_matrix.MouseUp(CGPoint{press.x + 10, press.y});
    EXPECT_EQ(0u, dragged);
    EXPECT_EQ("5", ThumbnailTestSupport::Selection(m_matrix));

    const struct {
        size_t count;
        const char* badge;
    } badges[] = {{1, ""}, {2, "dragBadge1-2"}, {99, "dragBadge1-2"}, {150, "dragBadge3"}, {1000, "dragBadge4"}, {10000, "dragBadge5"}};
    for (const auto& b : badges)
        EXPECT_EQ(b.badge, ThumbnailMatrix::BadgeNameForCount(b.count));
}

TEST(ThumbnailDragImageTest, TheThumbnailIsDimmedAndSeveralCarryABadgeWithTheirCount)
{
    using ThumbnailTestSupport::PixelAt;
    const ThumbnailImage blue = ThumbnailTestSupport::SolidPicture(200, 100, 0, 0, 1);
    const ThumbnailDragPicture dimmed = ThumbnailDragImage::MakeDimmed(blue.get(), CGSize{124, 64});
    ASSERT_NE(nullptr, dimmed);
    ASSERT_EQ(120, ThumbnailDragImage::PictureSize(dimmed).width);
    ASSERT_EQ(60, ThumbnailDragImage::PictureSize(dimmed).height);
    // The whole picture, scaled, at 0.6 opacity: 153 of 255.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{60, 30}, std::pair{119, 59}, std::pair{119, 0}}) {
        const ThumbnailTestSupport::Pixel pixel = PixelAt(dimmed, x, y);
        EXPECT_NEAR(153, pixel.a, 1) << x << "," << y;
        EXPECT_NEAR(153, pixel.b, 1) << x << "," << y;
        EXPECT_EQ(0, pixel.r + pixel.g) << x << "," << y;
    }
    EXPECT_EQ(nullptr, ThumbnailDragImage::MakeDimmed(nullptr, CGSize{124, 64}));
    EXPECT_EQ(nullptr, ThumbnailDragImage::MakeDimmed(blue.get(), CGSize{4, 64}));
    const std::vector<unsigned char> png = ThumbnailDragImage::EncodePng(dimmed);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(0x89, png[0]);
    EXPECT_EQ('P', png[1]);
    EXPECT_TRUE(ThumbnailDragImage::EncodePng(nullptr).empty());

    const std::string images = CFStringGetUTF8(CFBundleGetResourcesPath(CFBundleGetMainBundle())) + "/Images/";
    const struct {
        size_t count;
        const char* badge;
    } cases[] = {{1, ""}, {2, "dragBadge1-2"}, {42, "dragBadge1-2"}, {150, "dragBadge3"}, {2024, "dragBadge4"}, {12345, "dragBadge5"}};
    int lastTextWidth = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        const ThumbnailDragPicture badged = ThumbnailDragImage::WithBadge(dimmed, c.count);
        ASSERT_NE(nullptr, badged);
        if (*c.badge == 0) {
            EXPECT_EQ(dimmed.get(), badged.get());
            continue;
        }
        const CGSize badge = ThumbnailTestSupport::PngSize(images + c.badge + ".png");
        ASSERT_GT(badge.width, 0) << c.badge;
        const int badgeWidth = static_cast<int>(badge.width);
        const int badgeHeight = static_cast<int>(badge.height);
        // The badge sits 5 points from the right and the bottom; everything else is the dimmed
        // thumbnail; the count is white and centred on the badge.
        ThumbnailTestSupport::Box changed, text;
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 120; ++x) {
                const ThumbnailTestSupport::Pixel pixel = PixelAt(badged, x, y);
                if (!(pixel == PixelAt(dimmed, x, y)))
                    changed.Add(x, y);
                const bool insideRim = x >= 120 - 5 - badgeWidth + 3 && x < 120 - 5 - 3 && y >= 60 - 5 - badgeHeight + 3 && y < 60 - 5 - 3;
                if (insideRim && pixel.a == 255 && pixel.r > 200 && pixel.g > 200 && pixel.b > 200)
                    text.Add(x, y);
            }
        }
        EXPECT_EQ(120 - 5 - badgeWidth, changed.left);
        EXPECT_EQ(120 - 5 - 1, changed.right);
        EXPECT_EQ(60 - 5 - badgeHeight, changed.top);
        EXPECT_EQ(60 - 5 - 1, changed.bottom);
        ASSERT_FALSE(text.Empty());
        EXPECT_NEAR(120 - 5 - badgeWidth / 2.0, text.CentreX(), 1.5);
        EXPECT_NEAR(60 - 5 - badgeHeight / 2.0, text.CentreY(), 1.5);
        // More digits, wider text: the count is drawn, not a fixed mark.
        const int textWidth = text.right - text.left + 1;
        EXPECT_GT(textWidth, lastTextWidth);
        lastTextWidth = textWidth;
    }
}

TEST_F(ThumbnailMatrixTest, APressPreparesTheDragPictureAndTheDragCarriesTheBadge)
{
    ThumbnailTestSupport::PictureSource pictures;
    m_matrix.SetDataSource(&pictures);
    m_matrix.ReloadData();
    std::vector<ThumbnailDragPicture> started;
    m_matrix.m_startDrag = [&](std::vector<std::pair<std::string, std::vector<unsigned char>>>&&, int, size_t,
                               const ThumbnailDragPicture& picture) { started.push_back(picture); };
    const CGPoint press = ThumbnailTestSupport::Middle(m_matrix, 5);
    // A picture of 2:1 fills a 120 x 90 cell's width: 120 x 60, less 4 each way.
    m_matrix.MouseDown(press, 0, 1);
    ASSERT_NE(nullptr, m_matrix.GetDragImage());
    EXPECT_EQ(116, ThumbnailDragImage::PictureSize(m_matrix.GetDragImage()).width);
    EXPECT_EQ(56, ThumbnailDragImage::PictureSize(m_matrix.GetDragImage()).height);
    const ThumbnailDragPicture one = m_matrix.GetDragImage();
    m_matrix.MouseDragged(CGPoint{press.x + 10, press.y});
    m_matrix.MouseUp(CGPoint{press.x + 10, press.y});
    EXPECT_EQ(nullptr, m_matrix.GetDragImage());

    m_matrix.SelectCells({2, 5});
    m_matrix.MouseDown(press, 0, 1);
    m_matrix.MouseDragged(CGPoint{press.x + 10, press.y});
    ASSERT_EQ(2u, started.size());
    EXPECT_EQ(one.get(), started[0].get());
    ASSERT_NE(nullptr, started[1]);
    // Inside the badge's right end, 5 points in from the corner, the blue is covered.
    const ThumbnailTestSupport::Pixel corner = ThumbnailTestSupport::PixelAt(started[1], 116 - 5 - 4, 56 - 5 - 10);
    EXPECT_EQ(255, corner.a);
    EXPECT_GT(corner.r, corner.b);

    // The platform's drag took the release: the next press drags again.
    m_matrix.MouseDown(press, 0, 1);
    m_matrix.MouseDragged(CGPoint{press.x + 10, press.y});
    EXPECT_EQ(3u, started.size());
    m_matrix.MouseUp(CGPoint{press.x + 10, press.y});

    // A toggling press prepares no drag.
    m_matrix.MouseDown(ThumbnailTestSupport::Middle(m_matrix, 3), ThumbnailMatrix::kModifierShift, 1);
    EXPECT_EQ(nullptr, m_matrix.GetDragImage());
    m_matrix.MouseUp(ThumbnailTestSupport::Middle(m_matrix, 3));
}

TEST(ImagePreviewCellTest, ImageRectsAndCellSizes)
{
    ThumbnailTestSupport::FixedText();
    ImagePreviewCell cell;
    cell.SetDummySize(CGSize{200, 100});
    const CGRect wide = cell.ImageRectForBounds(CGRect{{0, 0}, {100, 100}});
    EXPECT_EQ(100, wide.size.width);
    EXPECT_EQ(50, wide.size.height);
    EXPECT_EQ(25, wide.origin.y);
    cell.SetImageAlignment(ImagePreviewCell::kAlignBottomRight);
    EXPECT_EQ(50, cell.ImageRectForBounds(CGRect{{0, 0}, {100, 100}}).origin.y);
    cell.SetDummySize(CGSize{10, 10});
    const CGRect small = cell.ImageRectForBounds(CGRect{{0, 0}, {100, 50}});
    EXPECT_EQ(50, small.size.width);
    EXPECT_EQ(50, small.size.height);
    EXPECT_EQ(0, cell.ImageRectForBounds(CGRect{{5, 5}, {0, 50}}).size.width);

    ImagePreviewCell square;
    square.SetDummySize(CGSize{120, 120});
    const CGSize size = square.CellSizeForBounds(CGRect{{0, 0}, {120, 1000000}});
    EXPECT_EQ(120, size.width);
    EXPECT_EQ(120, size.height);

    // With a label the strip is one line high, however long the title.
    ImagePreviewCell labelled = square;
    labelled.SetShowsLabel(true);
    labelled.SetLabel(CString(u"A very long title that does not fit on one line at all"));
    CGRect image;
    CGRect area;
    CGRect text;
    labelled.CalculateRects(CGRect{{0, 0}, {120, 120}}, &image, &area, &text);
    EXPECT_EQ(14, text.size.height);
    EXPECT_EQ(4 + 112 - 14, text.origin.y);
    EXPECT_EQ(112 - 14 - 4, area.size.height);
    EXPECT_EQ(112, text.size.width);

    // Copies carry the placeholder and the flags.
    ImagePreviewCell copy = labelled;
    EXPECT_TRUE(copy.HasDummyImage());
    EXPECT_TRUE(copy.ShowsLabel());
    EXPECT_FALSE(copy.IsLabelEditPoint(CGRect{{0, 0}, {120, 120}}, CGPoint{60, 110}, false));
    ImagePreviewCell::SetTextMeasurer(nullptr);
}

// A cell made from a picture is labelled with its name; attributes give picture and label; the
// label is edited in place where it is drawn, only with Alt and inside it.
TEST(ImagePreviewCellTest, PictureCellsAttributesScalingAndTheLabelsEditPlace)
{
    ThumbnailTestSupport::FixedText();
    const ThumbnailImage picture = ThumbnailTestSupport::SolidPicture(200, 100, 1, 0, 0);
    const ImagePreviewCell named(picture, CString(u"Sunset"));
    EXPECT_EQ(picture, named.GetImage());
    EXPECT_FALSE(named.HasDummyImage());
    EXPECT_EQ("Sunset", Utf8(named.GetLabel()));
    EXPECT_EQ("", Utf8(ImagePreviewCell(picture, CString()).GetLabel()));

    ImagePreviewCell cell;
    cell.SetDummySize(CGSize{50, 50});
    const ThumbnailImage other = ThumbnailTestSupport::SolidPicture(10, 20, 0, 1, 0);
    cell.SetAttributes({{ImagePreviewCell::kImageAttributeKey, other}, {ImagePreviewCell::kTitleAttributeKey, CString(u"Leaf")}});
    EXPECT_EQ(other, cell.GetImage());
    EXPECT_FALSE(cell.HasDummyImage());
    EXPECT_EQ("Leaf", Utf8(cell.GetLabel()));
    // The same attributes again leave a label changed since.
    cell.SetLabel(CString(u"Renamed"));
    cell.SetAttributes(cell.GetAttributes());
    EXPECT_EQ("Renamed", Utf8(cell.GetLabel()));
    // Attributes without a key take its value away.
    cell.SetAttributes({{ImagePreviewCell::kTitleAttributeKey, CString(u"Bare")}});
    EXPECT_EQ(nullptr, cell.GetImage());
    EXPECT_EQ("Bare", Utf8(cell.GetLabel()));
    // Copies keep attributes, scaling and tag.
    cell.SetImageScaling(ImagePreviewCell::kScaleNone);
    cell.SetTag(7);
    const ImagePreviewCell copy = cell;
    EXPECT_EQ(ImagePreviewCell::kScaleNone, copy.GetImageScaling());
    EXPECT_EQ(7, copy.GetTag());
    EXPECT_EQ(cell.GetAttributes(), copy.GetAttributes());

    // A 200 x 100 picture in a 120 x 120 frame: its rectangle is 112 x 56 at the inner top, so
    // the label, 7 points a letter, starts 56 + 8 below the frame's top.
    ImagePreviewCell labelled(picture, CString(u"Sunset"));
    labelled.SetShowsLabel(true);
    labelled.SetImageAlignment(ImagePreviewCell::kAlignTop);
    const CGRect frame{{10, 20}, {120, 120}};
    const CGRect edit = labelled.LabelEditRect(frame);
    EXPECT_EQ(10 + (120 - 42) / 2, edit.origin.x);
    EXPECT_EQ(20 + 56 + 8, edit.origin.y);
    EXPECT_EQ(42, edit.size.width);
    EXPECT_EQ(14, edit.size.height);
    const CGPoint inside{edit.origin.x + 20, edit.origin.y + 7};
    EXPECT_TRUE(labelled.IsLabelEditPoint(frame, inside, true));
    EXPECT_FALSE(labelled.IsLabelEditPoint(frame, inside, false));
    EXPECT_FALSE(labelled.IsLabelEditPoint(frame, CGPoint{edit.origin.x - 2, inside.y}, true));
    EXPECT_FALSE(labelled.IsLabelEditPoint(frame, CGPoint{inside.x, frame.origin.y + 30}, true));
    ImagePreviewCell::SetTextMeasurer(nullptr);
}

// Cells found by their tag; the label edited at an Alt-click; Copy hands the selection to the
// data source as a drag does.
TEST_F(ThumbnailMatrixTest, TagsLabelEditsAndCopy)
{
    for (int index = 0; index < m_matrix.GetCellCount(); ++index)
        m_matrix.GetCell(index).SetTag(index % 4 == 1 ? 5 : 0);
    const int before = m_delegate.notices;
    // The last cell holding the tag, in index order.
    EXPECT_TRUE(m_matrix.SelectCellWithTag(5));
    EXPECT_EQ("9", ThumbnailTestSupport::Selection(m_matrix));
    EXPECT_EQ(before + 1, m_delegate.notices);
    EXPECT_FALSE(m_matrix.SelectCellWithTag(3));
    EXPECT_EQ("9", ThumbnailTestSupport::Selection(m_matrix));

    // Copy: what the data source writes for the selection.
    std::vector<std::pair<std::string, std::vector<unsigned char>>> items;
    m_matrix.SelectCells({2});
    EXPECT_TRUE(m_matrix.Copy(items));
    EXPECT_EQ((std::vector<int>{2, 9}), m_source.written);
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ("text/uri-list", items[0].first);
    m_source.answer = false;
    EXPECT_FALSE(m_matrix.Copy(items));
    EXPECT_TRUE(items.empty());
    m_source.answer = true;
    m_source.writes = false;
    EXPECT_FALSE(m_matrix.Copy(items));
    m_source.writes = true;
    m_matrix.DeselectAllCells();
    m_source.written.clear();
    EXPECT_FALSE(m_matrix.Copy(items));
    EXPECT_TRUE(m_source.written.empty());

    // Cell 1 shows its label "1" below its picture's place.
    const CGRect label = m_matrix.LabelEditRect(1);
    const CGPoint onLabel{label.origin.x + label.size.width / 2, label.origin.y + label.size.height / 2};
    EXPECT_EQ(1, m_matrix.LabelEditCellAt(onLabel, true));
    EXPECT_EQ(-1, m_matrix.LabelEditCellAt(onLabel, false));
    EXPECT_EQ(-1, m_matrix.LabelEditCellAt(CGPoint{500, 280}, true));
    m_matrix.SetCellLabel(1, CString(u"Harbour"));
    EXPECT_EQ("Harbour", Utf8(m_matrix.GetCell(1).GetLabel()));
    // Cells past the thumbnails take no edit.
    const CGRect blank = m_matrix.LabelEditRect(11);
    EXPECT_EQ(-1, m_matrix.LabelEditCellAt(CGPoint{blank.origin.x + blank.size.width / 2, blank.origin.y + 7}, true));
}

TEST(FileSystemItemTest, ListsOnDemandAndTellsImages)
{
    const std::string root = MakeTestFolder("items");
    std::filesystem::create_directories(root + "/Sub/Deeper");
    std::ofstream(root + "/photo.JPG") << "x";
    std::ofstream(root + "/photo.png") << "x";
    std::ofstream(root + "/.DS_Store") << "x";
    std::ofstream(root + "/notes.txt") << "x";
    std::filesystem::create_symlink(root + "/photo.png", root + "/link.png");

    FileSystemItem missing(CString((root + "/none").c_str()));
    EXPECT_EQ(-1, missing.NumberOfChildren());
    EXPECT_EQ(nullptr, missing.GetChildren());
    EXPECT_FALSE(missing.IsFolder());

    FileSystemItem item(CString(root.c_str()));
    EXPECT_EQ(6, item.NumberOfChildren());
    EXPECT_EQ(1, item.NumberOfChildFolders());
    EXPECT_EQ(root + "/Sub", Utf8(item.GetChildFolderAt(0)->GetPath()));
    FileSystemItem* sub = item.GetChildFolderAt(0);
    EXPECT_EQ(1, sub->NumberOfChildFolders());
    EXPECT_EQ(0, sub->GetChildFolderAt(0)->NumberOfChildFolders());
    EXPECT_EQ(nullptr, sub->GetChildFolderAt(0)->GetChildFolders());
    EXPECT_EQ(sub->GetChildFolderAt(0), item.ChildWithPath(CString((root + "/Sub/Deeper/").c_str())));
    EXPECT_EQ(&item, item.ChildWithPath(CString((root + "/").c_str())));

    std::map<std::string, bool> images;
    for (const auto& child : *item.GetChildren())
        images[std::filesystem::path(Utf8(child->GetPath())).filename().string()] = child->IsImageFile();
    EXPECT_EQ((std::map<std::string, bool>{{".DS_Store", false}, {"Sub", false}, {"link.png", false},
                                           {"notes.txt", false}, {"photo.JPG", true}, {"photo.png", true}}),
              images);

    // Listed once: a new file shows only after a refresh.
    std::ofstream(root + "/late.gif") << "x";
    EXPECT_EQ(6, item.NumberOfChildren());
    item.RefreshChildren();
    EXPECT_EQ(7, item.NumberOfChildren());
    FileSystemItem fresh(CString(root.c_str()));
    fresh.RefreshChildren();
    EXPECT_EQ(7, fresh.NumberOfChildren());
}

// Entries come by name ignoring case, whatever order the disk keeps them in (the template chooser
// and the library tabs show them so); names equal but for case keep a fixed order.
TEST(FileSystemItemTest, ListsEntriesByNameIgnoringCase)
{
    const std::string root = MakeTestFolder("order");
    for (const char* name : {"c.tlat", "Beta.tlat", "a.tlat", "beta.tlat", "B.tlat", "Alpha", "10.tlat", "2.tlat"})
        std::ofstream(root + "/" + name) << "x";
    FileSystemItem item(CString(root.c_str()));
    std::vector<std::string> names;
    for (const auto& child : *item.GetChildren())
        names.push_back(std::filesystem::path(Utf8(child->GetPath())).filename().string());
    EXPECT_EQ((std::vector<std::string>{"10.tlat", "2.tlat", "a.tlat", "Alpha", "B.tlat", "Beta.tlat", "beta.tlat", "c.tlat"}), names);
}

namespace FileSystemItemTestSupport {

// The folders below an item, each counted once per path it is reached by, down to a depth.
int CountFoldersBelow(FileSystemItem* item, int depth)
{
    int count = 0;
    for (int index = 0; depth > 0 && index < std::max(0, item->NumberOfChildFolders()); ++index)
        count += 1 + CountFoldersBelow(item->GetChildFolderAt(size_t(index)), depth - 1);
    return count;
}

}  // namespace FileSystemItemTestSupport

// Links back up the tree (to the folder itself, to a folder above it, to "/") are entries but
// not folders: the tree ends.
TEST(FileSystemItemTest, LinksToAFolderOnThePathAreNotFollowed)
{
    const std::string root = MakeTestFolder("looped") + "/Images";
    std::filesystem::create_directories(root + "/Sub/Deeper");
    std::filesystem::create_directories(root + "/Other");
    std::filesystem::create_directory_symlink(".", root + "/here");
    std::filesystem::create_directory_symlink(".", root + "/again");
    std::filesystem::create_directory_symlink("..", root + "/Sub/up");
    std::filesystem::create_directory_symlink("..", root + "/Sub/Deeper/top");
    std::filesystem::create_directory_symlink("/", root + "/Sub/Deeper/system");
    // A link to a folder beside the path is followed.
    std::filesystem::create_directory_symlink("../Other", root + "/Sub/other");

    FileSystemItem item(CString(root.c_str()));
    EXPECT_EQ(4, item.NumberOfChildren());
    EXPECT_EQ(2, item.NumberOfChildFolders());
    // Sub, Sub/Deeper, Sub/other, Other.
    EXPECT_EQ(4, FileSystemItemTestSupport::CountFoldersBelow(&item, 6));
    FileSystemItem* here = item.ChildWithPath(CString((root + "/Sub/up").c_str()));
    ASSERT_NE(nullptr, here);
    EXPECT_FALSE(here->IsFolder());
    EXPECT_EQ(-1, here->NumberOfChildren());
    EXPECT_EQ(nullptr, item.ChildWithPath(CString((root + "/here/Sub").c_str())));
    EXPECT_EQ(nullptr, item.ChildWithPath(CString((root + "/Sub/Deeper/system/tmp").c_str())));
    ASSERT_NE(nullptr, item.ChildWithPath(CString((root + "/Sub/other").c_str())));
    EXPECT_TRUE(item.ChildWithPath(CString((root + "/Sub/other").c_str()))->IsFolder());

    // The same after the folder is listed again.
    item.RefreshChildren();
    EXPECT_EQ(4, FileSystemItemTestSupport::CountFoldersBelow(&item, 6));
}

}  // namespace ThoughtLoomTest
