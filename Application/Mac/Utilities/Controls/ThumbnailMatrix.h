// A grid of thumbnail cells: as many columns as fit the visible width with at least 4 points
// between them (always at least one), cells numbered row by row from the top left, a single or
// multiple selection, the size slider's scaling between a minimum and a maximum cell size, and
// the mouse: click selection, Shift or Ctrl toggling, the rubber band and dragging thumbnails
// out. All geometry is in the grid's own points, y growing downwards; the widget that shows it
// (ThumbnailMatrixView) only draws and forwards input.
#pragma once

#include "CString.h"
#include "ImagePreviewCell.h"
#include "ThumbnailDragImage.h"

#include <Quartz/CGGeometry.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

class ThumbnailMatrix;

class ThumbnailMatrixDataSource {
public:
    virtual ~ThumbnailMatrixDataSource() = default;
    virtual int NumberOfCells(ThumbnailMatrix* matrix) = 0;
    // The picture of a thumbnail; null leaves the cell's picture as it is. The cell's label may
    // be set here.
    virtual ThumbnailImage ImageForCell(ThumbnailMatrix* matrix, ImagePreviewCell& cell, int index) = 0;
    // Whether thumbnails can be dragged out at all.
    virtual bool CanWriteCells() { return false; }
    // Writes the dragged thumbnails as (target, bytes) items; false when nothing was written.
    virtual bool WriteCells(ThumbnailMatrix*, const std::vector<int>&,
                            std::vector<std::pair<std::string, std::vector<unsigned char>>>&)
    {
        return false;
    }
};

class ThumbnailMatrixDelegate {
public:
    virtual ~ThumbnailMatrixDelegate() = default;
    virtual void SelectionDidChange(ThumbnailMatrix*) {}
    // First on every key press; true when the delegate took it.
    virtual bool HandleKeyEvent(uint16_t, uint32_t) { return false; }
    virtual void WillChangeColumnCount(ThumbnailMatrix*, int) {}
    virtual void DidChangeColumnCount(ThumbnailMatrix*, int) {}
    // The double-click action.
    virtual void DoubleClicked(ThumbnailMatrix*) {}
};

class ThumbnailMatrix {
public:
    enum EktKey : uint16_t { kKeyLeft = 1, kKeyRight, kKeyUp, kKeyDown, kKeyDelete, kKeyOther };
    enum : uint32_t { kModifierShift = 1, kModifierControl = 2 };
    static constexpr CGFloat kMinimumSpacing = 4.0f;
    static constexpr int kNotFound = 0x7FFFFFFF;

    ThumbnailMatrix();

    void SetDataSource(ThumbnailMatrixDataSource* dataSource) { m_dataSource = dataSource; }
    void SetDelegate(ThumbnailMatrixDelegate* delegate) { m_delegate = delegate; }
    ThumbnailMatrixDataSource* GetDataSource() const { return m_dataSource; }
    // Every new cell is a copy of the prototype.
    void SetPrototype(const ImagePreviewCell& prototype) { m_prototype = prototype; }
    const ImagePreviewCell& GetPrototype() const { return m_prototype; }

    bool AllowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void SetAllowsMultipleSelection(bool allows) { m_allowsMultipleSelection = allows; }
    bool AllowsEmptySelection() const { return m_allowsEmptySelection; }
    void SetAllowsEmptySelection(bool allows) { m_allowsEmptySelection = allows; }
    CGSize GetMinimumCellSize() const { return m_minimumSize; }
    // A side of 0 or less is kept as 1.
    void SetMinimumCellSize(CGSize size);
    CGSize GetMaximumCellSize() const { return m_maximumSize; }
    void SetMaximumCellSize(CGSize size) { m_maximumSize = size; }
    CGFloat GetVerticalSpacing() const { return m_spacing.height; }
    void SetVerticalSpacing(CGFloat spacing) { m_spacing.height = spacing; }

    // Layout.
    // The visible area of the enclosing scroll view; lays the columns out again.
    void SetVisibleSize(CGSize size);
    CGSize GetVisibleSize() const { return m_visible; }
    void ReloadData();
    void LayoutColumns();
    void SetCellSize(CGSize size);
    CGSize GetCellSize() const { return m_cellSize; }
    void SizeToCells();
    // The slider's value, clamped to 0..1, between the minimum and the maximum size.
    void TakeSizeFactor(double factor);
    double GetSizeFactor() const;
    int PossibleNumberOfColumns() const;
    int GetRows() const { return m_rows; }
    int GetColumns() const { return m_columns; }
    CGFloat GetHorizontalSpacing() const { return m_spacing.width; }
    CGSize GetFrameSize() const { return m_frame; }
    int GetCellCount() const { return static_cast<int>(m_cells.size()); }
    ImagePreviewCell& GetCell(int index) { return m_cells[static_cast<size_t>(index)]; }
    CGRect GetCellFrame(int index) const;
    // The cell whose frame holds the point (not the spacing); -1 for none.
    int CellAtPoint(CGPoint point) const;

    // Selection.
    bool IsSelected(int index) const { return m_selection.count(index) != 0; }
    int IndexOfSelectedCell() const;
    std::vector<int> SelectedCellIndexes() const;
    void SelectCell(int index);
    void SelectCellAt(int row, int column);
    // Selects the last cell, in index order, whose tag is the one given; false when none has it.
    bool SelectCellWithTag(int tag);
    void DeselectSelectedCell();
    void DeselectAllCells();
    void SelectAll();
    void SetSelectionFrom(int from, int to, int anchor, bool highlight);
    void SelectCells(const std::vector<int>& indexes);
    void DeselectEmptyCells();
    // Whether the Copy, Delete and Select All items are enabled.
    bool ValidateMenuItem(const std::string& action) const;
    // Copy: the selected thumbnails as the data source writes them for a drag, as (target,
    // bytes) items; false when nothing is selected or the data source writes nothing.
    bool Copy(std::vector<std::pair<std::string, std::vector<unsigned char>>>& items);
    // The cell whose label an Alt-click at the point edits in place: an enabled cell clicked
    // inside its label; -1 for none.
    int LabelEditCellAt(CGPoint point, bool alt) const;
    // Where the cell's label is edited.
    CGRect LabelEditRect(int index) const;
    // Ends an edit of the cell's label with the text typed.
    void SetCellLabel(int index, const CString& label);
    // Answers whether the key was taken.
    bool KeyDown(uint16_t key, uint32_t modifiers);

    // The mouse.
    void MouseDown(CGPoint point, uint32_t modifiers, int clicks);
    void MouseDragged(CGPoint point);
    void MouseUp(CGPoint point);
    void RightMouseDown(CGPoint point);
    void SelectCellsInRect(CGRect rect);
    // Run every 0.1 s while a rubber band is dragged, with the pointer where it is now: scrolls
    // towards it and stretches the band to it.
    void DoTimedAutoscroll(CGPoint point);
    CGRect GetDragSelectRect() const { return m_dragSelectRect; }
    bool IsAutoscrolling() const { return m_autoscrolling; }
    // The badge picture's name for a number of dragged thumbnails; empty for one.
    static std::string BadgeNameForCount(size_t count);
    // The dimmed picture of the thumbnail the press under way may drag; null when it may not.
    const ThumbnailDragPicture& GetDragImage() const { return m_dragImage; }
    // Starts the platform drag of the written items with the drag picture (the count badge on it
    // when several go; null when the pressed thumbnail has no picture), the pressed thumbnail and
    // the count of thumbnails dragged; set by the widget.
    std::function<void(std::vector<std::pair<std::string, std::vector<unsigned char>>>&&, int pressed, size_t count,
                       const ThumbnailDragPicture& picture)>
        m_startDrag;
    // Asks the widget to draw again and to scroll a point into sight.
    std::function<void()> m_redraw;
    std::function<void(CGPoint)> m_autoscroll;
    // A beep, for Select All without multiple selection.
    std::function<void()> m_beep;

private:
    void Notify();
    void SelectRectangle(int from, int to);
    void UpdateDragSelection(CGPoint point);
    void FlowCells(int columns, const std::set<int>& selected);
    CGFloat SpacingFor(int columns) const;

    ThumbnailMatrixDataSource* m_dataSource = nullptr;
    ThumbnailMatrixDelegate* m_delegate = nullptr;
    ImagePreviewCell m_prototype;
    std::vector<ImagePreviewCell> m_cells;
    std::set<int> m_selection;
    int m_rows = 0;
    int m_columns = 4;
    CGSize m_cellSize = {120, 90};
    CGSize m_spacing = {kMinimumSpacing, kMinimumSpacing};
    CGSize m_visible = {0, 0};
    CGSize m_frame = {0, 0};
    CGSize m_minimumSize = {120, 90};
    CGSize m_maximumSize = {480, 360};
    bool m_allowsMultipleSelection = true;
    bool m_allowsEmptySelection = true;
    // The press under way.
    CGPoint m_initialClickPoint = {-1000, -1000};
    bool m_imageDragReady = false;
    bool m_imageDragStarted = false;
    int m_pressedCell = -1;
    ThumbnailDragPicture m_dragImage;
    CGRect m_dragSelectRect = {{0, 0}, {0, 0}};
    std::set<int> m_alreadySelected;
    bool m_autoscrolling = false;
    int m_keyCell = -1;
};
