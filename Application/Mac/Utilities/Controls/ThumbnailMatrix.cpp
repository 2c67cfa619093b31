/*
 * Lays a flat, row-by-row vector of cells out in columns and turns keys and mouse events into a
 * set of selected indexes. ReloadData fills the vector from the data source; later size changes go
 * through LayoutColumns, which hands the same cells to FlowCells when the column count changes.
 * Both keep the vector exactly rows times columns long, padded with disabled cells, and the index
 * arithmetic relies on that. A mouse gesture is a press, its drags and a release sharing the press
 * point, the drag flags and the selection kept at the press, so they must arrive in that order.
 * Selection changes end in Notify, which may run several times for one user action.
 */
#include "ThumbnailMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ThumbnailMatrixGeometry {

bool IsZero(CGRect rect)
{
    // All four numbers must be zero, so a rubber band drawn straight down, with no width but some
    // height, still counts as a band.
    return rect.origin.x == 0 && rect.origin.y == 0 && rect.size.width == 0 && rect.size.height == 0;
}

bool SameRect(CGRect a, CGRect b)
{
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width && a.size.height == b.size.height;
}

// The left and top edges belong to the rectangle, the right and bottom ones do not, so a point
// where two rectangles touch is in only one of them and an empty rectangle holds nothing.
bool Holds(CGRect rect, CGPoint point)
{
    return point.x >= rect.origin.x && point.x < rect.origin.x + rect.size.width && point.y >= rect.origin.y
           && point.y < rect.origin.y + rect.size.height;
}

// FlowCells uses this to tell a thumbnail from padding at the end of the grid; a dummy image
// counts as a picture.
bool HasPicture(const ImagePreviewCell& cell)
{
    return cell.GetImage() != nullptr || cell.HasDummyImage();
}

}  // namespace ThumbnailMatrixGeometry

ThumbnailMatrix::ThumbnailMatrix()
{
    // ReloadData copies the prototype into each cell, and only enabled cells can be picked with
    // the mouse or the arrow keys.
    m_prototype.SetEnabled(true);
}

void ThumbnailMatrix::SetMinimumCellSize(CGSize size)
{
    m_minimumSize = CGSize{size.width <= 0 ? 1.0f : size.width, size.height <= 0 ? 1.0f : size.height};
}

// Layout.

CGFloat ThumbnailMatrix::SpacingFor(int columns) const
{
    // Divides the width the cells leave free among the gaps: 500 points with three 120-point cells
    // leave 140 for two gaps, 70 each. The result is negative when the cells do not fit, which
    // LayoutColumns takes as a sign of too many columns. One column has no gap, so the divisor is
    // held at 1.
    return (m_visible.width - static_cast<CGFloat>(columns) * m_cellSize.width) / static_cast<CGFloat>(std::max(columns - 1, 1));
}

int ThumbnailMatrix::PossibleNumberOfColumns() const
{
    if (m_visible.width == m_cellSize.width)
        return 1;
    // However narrow the view, one column stays.
    return std::max(1, static_cast<int>(std::floor(m_visible.width / (m_cellSize.width + kMinimumSpacing))));
}

void ThumbnailMatrix::SetVisibleSize(CGSize size)
{
    m_visible = size;
    // SizeToCells only ever widens the frame, so the width is set here first; otherwise a narrowed
    // view would keep its old, wider frame.
    m_frame.width = size.width;
    LayoutColumns();
    // LayoutColumns leaves the frame alone when the column count stays the same, yet the spacing
    // may have changed, so the size is worked out again.
    SizeToCells();
}

void ThumbnailMatrix::SetCellSize(CGSize size)
{
    m_cellSize = size;
    LayoutColumns();
    SizeToCells();
}

void ThumbnailMatrix::TakeSizeFactor(double factor)
{
    // Width and height are interpolated separately: between 120 by 90 and 480 by 360, a factor of
    // 0.25 gives 210 by 157.5. A result that is not above zero is dropped and the present cell
    // size stays.
    const CGFloat f = static_cast<CGFloat>(std::clamp(factor, 0.0, 1.0));
    const CGFloat width = m_minimumSize.width + (m_maximumSize.width - m_minimumSize.width) * f;
    const CGFloat height = m_minimumSize.height + (m_maximumSize.height - m_minimumSize.height) * f;
    if (width > 0 && height > 0)
        SetCellSize(CGSize{width, height});
    if (m_redraw)
        m_redraw();
}

double ThumbnailMatrix::GetSizeFactor() const
{
    // The reverse of TakeSizeFactor, read from the width alone: 210 between 120 and 480 is 90 /
    // 360, or 0.25. Without a positive range the answer is 0, which also avoids dividing by zero.
    const CGFloat range = m_maximumSize.width - m_minimumSize.width;
    return range > 0 ? std::clamp((m_cellSize.width - m_minimumSize.width) / range, 0.0f, 1.0f) : 0.0;
}

void ThumbnailMatrix::SizeToCells()
{
    const CGFloat width = static_cast<CGFloat>(m_columns) * m_cellSize.width
                          + static_cast<CGFloat>(std::max(m_columns - 1, 0)) * m_spacing.width;
    const CGFloat height = static_cast<CGFloat>(m_rows) * m_cellSize.height
                           + static_cast<CGFloat>(std::max(m_rows - 1, 0)) * m_spacing.height;
    // The width can only grow here, while the height follows the rows both ways and never falls
    // below the visible height.
    m_frame.width = std::max(m_frame.width, width);
    m_frame.height = std::max(height, m_visible.height);
}

// Steps from the present column count towards one that fits, rather than computing it afresh.
// Fewer than 4 points between columns takes columns away; room for one more with over 4 points
// adds them. At exactly 4 points neither happens, so a width on the boundary keeps the count it
// has.
void ThumbnailMatrix::LayoutColumns()
{
    // Copied before the delegate is called and before FlowCells empties the selection, so that
    // what was selected on entry can be restored.
    const std::set<int> selected = m_selection;
    const int before = m_columns;
    int columns = before;
    if (SpacingFor(before) < kMinimumSpacing) {
        if (before > 1) {
            if (m_delegate != nullptr)
                m_delegate->WillChangeColumnCount(this, before);
            do {
                --columns;
            } while (SpacingFor(columns) < kMinimumSpacing && columns > 1);
        }
    } else if ((m_visible.width - static_cast<CGFloat>(before + 1) * m_cellSize.width) / static_cast<CGFloat>(before) > kMinimumSpacing
               && !m_cells.empty()) {
        if (m_delegate != nullptr)
            m_delegate->WillChangeColumnCount(this, before);
        // The test is the spacing with one column more. With 120-point cells and four columns, a
        // width of 620 gives (620 - 600) / 4 = 5, so a fifth is added; a sixth would need 720
        // points and the loop stops.
        do {
            ++columns;
        } while ((m_visible.width - static_cast<CGFloat>(columns + 1) * m_cellSize.width) / static_cast<CGFloat>(columns)
                 > kMinimumSpacing);
    }
    // Must be set before FlowCells, whose SizeToCells call reads it. For a single column
    // SpacingFor would return the whole leftover width, so the minimum is used instead.
    m_spacing.width = columns == 1 ? kMinimumSpacing : std::max(0.0f, SpacingFor(columns));
    if (columns == before)
        return;
    FlowCells(columns, selected);
    if (m_delegate != nullptr)
        m_delegate->DidChangeColumnCount(this, before);
}

void ThumbnailMatrix::FlowCells(int columns, const std::set<int>& selected)
{
    std::vector<ImagePreviewCell> cells = m_cells;
    // Only the tail is trimmed. A blank cell between thumbnails stays, because removing it would
    // shift the indexes after it and the selection is restored by index.
    while (!cells.empty() && !ThumbnailMatrixGeometry::HasPicture(cells.back()) && cells.back().GetLabel().IsEmpty())
        cells.pop_back();
    m_columns = columns;
    // Rounds up to whole rows: 10 cells in 4 columns make 3 rows, and the loop below adds 2 blanks
    // to reach 12.
    m_rows = static_cast<int>((cells.size() + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns));
    while (cells.size() < static_cast<size_t>(m_rows * m_columns)) {
        ImagePreviewCell blank = m_prototype;
        blank.SetImage(nullptr);
        // Being disabled keeps padding out of the selection; DeselectEmptyCells drops it wherever
        // it gets in.
        blank.SetEnabled(false);
        cells.push_back(blank);
    }
    m_cells = std::move(cells);
    SizeToCells();
    m_selection.clear();
    // The cells kept their order, so old indexes still name the same thumbnails; those past the
    // new end are skipped. Each restored index notifies the delegate.
    for (int index : selected) {
        if (index < GetCellCount())
            SetSelectionFrom(index, index, index, true);
    }
}

void ThumbnailMatrix::ReloadData()
{
    if (m_dataSource == nullptr)
        return;
    const int count = std::max(0, m_dataSource->NumberOfCells(this));
    m_columns = PossibleNumberOfColumns();
    m_rows = (count + m_columns - 1) / m_columns;
    // Starts every cell again from the prototype, so earlier pictures and labels are gone unless
    // the data source supplies them again.
    m_cells.assign(static_cast<size_t>(m_rows * m_columns), m_prototype);
    // Old indexes may now mean other thumbnails, so the selection and the key cell are both
    // forgotten. This is done without Notify, so the delegate hears nothing of it.
    m_selection.clear();
    m_keyCell = -1;
    SizeToCells();
    for (int index = 0; index < GetCellCount(); ++index) {
        ImagePreviewCell& cell = m_cells[static_cast<size_t>(index)];
        if (index < count) {
            // The data source receives a reference into m_cells, so it must not reload or re-flow
            // the grid from inside this call.
            if (ThumbnailImage image = m_dataSource->ImageForCell(this, cell, index))
                cell.SetImage(std::move(image));
        } else {
            cell.SetEnabled(false);
        }
    }
    if (m_redraw)
        m_redraw();
}

// With 4 columns of 120 by 90 cells and 4-point gaps, index 6 is row 1, column 2, at x 248 and y
// 94. The index is not checked against the cell count.
CGRect ThumbnailMatrix::GetCellFrame(int index) const
{
    const int columns = std::max(m_columns, 1);
    const int row = index / columns;
    const int column = index % columns;
    return CGRect{{static_cast<CGFloat>(column) * (m_cellSize.width + m_spacing.width),
                   static_cast<CGFloat>(row) * (m_cellSize.height + m_spacing.height)},
                  m_cellSize};
}

int ThumbnailMatrix::CellAtPoint(CGPoint point) const
{
    // Negative points must be turned away before the casts below, which round towards zero and
    // would place x = -5 in column 0.
    if (point.x < 0 || point.y < 0 || m_columns <= 0)
        return -1;
    const int column = static_cast<int>(point.x / (m_cellSize.width + m_spacing.width));
    const int row = static_cast<int>(point.y / (m_cellSize.height + m_spacing.height));
    if (column >= m_columns || row >= m_rows)
        return -1;
    const int index = row * m_columns + column;
    // The division counts the gap after a cell as part of it: x = 122 gives column 0 although the
    // cell ends at 120. The frame test rejects such points.
    return ThumbnailMatrixGeometry::Holds(GetCellFrame(index), point) ? index : -1;
}

// Selection.

void ThumbnailMatrix::Notify()
{
    // The delegate is told before the redraw is asked for, so whatever it changes in answer is
    // drawn too.
    if (m_delegate != nullptr)
        m_delegate->SelectionDidChange(this);
    if (m_redraw)
        m_redraw();
}

int ThumbnailMatrix::IndexOfSelectedCell() const
{
    // The set is ordered, so this is the lowest selected index, not necessarily the key cell. An
    // empty selection gives kNotFound, not -1 as CellAtPoint does.
    return m_selection.empty() ? kNotFound : *m_selection.begin();
}

std::vector<int> ThumbnailMatrix::SelectedCellIndexes() const
{
    return std::vector<int>(m_selection.begin(), m_selection.end());
}

// Replaces the whole selection. Only the range is checked, not whether the cell is enabled; the
// mouse methods test that before calling.
void ThumbnailMatrix::SelectCell(int index)
{
    if (index < 0 || index >= GetCellCount())
        return;
    m_selection.clear();
    m_selection.insert(index);
    m_keyCell = index;
    Notify();
}

void ThumbnailMatrix::SelectCellAt(int row, int column)
{
    SelectCell(row * m_columns + column);
}

bool ThumbnailMatrix::SelectCellWithTag(int tag)
{
    for (int index = GetCellCount() - 1; index >= 0; --index) {
        if (m_cells[static_cast<size_t>(index)].GetTag() == tag) {
            SelectCell(index);
            return true;
        }
    }
    return false;
}

void ThumbnailMatrix::DeselectSelectedCell()
{
    // Removes a single cell: the key cell if it is still selected, otherwise the lowest index.
    // With 2, 5 and 7 selected and 5 as key cell, 2 and 7 remain.
    if (!m_selection.empty())
        m_selection.erase(m_keyCell >= 0 && IsSelected(m_keyCell) ? m_keyCell : *m_selection.begin());
    Notify();
}

void ThumbnailMatrix::DeselectAllCells()
{
    // The key cell is left as it was, so the arrow keys carry on from it even with nothing
    // selected.
    m_selection.clear();
    Notify();
}

// Adds the block of cells between two opposite corners, given in either order: in 4 columns, 1 to
// 10 adds 1, 2, 5, 6, 9 and 10. It neither clears the selection nor notifies, which is left to the
// callers, and it makes the second corner the key cell.
void ThumbnailMatrix::SelectRectangle(int from, int to)
{
    if (from < 0 || to < 0 || from >= GetCellCount() || to >= GetCellCount())
        return;
    const int columns = std::max(m_columns, 1);
    const int top = std::min(from / columns, to / columns);
    const int bottom = std::max(from / columns, to / columns);
    const int left = std::min(from % columns, to % columns);
    const int right = std::max(from % columns, to % columns);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column)
            m_selection.insert(row * columns + column);
    }
    m_keyCell = to;
}

void ThumbnailMatrix::SetSelectionFrom(int from, int to, int anchor, bool highlight)
{
    // Without multiple selection both ends collapse to the first argument, which is not used
    // otherwise.
    if (!m_allowsMultipleSelection)
        to = anchor = from;
    if (highlight) {
        SelectRectangle(anchor, to);
    } else {
        for (int index = std::min(anchor, to); index <= std::max(anchor, to); ++index)
            m_selection.erase(index);
    }
    DeselectEmptyCells();
    Notify();
}

// Adds to the selection, so callers that want to replace it must clear it first. Each index goes
// through SelectRectangle as a one-cell block, which ignores those out of range and leaves the
// last valid one as key cell.
void ThumbnailMatrix::SelectCells(const std::vector<int>& indexes)
{
    for (int index : indexes)
        SelectRectangle(index, index);
    Notify();
}

void ThumbnailMatrix::DeselectEmptyCells()
{
    std::vector<int> kept;
    for (int index : m_selection) {
        if (index < GetCellCount() && m_cells[static_cast<size_t>(index)].IsEnabled())
            kept.push_back(index);
    }
    // The kept indexes are a subset, so equal sizes mean nothing was dropped and the delegate need
    // not be told.
    if (kept.size() == m_selection.size())
        return;
    DeselectAllCells();
    SelectCells(kept);
}

void ThumbnailMatrix::SelectAll()
{
    if (!m_allowsMultipleSelection) {
        if (m_beep)
            m_beep();
        return;
    }
    for (int index = 0; index < GetCellCount(); ++index)
        m_selection.insert(index);
    DeselectEmptyCells();
    Notify();
}

bool ThumbnailMatrix::ValidateMenuItem(const std::string& action) const
{
    if (action == "copy:" || action == "delete:")
        return !m_selection.empty();
    // Without multiple selection the item stays enabled, and SelectAll answers it with the beep.
    if (action == "selectAll:")
        return !m_allowsMultipleSelection || !m_cells.empty();
    return true;
}

bool ThumbnailMatrix::Copy(std::vector<std::pair<std::string, std::vector<unsigned char>>>& items)
{
    // Emptied first, so a failed copy never leaves the caller with items from an earlier one.
    items.clear();
    if (m_selection.empty() || m_dataSource == nullptr || !m_dataSource->CanWriteCells())
        return false;
    return m_dataSource->WriteCells(this, SelectedCellIndexes(), items) && !items.empty();
}

int ThumbnailMatrix::LabelEditCellAt(CGPoint point, bool alt) const
{
    const int index = CellAtPoint(point);
    if (index < 0)
        return -1;
    const ImagePreviewCell& cell = m_cells[static_cast<size_t>(index)];
    if (!cell.IsEnabled())
        return -1;
    return cell.IsLabelEditPoint(GetCellFrame(index), point, alt) ? index : -1;
}

CGRect ThumbnailMatrix::LabelEditRect(int index) const
{
    if (index < 0 || index >= GetCellCount())
        return CGRect{{0, 0}, {0, 0}};
    return m_cells[static_cast<size_t>(index)].LabelEditRect(GetCellFrame(index));
}

void ThumbnailMatrix::SetCellLabel(int index, const CString& label)
{
    if (index < 0 || index >= GetCellCount())
        return;
    m_cells[static_cast<size_t>(index)].SetLabel(label);
    if (m_redraw)
        m_redraw();
}

bool ThumbnailMatrix::KeyDown(uint16_t key, uint32_t modifiers)
{
    // Kept only for single selection, to tell the old cell from the new one if the key leaves two
    // selected.
    const int remembered = !m_allowsMultipleSelection ? IndexOfSelectedCell() : kNotFound;
    bool taken = m_delegate != nullptr && m_delegate->HandleKeyEvent(key, modifiers);
    // The range test relies on the four arrow keys being consecutive in the enum, from left to
    // down.
    if (!taken && key >= kKeyLeft && key <= kKeyDown && GetCellCount() > 0) {
        taken = true;
        int from = m_keyCell >= 0 ? m_keyCell : (m_selection.empty() ? 0 : IndexOfSelectedCell());
        int row = from / m_columns;
        int column = from % m_columns;
        // With neither a selection nor a key cell the arrow moves nowhere and picks the first
        // cell. Otherwise it moves one step and stops at the edges: in 4 columns, right from index
        // 3 stays at 3.
        if (!m_selection.empty() || m_keyCell >= 0) {
            if (key == kKeyLeft)
                column = std::max(0, column - 1);
            else if (key == kKeyRight)
                column = std::min(m_columns - 1, column + 1);
            else if (key == kKeyUp)
                row = std::max(0, row - 1);
            else
                row = std::min(m_rows - 1, row + 1);
        }
        const int target = row * m_columns + column;
        // A move onto padding changes nothing, though the key still counts as taken. Shift adds
        // just the target cell, not the range up to it.
        if (m_cells[static_cast<size_t>(target)].IsEnabled()) {
            if ((modifiers & kModifierShift) != 0) {
                m_selection.insert(target);
                m_keyCell = target;
            } else {
                m_selection = {target};
                m_keyCell = target;
            }
        }
        Notify();
    }
    // Shift with an arrow can leave two cells selected in single selection. With 3 selected before
    // and 4 added, 3 is taken out and 4 becomes the only one.
    if (!m_allowsMultipleSelection && m_selection.size() >= 2) {
        std::set<int> left = m_selection;
        left.erase(remembered);
        SelectCell(left.empty() ? *m_selection.begin() : *left.begin());
    }
    return taken;
}

// The mouse.

void ThumbnailMatrix::MouseDown(CGPoint point, uint32_t modifiers, int clicks)
{
    const std::set<int> previous = m_selection;
    const bool toggling = m_allowsMultipleSelection && (modifiers & (kModifierShift | kModifierControl)) != 0;
    m_initialClickPoint = point;
    // A drag out of the grid ends without a release reaching the grid: each press starts afresh.
    m_imageDragReady = false;
    m_imageDragStarted = false;
    m_pressedCell = -1;
    m_dragImage = nullptr;
    const int cell = CellAtPoint(point);
    const bool onCell = cell >= 0 && m_cells[static_cast<size_t>(cell)].IsEnabled();
    if (onCell) {
        const bool selected = IsSelected(cell);
        if (toggling && !selected) {
            std::vector<int> more(previous.begin(), previous.end());
            more.push_back(cell);
            SelectCells(more);
        } else if (toggling) {
            // Unless an empty selection is allowed, the last selected cell cannot be toggled off.
            if (m_allowsEmptySelection || previous.size() > 1) {
                std::vector<int> fewer;
                for (int index : previous) {
                    if (index != cell)
                        fewer.push_back(index);
                }
                DeselectAllCells();
                SelectCells(fewer);
            }
        } else if (clicks == 2) {
            // The press of a double-click arms no drag, so its release leaves the selection alone.
            if (m_delegate != nullptr)
                m_delegate->DoubleClicked(this);
        } else {
            // Pressing a cell that is already selected keeps the others, so that all of them can
            // be dragged together. MouseUp narrows the selection to one cell if no drag follows.
            if (!selected)
                SelectCell(cell);
            m_pressedCell = cell;
            ImagePreviewCell& pressed = m_cells[static_cast<size_t>(cell)];
            m_dragImage = ThumbnailDragImage::MakeDimmed(pressed.GetImage().get(), pressed.ImageRectForBounds(GetCellFrame(cell)).size);
            m_imageDragReady = true;
        }
    } else if (!toggling && m_allowsEmptySelection) {
        DeselectAllCells();
    }
    // Taken after the press has had its effect: a plain press beside the cells normally leaves
    // this empty, while one with Shift or Ctrl keeps the old cells for the rubber band to add to.
    if (m_allowsMultipleSelection)
        m_alreadySelected = m_selection;
    if (m_selection != previous && m_delegate != nullptr)
        m_delegate->SelectionDidChange(this);
}

void ThumbnailMatrix::MouseDragged(CGPoint point)
{
    if (m_imageDragStarted)
        return;
    // Moving more than 3 points along either axis turns the press into a drag; 3 points both ways
    // does not.
    if (m_imageDragReady
        && (std::fabs(point.x - m_initialClickPoint.x) > 3 || std::fabs(point.y - m_initialClickPoint.y) > 3)) {
        if (m_dataSource == nullptr || !m_dataSource->CanWriteCells())
            return;
        std::vector<std::pair<std::string, std::vector<unsigned char>>> items;
        const std::vector<int> indexes = SelectedCellIndexes();
        if (!m_dataSource->WriteCells(this, indexes, items))
            return;
        // Set before the callback, so that moves arriving while it runs cannot start a second
        // drag.
        m_imageDragStarted = true;
        if (m_startDrag)
            m_startDrag(std::move(items), m_pressedCell, indexes.size(), ThumbnailDragImage::WithBadge(m_dragImage, indexes.size()));
        return;
    }
    if (!m_allowsMultipleSelection)
        return;
    // Back at the press point the band has no area, so the selection as it stood at the press is
    // put back.
    if (point.x == m_initialClickPoint.x && point.y == m_initialClickPoint.y) {
        if (!ThumbnailMatrixGeometry::IsZero(m_dragSelectRect)) {
            m_selection.clear();
            SelectCells(std::vector<int>(m_alreadySelected.begin(), m_alreadySelected.end()));
        }
        m_dragSelectRect = CGRect{{0, 0}, {0, 0}};
    } else {
        UpdateDragSelection(point);
    }
    m_autoscrolling = true;
}

void ThumbnailMatrix::UpdateDragSelection(CGPoint point)
{
    // The band may be pulled in any direction: from (200, 150) to (50, 100) it starts at (50, 100)
    // and measures 150 by 50.
    const CGRect rect{{std::min(point.x, m_initialClickPoint.x), std::min(point.y, m_initialClickPoint.y)},
                      {std::fabs(point.x - m_initialClickPoint.x), std::fabs(point.y - m_initialClickPoint.y)}};
    if (ThumbnailMatrixGeometry::SameRect(rect, m_dragSelectRect))
        return;
    m_dragSelectRect = rect;
    if (m_autoscroll)
        m_autoscroll(point);
    // Rebuilt from nothing on each move, so cells the band has left drop out again; those selected
    // at the press are then added back.
    m_selection.clear();
    SelectCellsInRect(rect);
    SelectCells(std::vector<int>(m_alreadySelected.begin(), m_alreadySelected.end()));
}

void ThumbnailMatrix::DoTimedAutoscroll(CGPoint point)
{
    if (!m_autoscrolling)
        return;
    // Scrolls here as well because UpdateDragSelection returns early when the band has not
    // changed, and a pointer at rest should keep scrolling.
    if (m_autoscroll)
        m_autoscroll(point);
    UpdateDragSelection(point);
    if (m_redraw)
        m_redraw();
}

void ThumbnailMatrix::SelectCellsInRect(CGRect rect)
{
    if (ThumbnailMatrixGeometry::IsZero(rect) || m_rows == 0 || m_columns == 0)
        return;
    const CGRect lastRow = GetCellFrame((m_rows - 1) * m_columns);
    const CGRect lastColumn = GetCellFrame(m_columns - 1);
    const CGRect area{{0, 0}, {lastColumn.origin.x + lastColumn.size.width, lastRow.origin.y + lastRow.size.height}};
    const CGPoint far{rect.origin.x + rect.size.width, rect.origin.y + rect.size.height};
    if (!ThumbnailMatrixGeometry::Holds(area, rect.origin) && !ThumbnailMatrixGeometry::Holds(area, far))
        return;
    int firstColumn = -1;
    int lastColumnIndex = -1;
    // Finds the first column ending beyond the band's left edge and the last one starting before
    // its right edge. With 120-point cells and 4-point gaps, a band from x 130 to 260 gives
    // columns 1 and 2. Rows are found the same way below.
    for (int column = 0; column < m_columns; ++column) {
        const CGRect frame = GetCellFrame(column);
        if (firstColumn < 0 && frame.origin.x + frame.size.width > rect.origin.x)
            firstColumn = column;
        if (frame.origin.x < far.x)
            lastColumnIndex = column;
    }
    int firstRow = -1;
    int lastRowIndex = -1;
    for (int row = 0; row < m_rows; ++row) {
        const CGRect frame = GetCellFrame(row * m_columns);
        if (firstRow < 0 && frame.origin.y + frame.size.height > rect.origin.y)
            firstRow = row;
        if (frame.origin.y < far.y)
            lastRowIndex = row;
    }
    // A band lying wholly within a gap gives a first column or row greater than the last, and
    // selects nothing.
    if (firstColumn < 0 || lastColumnIndex < 0 || firstRow < 0 || lastRowIndex < 0 || lastRowIndex < firstRow
        || firstColumn > lastColumnIndex)
        return;
    int start = firstRow * m_columns + firstColumn;
    int end = lastRowIndex * m_columns + lastColumnIndex;
    // Swapping the corners selects the same block but changes which one becomes the key cell: the
    // top left when dragging down, the bottom right when dragging up, in both cases on the side of
    // the press.
    if (rect.origin.y == m_initialClickPoint.y)
        std::swap(start, end);
    SetSelectionFrom(start, end, start, true);
}

void ThumbnailMatrix::MouseUp(CGPoint point)
{
    m_alreadySelected.clear();
    m_initialClickPoint = CGPoint{-1000, -1000};
    // A press that never became a drag ends as a click, leaving only the cell under the pointer at
    // release selected.
    if (m_imageDragReady && !m_imageDragStarted) {
        const int cell = CellAtPoint(point);
        if (cell >= 0 && m_cells[static_cast<size_t>(cell)].IsEnabled()) {
            m_selection.clear();
            SelectCell(cell);
        }
    }
    m_imageDragReady = false;
    m_imageDragStarted = false;
    m_dragImage = nullptr;
    if (!ThumbnailMatrixGeometry::IsZero(m_dragSelectRect)) {
        m_dragSelectRect = CGRect{{0, 0}, {0, 0}};
        DeselectEmptyCells();
        if (m_redraw)
            m_redraw();
    }
    m_autoscrolling = false;
}

void ThumbnailMatrix::RightMouseDown(CGPoint point)
{
    const int cell = CellAtPoint(point);
    // A right press on a selected cell leaves a multiple selection whole; on a gap or padding it
    // does nothing.
    if (cell >= 0 && m_cells[static_cast<size_t>(cell)].IsEnabled() && !IsSelected(cell))
        SelectCell(cell);
}

// Chooses by the number of digits: 99 still takes the first picture and 100 the next. The last one
// serves 10000 and everything above.
std::string ThumbnailMatrix::BadgeNameForCount(size_t count)
{
    if (count < 2)
        return std::string();
    if (count < 100)
        return "dragBadge1-2";
    if (count < 1000)
        return "dragBadge3";
    if (count < 10000)
        return "dragBadge4";
    return "dragBadge5";
}
