// The tabs of the library panel: each shows one folder of the user's library, its sub-folders
// in an outline on the left and the files of the selected folder as thumbnails on the right,
// and follows the disk through folder watchers. Thumbnails load a few at a time while the main
// loop is idle, so a large folder lists at once and the window stays responsive.
#pragma once

#include "CString.h"
#include "OktKqueue.h"
#include "ThumbnailMatrixView.h"

#include <memory>
#include <vector>

class FileSystemItem;
typedef struct _GtkWidget GtkWidget;
typedef struct _GtkTreeStore GtkTreeStore;
typedef struct _GtkTreeIter GtkTreeIter;

class OktLibraryControllerBase : public OktKqueueDelegate, public ThumbnailMatrixDataSource {
public:
    OktLibraryControllerBase();
    ~OktLibraryControllerBase() override;
    OktLibraryControllerBase(const OktLibraryControllerBase&) = delete;
    OktLibraryControllerBase& operator=(const OktLibraryControllerBase&) = delete;

    virtual CString Label() const = 0;
    virtual CString LibraryPath() const = 0;
    virtual bool ShouldShowItem(FileSystemItem* item) const = 0;
    // The cell the thumbnails copy: a placeholder square of the cell width, no label.
    virtual ImagePreviewCell CreatePrototypeCell() const;

    // The tab's view, made on first use.
    GtkWidget* GetView();
    const std::vector<CString>& GetImagePaths() const { return m_imagePathsArray; }
    ThumbnailMatrixView& GetMatrixView() { return m_matrixView; }
    // Selects the outline row of the path (the first row for an empty path).
    void SelectFolder(const CString& path);
    CString GetSelectedFolder() const;
    // Thumbnails still waiting to be read.
    size_t PendingThumbnails() const { return m_pending.size(); }
    // Reads waiting thumbnails for up to the time given; answers whether any are left.
    bool LoadPendingThumbnails(double seconds);

    void OnKqueueEvent(OktKqueue* kqueue, uint32_t flags, const CString& path) override;
    int NumberOfCells(ThumbnailMatrix* matrix) override;
    ThumbnailImage ImageForCell(ThumbnailMatrix* matrix, ImagePreviewCell& cell, int index) override;
    // The first of the given thumbnails is dragged out: its picture and its file.
    bool CanWriteCells() override { return true; }
    bool WriteCells(ThumbnailMatrix* matrix, const std::vector<int>& indexes,
                    std::vector<std::pair<std::string, std::vector<unsigned char>>>& items) override;

    // The outline selection changed: watch the selected folder and list its files again.
    void OutlineSelectionDidChange();

    // A folder row is about to open: its sub-folders are read now, the first time. False when
    // it has none (the row then stays closed and loses its expander).
    bool FillFolderRow(GtkTreeIter* row);

protected:
    void Initialize();
    // Fills the outline again from the root item, keeping the rows that were open open.
    void ReloadOutline();
    // The rows of a fresh outline: the root's sub-folders; the map-parts tab shows the root
    // itself as its one row, open.
    virtual void FillOutline();
    // Rows for the item's sub-folders under the parent row. Each holds a placeholder row until
    // it is opened or selected: the folders below are read only then.
    void AddFolders(FileSystemItem* item, GtkTreeIter* parent);
    virtual void RootChanged();
    // The picture of a file; null when it cannot be read.
    virtual ThumbnailImage ReadThumbnail(const CString& path) const;
    virtual void BuildExtraControls(GtkWidget*) {}
    void SelectFirstRow();
    // The path of the first of the dragged thumbnails; false when there is none.
    bool FirstDraggedPath(const std::vector<int>& indexes, CString& path) const;

    std::unique_ptr<FileSystemItem> m_rootItem;
    std::unique_ptr<OktKqueue> m_rootKqueue;
    std::unique_ptr<OktKqueue> m_subKqueue;
    std::vector<CString> m_imagePathsArray;
    ThumbnailMatrixView m_matrixView;
    GtkWidget* m_view = nullptr;
    GtkWidget* m_outline = nullptr;
    GtkTreeStore* m_store = nullptr;

private:
    // The row of the folder, filling the rows that lead to it; false when there is none.
    bool FindFolderRow(const CString& path, GtkTreeIter& found);
    void ScheduleLoading();
    static int OnIdle(void* data);

    std::vector<int> m_pending;
    unsigned m_idle = 0;
    bool m_changingSelection = false;
};

class OktLibraryImagesController : public OktLibraryControllerBase {
public:
    OktLibraryImagesController() { Initialize(); }
    CString Label() const override;
    CString LibraryPath() const override;
    bool ShouldShowItem(FileSystemItem* item) const override;
};

class OktLibraryBackgroundsController : public OktLibraryControllerBase {
public:
    OktLibraryBackgroundsController() { Initialize(); }
    CString Label() const override;
    CString LibraryPath() const override;
    bool ShouldShowItem(FileSystemItem* item) const override;
    ImagePreviewCell CreatePrototypeCell() const override;
    // Removes the active map's background picture as one undoable step; the fill stays.
    static void ClearBackground();

protected:
    void BuildExtraControls(GtkWidget* box) override;
};

class OktLibraryMapPartsController : public OktLibraryControllerBase {
public:
    OktLibraryMapPartsController() { Initialize(); }
    CString Label() const override;
    CString LibraryPath() const override;
    bool ShouldShowItem(FileSystemItem* item) const override;
    ImagePreviewCell CreatePrototypeCell() const override;
    void OnKqueueEvent(OktKqueue* kqueue, uint32_t flags, const CString& path) override;
    // The first of the given map parts is dragged out as a clip of its branch (no file).
    bool WriteCells(ThumbnailMatrix* matrix, const std::vector<int>& indexes,
                    std::vector<std::pair<std::string, std::vector<unsigned char>>>& items) override;

protected:
    void FillOutline() override;
    ThumbnailImage ReadThumbnail(const CString& path) const override;
};
