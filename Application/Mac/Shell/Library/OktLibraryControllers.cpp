/*
 * Feeds the library tabs from disk: folders go into a tree store, the files of the selected folder
 * into m_imagePathsArray, and their pictures into the cells of a matrix. A selection in the
 * outline leads to OutlineSelectionDidChange, which lists the folder again and reloads the grid.
 * The grid's picture requests merely queue indexes in m_pending, and a low-priority idle source
 * reads them in short slices. Folder rows start with an empty placeholder child, which
 * FillFolderRow replaces with the real sub-folders. The outline and its store exist once GetView
 * has run, which is why several methods test m_outline first.
 */
#include "OktLibraryControllers.h"

#include "CMemFile.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktAutoDocument.h"
#include "CktCGImageGraphicsImage.h"
#include "CktClipboard.h"
#include "CktCommandProcessor.h"
#include "CktDataSource.h"
#include "CktDesktopPasteboard.h"
#include "CktDocument.h"
#include "CktImageAdditions.h"
#include "CktMapLayoutCommand.h"
#include "CktMemoryPasteboard.h"
#include "FileSystemItem.h"
#include "AppKit/TlCanvas.h"

#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <strings.h>

namespace OktLibraryTabsDetail {

constexpr CGFloat kCellWidth = 96.0f;
enum { kColumnName, kColumnPath, kColumnCount };

CString Localized(CFStringRef key)
{
    return CString::StringFromResource(key);
}

// Trailing slashes go first, since filename() of a path ending in a slash is empty:
// "/Library/Maps/" gives "Maps". A lone "/" is kept and yields an empty name.
std::string LastComponent(const CString& path)
{
    std::string text = path.GetUTF8();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return std::filesystem::path(text).filename().string();
}

// Works on the text alone: "." and ".." and doubled slashes are resolved without reading the disk,
// so symbolic links are not followed. "/a/./b//" becomes "/a/b", and an empty path stays empty.
std::string Standardized(const std::string& path)
{
    std::string text = std::filesystem::path(path).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// Whether the path lies in the folder or is the folder.
bool IsWithin(const std::string& path, const std::string& folder)
{
    // An empty folder would be a prefix of any path, so it is refused; FindFolderRow relies on
    // this to pass over placeholder rows.
    if (folder.empty() || path.compare(0, folder.size(), folder) != 0)
        return false;
    // A bare prefix is not enough: "/lib/Maps2" starts with "/lib/Maps" but lies beside it, so the
    // next character must be a slash. The root "/" ends in that slash itself and is let through
    // separately.
    return path.size() == folder.size() || folder == "/" || path[folder.size()] == '/';
}

// The folder of an outline row; empty for a placeholder row.
std::string RowPath(GtkTreeModel* model, GtkTreeIter* row)
{
    gchar* text = nullptr;
    // The model hands out a newly allocated copy, freed below. A placeholder row never had a path
    // set, so the pointer comes back null and the row reads as empty.
    gtk_tree_model_get(model, row, kColumnPath, &text, -1);
    std::string path = text != nullptr ? text : "";
    g_free(text);
    return path;
}

void OnSelectionChanged(GtkTreeSelection*, gpointer data)
{
    static_cast<OktLibraryControllerBase*>(data)->OutlineSelectionDidChange();
}

// GTK asks this just before a row opens, which is the moment to put the real sub-folders in place
// of the placeholder.
gboolean OnTestExpandRow(GtkTreeView*, GtkTreeIter* row, GtkTreePath*, gpointer data)
{
    // True keeps the row closed.
    return !static_cast<OktLibraryControllerBase*>(data)->FillFolderRow(row);
}

// Paths are collected rather than row iterators, because ReloadOutline clears the store and the
// iterators would not survive it.
void AddExpandedRow(GtkTreeView* view, GtkTreePath* path, gpointer data)
{
    GtkTreeIter row;
    if (gtk_tree_model_get_iter(gtk_tree_view_get_model(view), &row, path))
        static_cast<std::vector<CString>*>(data)->emplace_back(RowPath(gtk_tree_view_get_model(view), &row).c_str());
}

void OnClearBackground(GtkButton*, gpointer)
{
    OktLibraryBackgroundsController::ClearBackground();
}

// The extra reference lets the picture outlive the image object, which the callers delete right
// after this call. A null image, or one of another class, fails the cast and gives no thumbnail.
ThumbnailImage ThumbnailOf(CktGraphicsImage* image)
{
    auto* bitmap = dynamic_cast<CktCGImageGraphicsImage*>(image);
    CGImageRef picture = bitmap != nullptr ? bitmap->GetImage() : nullptr;
    return picture != nullptr ? MakeThumbnailImage(CGImageRetain(picture)) : nullptr;
}

}  // namespace OktLibraryTabsDetail

OktLibraryControllerBase::OktLibraryControllerBase() = default;

// Has to be called from the constructors of the derived classes. During the base constructor
// virtual calls do not reach their overrides, and LibraryPath is pure virtual here.
void OktLibraryControllerBase::Initialize()
{
    m_rootItem = std::make_unique<FileSystemItem>(LibraryPath());
    m_rootKqueue = OktKqueue::Create(LibraryPath(), this);
    ThumbnailMatrix& matrix = m_matrixView.GetMatrix();
    matrix.SetDataSource(this);
    const ImagePreviewCell prototype = CreatePrototypeCell();
    matrix.SetPrototype(prototype);
    // A height of a million leaves the width of 96 as the one practical limit when the prototype
    // is measured. The result becomes both the smallest and the starting cell size.
    matrix.SetMinimumCellSize(prototype.CellSizeForBounds(CGRectMake(0, 0, OktLibraryTabsDetail::kCellWidth, 1000000)));
    matrix.SetCellSize(matrix.GetMinimumCellSize());
    matrix.SetAllowsMultipleSelection(false);
}

OktLibraryControllerBase::~OktLibraryControllerBase()
{
    // The idle source holds this object as a plain pointer and would otherwise run on it after its
    // destruction. OnIdle zeroes the id when the source ends, so a nonzero id still names a live
    // source.
    if (m_idle != 0)
        g_source_remove(m_idle);
    // The matrix and the watchers were given this object to call back, so they are cut off from it
    // before the members are destroyed.
    m_matrixView.GetMatrix().SetDataSource(nullptr);
    if (m_rootKqueue != nullptr)
        m_rootKqueue->SetDelegate(nullptr);
    if (m_subKqueue != nullptr)
        m_subKqueue->SetDelegate(nullptr);
    if (m_view != nullptr)
        g_object_unref(m_view);
    if (m_store != nullptr)
        g_object_unref(m_store);
}

ImagePreviewCell OktLibraryControllerBase::CreatePrototypeCell() const
{
    ImagePreviewCell cell;
    cell.SetDummySize(CGSizeMake(OktLibraryTabsDetail::kCellWidth, OktLibraryTabsDetail::kCellWidth));
    cell.SetShowsLabel(false);
    return cell;
}

GtkWidget* OktLibraryControllerBase::GetView()
{
    if (m_view != nullptr)
        return m_view;
    using namespace OktLibraryTabsDetail;
    // The tree view takes its own reference to the store; the one created here is kept for m_store
    // and dropped in the destructor.
    m_store = gtk_tree_store_new(kColumnCount, G_TYPE_STRING, G_TYPE_STRING);
    m_outline = gtk_tree_view_new_with_model(GTK_TREE_MODEL(m_store));
    gtk_widget_set_name(m_outline, "LibraryOutline");
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(m_outline), FALSE);
    gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(m_outline), -1, "", gtk_cell_renderer_text_new(), "text",
                                                kColumnName, nullptr);
    g_signal_connect(gtk_tree_view_get_selection(GTK_TREE_VIEW(m_outline)), "changed", G_CALLBACK(OnSelectionChanged), this);
    g_signal_connect(m_outline, "test-expand-row", G_CALLBACK(OnTestExpandRow), this);
    GtkWidget* outlineScroll = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(outlineScroll), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_container_add(GTK_CONTAINER(outlineScroll), m_outline);
    gtk_widget_set_size_request(outlineScroll, 150, -1);

    GtkWidget* right = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
    GtkWidget* grid = m_matrixView.GetWidget();
    gtk_widget_set_name(grid, "LibraryThumbnails");
    gtk_widget_set_vexpand(grid, TRUE);
    gtk_widget_set_hexpand(grid, TRUE);
    gtk_box_pack_start(GTK_BOX(right), grid, TRUE, TRUE, 0);
    GtkWidget* row = m_matrixView.NewSizeRow(std::string());
    BuildExtraControls(row);
    gtk_box_pack_start(GTK_BOX(right), row, FALSE, FALSE, 0);

    m_view = gtk_paned_new(GTK_ORIENTATION_HORIZONTAL);
    // Turns the floating reference into one this object owns. The view therefore survives being
    // taken out of the panel when another tab is shown, and can be put back later with its state.
    g_object_ref_sink(m_view);
    gtk_paned_pack1(GTK_PANED(m_view), outlineScroll, FALSE, FALSE);
    gtk_paned_pack2(GTK_PANED(m_view), right, TRUE, FALSE);
    gtk_widget_show_all(m_view);
    // The rows must exist before the first can be selected, and it is the selection that lists
    // files and fills the grid.
    ReloadOutline();
    SelectFirstRow();
    return m_view;
}

void OktLibraryControllerBase::AddFolders(FileSystemItem* item, GtkTreeIter* parent)
{
    using namespace OktLibraryTabsDetail;
    const int count = item->NumberOfChildFolders();
    for (int i = 0; i < count; ++i) {
        FileSystemItem* child = item->GetChildFolderAt(static_cast<size_t>(i));
        GtkTreeIter row;
        gtk_tree_store_insert_with_values(m_store, &row, parent, -1, kColumnName, LastComponent(child->GetPath()).c_str(), kColumnPath,
                                          child->GetPath().GetUTF8().c_str(), -1);
        GtkTreeIter placeholder;
        // An empty child is enough for GTK to draw an expander. Its lack of a path is what
        // FillFolderRow later recognises it by.
        gtk_tree_store_append(m_store, &placeholder, &row);
    }
}

// The first child tells the state of the row: none means it was found to have no sub-folders, one
// with a path means it was filled before, and one without a path is the placeholder. Sub-folders
// are added in the last case alone, so repeated calls make no duplicate rows.
bool OktLibraryControllerBase::FillFolderRow(GtkTreeIter* row)
{
    using namespace OktLibraryTabsDetail;
    GtkTreeModel* model = GTK_TREE_MODEL(m_store);
    GtkTreeIter child;
    if (!gtk_tree_model_iter_children(model, &child, row))
        return false;
    if (!RowPath(model, &child).empty())
        return true;
    // The placeholder goes before the folder is looked up. When the folder is gone or has no
    // sub-folders, the row is left without children, the answer is false and the expander
    // disappears.
    gtk_tree_store_remove(m_store, &child);
    if (FileSystemItem* item = m_rootItem->ChildWithPath(CString(RowPath(model, row).c_str())))
        AddFolders(item, row);
    return gtk_tree_model_iter_has_child(model, row);
}

void OktLibraryControllerBase::FillOutline()
{
    // A null parent makes these top-level rows.
    AddFolders(m_rootItem.get(), nullptr);
}

void OktLibraryControllerBase::ReloadOutline()
{
    // The open rows, each after the row it lies in.
    std::vector<CString> open;
    gtk_tree_view_map_expanded_rows(GTK_TREE_VIEW(m_outline), &OktLibraryTabsDetail::AddExpandedRow, &open);
    // Clearing and refilling the store changes the selection. The flag makes
    // OutlineSelectionDidChange return at once, so the grid is not reloaded from a half-built
    // outline. The old selection is lost, and the caller has to select a row afterwards.
    m_changingSelection = true;
    gtk_tree_store_clear(m_store);
    FillOutline();
    for (const CString& folder : open) {
        GtkTreeIter row;
        // A folder that has vanished from disk is skipped. For the others the search has already
        // filled the rows leading to them, so the path to expand exists.
        if (!FindFolderRow(folder, row))
            continue;
        GtkTreePath* path = gtk_tree_model_get_path(GTK_TREE_MODEL(m_store), &row);
        gtk_tree_view_expand_to_path(GTK_TREE_VIEW(m_outline), path);
        gtk_tree_path_free(path);
    }
    m_changingSelection = false;
}

// Walks down a single branch. With "/L/A/B" wanted, a row "/L/A" contains it, so that row is
// filled and the search goes on among its children; a row "/L/C" is passed for its next sibling.
// Once inside a containing row it does not come back up, so running out of siblings there means
// the folder is not found.
bool OktLibraryControllerBase::FindFolderRow(const CString& path, GtkTreeIter& found)
{
    using namespace OktLibraryTabsDetail;
    GtkTreeModel* model = GTK_TREE_MODEL(m_store);
    const std::string wanted = Standardized(path.GetUTF8());
    GtkTreeIter row;
    bool have = gtk_tree_model_get_iter_first(model, &row);
    while (have) {
        const std::string folder = Standardized(RowPath(model, &row));
        if (!folder.empty() && folder == wanted) {
            found = row;
            return true;
        }
        if (IsWithin(wanted, folder)) {
            FillFolderRow(&row);
            // The copy is needed because iter_children writes the child into row while it still
            // reads the parent.
            GtkTreeIter parent = row;
            have = gtk_tree_model_iter_children(model, &row, &parent);
        } else {
            have = gtk_tree_model_iter_next(model, &row);
        }
    }
    return false;
}

void OktLibraryControllerBase::SelectFirstRow()
{
    SelectFolder(CString());
}

void OktLibraryControllerBase::SelectFolder(const CString& path)
{
    if (m_outline == nullptr)
        return;
    GtkTreeModel* model = GTK_TREE_MODEL(m_store);
    GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(m_outline));
    GtkTreeIter found;
    // A path without a row leaves nothing selected, and the call at the end then empties the file
    // list and the grid.
    const bool have = path.IsEmpty() ? gtk_tree_model_get_iter_first(model, &found) : FindFolderRow(path, found);
    gtk_tree_selection_unselect_all(selection);
    if (have) {
        // The rows it lies in open, so that it shows.
        GtkTreePath* row = gtk_tree_model_get_path(model, &found);
        // The path is stepped up to the parent, so the rows above open while the found row keeps
        // its own state. A top-level row has nothing above it to open.
        if (gtk_tree_path_get_depth(row) > 1 && gtk_tree_path_up(row))
            gtk_tree_view_expand_to_path(GTK_TREE_VIEW(m_outline), row);
        gtk_tree_path_free(row);
        gtk_tree_selection_select_iter(selection, &found);
    }
    // With nothing selected before and no row found, the selection may send no signal, so the file
    // list is brought up to date here in either case.
    OutlineSelectionDidChange();
}

// Empty when the view has not been made, when no row is selected, and for a placeholder row, so
// callers have one case to test.
CString OktLibraryControllerBase::GetSelectedFolder() const
{
    if (m_outline == nullptr)
        return CString();
    GtkTreeModel* model = nullptr;
    GtkTreeIter iter;
    if (!gtk_tree_selection_get_selected(gtk_tree_view_get_selection(GTK_TREE_VIEW(m_outline)), &model, &iter))
        return CString();
    gchar* text = nullptr;
    gtk_tree_model_get(model, &iter, OktLibraryTabsDetail::kColumnPath, &text, -1);
    CString path(text != nullptr ? text : "");
    g_free(text);
    return path;
}

// Shared by the selection signal, by SelectFolder and by the folder watchers, so it must work both
// for a new folder and for the same folder read again.
void OktLibraryControllerBase::OutlineSelectionDidChange()
{
    if (m_changingSelection)
        return;
    GtkTreeIter row;
    const bool selected =
        m_outline != nullptr && gtk_tree_selection_get_selected(gtk_tree_view_get_selection(GTK_TREE_VIEW(m_outline)), nullptr, &row);
    const CString folder = GetSelectedFolder();
    FileSystemItem* item = folder.IsEmpty() ? nullptr : m_rootItem->ChildWithPath(folder);
    // Assigning the new watcher drops the one on the folder shown before; with no folder selected
    // nothing but the root stays watched.
    m_subKqueue = item != nullptr ? OktKqueue::Create(item->GetPath(), this) : nullptr;
    m_imagePathsArray.clear();
    if (item != nullptr) {
        // The children are read from disk again first, so files added or removed since the last
        // listing are taken into account.
        item->RefreshChildren();
        if (const auto* children = item->GetChildren()) {
            for (const auto& child : *children) {
                if (ShouldShowItem(child.get()))
                    m_imagePathsArray.push_back(child->GetPath());
            }
        }
        // Its sub-folders are read now: its row gets theirs, or loses its expander.
        if (selected)
            FillFolderRow(&row);
    }
    // Queued indexes refer to the old file list and would put pictures into the wrong cells. They
    // are dropped before the reload, during which ImageForCell queues the new ones for
    // ScheduleLoading.
    m_pending.clear();
    m_matrixView.ReloadData();
    ScheduleLoading();
}

void OktLibraryControllerBase::RootChanged()
{
    m_rootItem->RefreshChildren();
    // Before the view is made there is no outline to rebuild; the refreshed root item is enough
    // for GetView to start from.
    if (m_outline == nullptr)
        return;
    ReloadOutline();
    // The reload dropped the selection with its signal muted, so a row must be selected again for
    // the grid to match the outline.
    SelectFirstRow();
}

// A change in the root can add or remove rows, so the outline is rebuilt; a change in the selected
// folder just lists that folder again. The flags and the path are not looked at, as either way the
// disk is read afresh.
void OktLibraryControllerBase::OnKqueueEvent(OktKqueue* kqueue, uint32_t, const CString&)
{
    if (kqueue == m_rootKqueue.get())
        RootChanged();
    else
        OutlineSelectionDidChange();
}

int OktLibraryControllerBase::NumberOfCells(ThumbnailMatrix*)
{
    return static_cast<int>(m_imagePathsArray.size());
}

ThumbnailImage OktLibraryControllerBase::ImageForCell(ThumbnailMatrix*, ImagePreviewCell&, int index)
{
    // Read later, while the main loop is idle.
    m_pending.push_back(index);
    return nullptr;
}

// First means the lowest index, not the first in the vector: {5, 2, 7} picks cell 2. An empty
// vector gives end(), which is tested before it is read, and an index beyond the file list is
// refused.
bool OktLibraryControllerBase::FirstDraggedPath(const std::vector<int>& indexes, CString& path) const
{
    const auto first = std::min_element(indexes.begin(), indexes.end());
    if (first == indexes.end() || *first < 0 || static_cast<size_t>(*first) >= m_imagePathsArray.size())
        return false;
    path = m_imagePathsArray[static_cast<size_t>(*first)];
    return true;
}

bool OktLibraryControllerBase::WriteCells(ThumbnailMatrix*, const std::vector<int>& indexes,
                                          std::vector<std::pair<std::string, std::vector<unsigned char>>>& items)
{
    CString path;
    if (!FirstDraggedPath(indexes, path))
        return false;
    std::unique_ptr<CktGraphicsImage> image(CktGraphicsImage::CreateFromPath(path));
    if (image == nullptr)
        return false;
    // The picture as a PNG image clip of the clipboard engine, with the file it came from,
    // carried under the desktop's names.
    CMemFile png;
    image->WriteAs(&png, CString(u"public.png"));
    // The length is taken before Detach, which gives the buffer away and leaves the file without
    // it. The bytes then belong to this method and are freed below.
    const auto length = static_cast<size_t>(png.GetLength());
    unsigned char* bytes = png.Detach();
    std::unique_ptr<CktGraphicsImage> clip(bytes != nullptr && length > 0 ? CktGraphicsImage::CreateFromBytes(bytes, length) : nullptr);
    free(bytes);
    if (clip == nullptr)
        return false;
    CktMemoryPasteboard pasteboard;
    CktDataSource writer;
    writer.SetPasteboard(&pasteboard);
    CktClipboard clipboard(&writer);
    // The path goes along with the picture, so a drop target can take either the image or the
    // file.
    if (!clipboard.CopyClip(kImageTypePngImage, clip.get(), {path}) || !writer.WriteToPasteboard())
        return false;
    for (TlClipboardItem& item : CktDesktopPasteboard::DesktopItems(pasteboard.GetItems()))
        items.emplace_back(item.target, std::move(item.data));
    return !items.empty();
}

ThumbnailImage OktLibraryControllerBase::ReadThumbnail(const CString& path) const
{
    std::unique_ptr<CktGraphicsImage> image(CktGraphicsImage::CreateFromPath(path));
    return OktLibraryTabsDetail::ThumbnailOf(image.get());
}

// The clock is read after each thumbnail, so at least one is handled even with a time of zero and
// the queue always shrinks. With 0.02 seconds and pictures that take 15 ms, the first ends at 15
// ms and the second at 30 ms, which closes the slice after two.
bool OktLibraryControllerBase::LoadPendingThumbnails(double seconds)
{
    const auto start = std::chrono::steady_clock::now();
    ThumbnailMatrix& matrix = m_matrixView.GetMatrix();
    size_t done = 0;
    while (done < m_pending.size()) {
        const int index = m_pending[done++];
        // An index that no longer fits the cells or the files is skipped, yet it counts as done
        // and leaves the queue.
        if (index >= 0 && index < matrix.GetCellCount() && static_cast<size_t>(index) < m_imagePathsArray.size()) {
            // A file that gives no picture keeps its placeholder and is not tried again until the
            // grid is reloaded.
            if (ThumbnailImage image = ReadThumbnail(m_imagePathsArray[static_cast<size_t>(index)]))
                matrix.GetCell(index).SetImage(std::move(image));
        }
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds)
            break;
    }
    // The handled indexes leave in one erase at the end, which avoids shifting the vector for each
    // picture.
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(done));
    // One redraw serves the whole slice. The canvas is tested because thumbnails can be read
    // before the grid has one.
    if (done > 0 && m_matrixView.GetCanvas() != nullptr)
        m_matrixView.GetCanvas()->QueueDraw();
    return !m_pending.empty();
}

// One source serves the whole queue: while it runs, newly queued indexes are picked up by its next
// slice. The low priority lets input and redraws go first.
void OktLibraryControllerBase::ScheduleLoading()
{
    if (m_idle == 0 && !m_pending.empty())
        m_idle = g_idle_add_full(G_PRIORITY_LOW, &OktLibraryControllerBase::OnIdle, this, nullptr);
}

int OktLibraryControllerBase::OnIdle(void* data)
{
    auto* controller = static_cast<OktLibraryControllerBase*>(data);
    // A slice short enough for the window to answer input between slices.
    if (controller->LoadPendingThumbnails(0.02))
        return G_SOURCE_CONTINUE;
    // Returning G_SOURCE_REMOVE destroys the source. Were the id kept, ScheduleLoading would never
    // start another and the destructor would remove one that no longer exists.
    controller->m_idle = 0;
    return G_SOURCE_REMOVE;
}

CString OktLibraryImagesController::Label() const
{
    return OktLibraryTabsDetail::Localized(CFSTR("IDS_LIBRARY_IMAGES"));
}

CString OktLibraryImagesController::LibraryPath() const
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    return options != nullptr ? options->GetImagesDirectory() : CString();
}

bool OktLibraryImagesController::ShouldShowItem(FileSystemItem* item) const
{
    return item->IsImageFile();
}

CString OktLibraryBackgroundsController::Label() const
{
    return OktLibraryTabsDetail::Localized(CFSTR("IDS_LIBRARY_BACKGROUNDS"));
}

CString OktLibraryBackgroundsController::LibraryPath() const
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    return options != nullptr ? options->GetBackgroundImagesDirectory() : CString();
}

bool OktLibraryBackgroundsController::ShouldShowItem(FileSystemItem* item) const
{
    return item->IsImageFile();
}

ImagePreviewCell OktLibraryBackgroundsController::CreatePrototypeCell() const
{
    ImagePreviewCell cell = OktLibraryControllerBase::CreatePrototypeCell();
    cell.SetFramesImage(true);
    return cell;
}

void OktLibraryBackgroundsController::BuildExtraControls(GtkWidget* box)
{
    GtkWidget* clear = gtk_button_new_with_mnemonic(OktLibraryTabsDetail::Localized(CFSTR("IDS_LIBRARY_CLEAR_BACKGROUND")).GetUTF8().c_str());
    gtk_widget_set_name(clear, "ClearBackground");
    // No tab is passed along, since the handler acts on the active document and not on this
    // controller.
    g_signal_connect(clear, "clicked", G_CALLBACK(OktLibraryTabsDetail::OnClearBackground), nullptr);
    gtk_box_pack_start(GTK_BOX(box), clear, FALSE, FALSE, 0);
}

void OktLibraryBackgroundsController::ClearBackground()
{
    CktApplication* application = CktApplication::GetApplication();
    CktDocument* document = application != nullptr ? application->GetActiveDocument() : nullptr;
    if (document == nullptr)
        return;
    CktMapLayoutCommand command(document);
    // A null picture stands for removal, and it is the sole layout value this command is given.
    command.SetPicture(nullptr);
    command.SetName(OktLibraryTabsDetail::Localized(CFSTR("IDS_COMMAND_NAME_MAP_BACKGROUND")));
    document->GetCommandProcessor()->ProcessCommand(&command);
}

CString OktLibraryMapPartsController::Label() const
{
    return OktLibraryTabsDetail::Localized(CFSTR("IDS_LIBRARY_MAP_PARTS"));
}

CString OktLibraryMapPartsController::LibraryPath() const
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    return options != nullptr ? options->GetMapPartsDirectory() : CString();
}

// The comparison ignores case, so "Tree.TLMP" is shown too. A file named just ".tlmp" counts as
// having no extension and is left out.
bool OktLibraryMapPartsController::ShouldShowItem(FileSystemItem* item) const
{
    const std::string extension = std::filesystem::path(item->GetPath().GetUTF8()).extension().string();
    return strcasecmp(extension.c_str(), ".tlmp") == 0;
}

// Starts from a blank cell instead of the base prototype: the placeholder is 120 by 90, a 4:3
// shape in place of the square, and the picture is centred in a photo frame.
ImagePreviewCell OktLibraryMapPartsController::CreatePrototypeCell() const
{
    ImagePreviewCell cell;
    cell.SetDummySize(CGSizeMake(120, 90));
    cell.SetShowsLabel(false);
    cell.SetImageFrameStyle(ImagePreviewCell::kFramePhoto);
    cell.SetImageAlignment(ImagePreviewCell::kAlignCenter);
    return cell;
}

void OktLibraryMapPartsController::FillOutline()
{
    // The folder itself is the one top row, open.
    using namespace OktLibraryTabsDetail;
    GtkTreeIter root;
    gtk_tree_store_insert_with_values(m_store, &root, nullptr, -1, kColumnName, LastComponent(m_rootItem->GetPath()).c_str(), kColumnPath,
                                      m_rootItem->GetPath().GetUTF8().c_str(), -1);
    AddFolders(m_rootItem.get(), &root);
    GtkTreePath* path = gtk_tree_model_get_path(GTK_TREE_MODEL(m_store), &root);
    // The sub-folders must already be there, as a row without children cannot open. FALSE opens
    // this one level and leaves the folders below closed and unread.
    gtk_tree_view_expand_row(GTK_TREE_VIEW(m_outline), path, FALSE);
    gtk_tree_path_free(path);
}

void OktLibraryMapPartsController::OnKqueueEvent(OktKqueue* kqueue, uint32_t, const CString&)
{
    if (kqueue == m_rootKqueue.get())
        OutlineSelectionDidChange();
}

// A map part is a document, not an image file, so its picture is the preview stored inside it. A
// part without one keeps the placeholder cell.
ThumbnailImage OktLibraryMapPartsController::ReadThumbnail(const CString& path) const
{
    std::unique_ptr<CktGraphicsImage> image(CktImageAdditions::ImageFromDocumentPreview(path));
    return OktLibraryTabsDetail::ThumbnailOf(image.get());
}

bool OktLibraryMapPartsController::WriteCells(ThumbnailMatrix*, const std::vector<int>& indexes,
                                              std::vector<std::pair<std::string, std::vector<unsigned char>>>& items)
{
    CString path;
    if (!FirstDraggedPath(indexes, path))
        return false;
    CktAutoDocument part(path, false, false, false, false, false, nullptr, true);
    CktDocument* document = part.GetDocument();
    if (document == nullptr)
        return false;
    // The branch goes through the clipboard engine into a pasteboard of its own, whose flavours
    // the drag carries under the desktop's names.
    CktMemoryPasteboard pasteboard;
    CktDataSource writer;
    writer.SetPasteboard(&pasteboard);
    CktClipboard clipboard(document, &writer);
    if (!clipboard.CopyMapPart(true) || !writer.WriteToPasteboard())
        return false;
    // The branch alone: the map part's file is not offered.
    std::vector<CktPasteboardItem> flavours;
    // The filter runs on the engine's own flavour types, before DesktopItems turns them into the
    // desktop's names.
    for (const CktPasteboardItem& flavour : pasteboard.GetItems())
        if (flavour.type != CktPasteboard::TypeFileNames)
            flavours.push_back(flavour);
    for (TlClipboardItem& item : CktDesktopPasteboard::DesktopItems(flavours))
        items.emplace_back(item.target, std::move(item.data));
    return !items.empty();
}
