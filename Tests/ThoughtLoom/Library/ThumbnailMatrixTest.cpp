// The thumbnail grid's geometry and selection as numbers, its cells' geometry, and the folder
// tree items the library lists.
#include "ApplicationTestSupport.h"

#include "FileSystemItem.h"
#include "ImagePreviewCell.h"
#include "ThumbnailMatrix.h"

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
    m_matrix.MouseUp(gapStart.origin);
    EXPECT_FALSE(m_matrix.IsAutoscrolling());

    // Both corners outside the cells' area: nothing new, though the band crosses cells.
    m_matrix.DeselectAllCells();
    m_matrix.SelectCellsInRect(CGRect{{-50, -50}, {2000, 2000}});
    EXPECT_EQ("", Selection(m_matrix));
}

TEST_F(ThumbnailMatrixTest, DraggingHandsTheSelectionToTheDataSource)
{
    size_t dragged = 0;
    m_matrix.m_startDrag = [&](std::vector<std::pair<std::string, std::vector<unsigned char>>>&& items, int pressed, size_t count) {
        EXPECT_EQ(1u, items.size());
        EXPECT_EQ(5, pressed);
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

}  // namespace ThoughtLoomTest
