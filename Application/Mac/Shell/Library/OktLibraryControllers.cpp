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

std::string LastComponent(const CString& path)
{
    std::string text = path.GetUTF8();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return std::filesystem::path(text).filename().string();
}

std::string Standardized(const CString& path)
{
    std::string text = std::filesystem::path(path.GetUTF8()).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

void OnSelectionChanged(GtkTreeSelection*, gpointer data)
{
    static_cast<OktLibraryControllerBase*>(data)->OutlineSelectionDidChange();
}

void OnClearBackground(GtkButton*, gpointer)
{
    OktLibraryBackgroundsController::ClearBackground();
}

ThumbnailImage ThumbnailOf(CktGraphicsImage* image)
{
    auto* bitmap = dynamic_cast<CktCGImageGraphicsImage*>(image);
    CGImageRef picture = bitmap != nullptr ? bitmap->GetImage() : nullptr;
    return picture != nullptr ? MakeThumbnailImage(CGImageRetain(picture)) : nullptr;
}

}  // namespace OktLibraryTabsDetail

OktLibraryControllerBase::OktLibraryControllerBase() = default;

void OktLibraryControllerBase::Initialize()
{
    m_rootItem = std::make_unique<FileSystemItem>(LibraryPath());
    m_rootKqueue = OktKqueue::Create(LibraryPath(), this);
    ThumbnailMatrix& matrix = m_matrixView.GetMatrix();
    matrix.SetDataSource(this);
    const ImagePreviewCell prototype = CreatePrototypeCell();
    matrix.SetPrototype(prototype);
    matrix.SetMinimumCellSize(prototype.CellSizeForBounds(CGRectMake(0, 0, OktLibraryTabsDetail::kCellWidth, 1000000)));
    matrix.SetCellSize(matrix.GetMinimumCellSize());
    matrix.SetAllowsMultipleSelection(false);
}

OktLibraryControllerBase::~OktLibraryControllerBase()
{
    if (m_idle != 0)
        g_source_remove(m_idle);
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
    m_store = gtk_tree_store_new(kColumnCount, G_TYPE_STRING, G_TYPE_STRING);
    m_outline = gtk_tree_view_new_with_model(GTK_TREE_MODEL(m_store));
    gtk_widget_set_name(m_outline, "LibraryOutline");
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(m_outline), FALSE);
    gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(m_outline), -1, "", gtk_cell_renderer_text_new(), "text",
                                                kColumnName, nullptr);
    g_signal_connect(gtk_tree_view_get_selection(GTK_TREE_VIEW(m_outline)), "changed", G_CALLBACK(OnSelectionChanged), this);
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
    g_object_ref_sink(m_view);
    gtk_paned_pack1(GTK_PANED(m_view), outlineScroll, FALSE, FALSE);
    gtk_paned_pack2(GTK_PANED(m_view), right, TRUE, FALSE);
    gtk_widget_show_all(m_view);
    ReloadOutline();
    SelectFirstRow();
    return m_view;
}

void OktLibraryControllerBase::AddFolders(FileSystemItem* item, GtkTreeIter* parent)
{
    const int count = item->NumberOfChildFolders();
    for (int i = 0; i < count; ++i) {
        FileSystemItem* child = item->GetChildFolderAt(static_cast<size_t>(i));
        GtkTreeIter iter;
        gtk_tree_store_append(m_store, &iter, parent);
        gtk_tree_store_set(m_store, &iter, OktLibraryTabsDetail::kColumnName, OktLibraryTabsDetail::LastComponent(child->GetPath()).c_str(),
                           OktLibraryTabsDetail::kColumnPath, child->GetPath().GetUTF8().c_str(), -1);
        AddFolders(child, &iter);
    }
}

void OktLibraryControllerBase::ReloadOutline()
{
    m_changingSelection = true;
    gtk_tree_store_clear(m_store);
    AddFolders(m_rootItem.get(), nullptr);
    gtk_tree_view_expand_all(GTK_TREE_VIEW(m_outline));
    m_changingSelection = false;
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
    bool have = gtk_tree_model_get_iter_first(model, &found);
    if (have && !path.IsEmpty()) {
        const std::string wanted = OktLibraryTabsDetail::Standardized(path);
        struct Search {
            std::string wanted;
            GtkTreeIter iter;
            bool found = false;
        } search{wanted, {}, false};
        gtk_tree_model_foreach(
            model,
            [](GtkTreeModel* m, GtkTreePath*, GtkTreeIter* iter, gpointer data) -> gboolean {
                auto* s = static_cast<Search*>(data);
                gchar* text = nullptr;
                gtk_tree_model_get(m, iter, OktLibraryTabsDetail::kColumnPath, &text, -1);
                const bool match = text != nullptr && OktLibraryTabsDetail::Standardized(CString(text)) == s->wanted;
                g_free(text);
                if (match) {
                    s->iter = *iter;
                    s->found = true;
                }
                return match;
            },
            &search);
        have = search.found;
        found = search.iter;
    }
    if (have) {
        gtk_tree_selection_unselect_all(selection);
        gtk_tree_selection_select_iter(selection, &found);
    } else {
        gtk_tree_selection_unselect_all(selection);
    }
    OutlineSelectionDidChange();
}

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

void OktLibraryControllerBase::OutlineSelectionDidChange()
{
    if (m_changingSelection)
        return;
    const CString folder = GetSelectedFolder();
    FileSystemItem* item = folder.IsEmpty() ? nullptr : m_rootItem->ChildWithPath(folder);
    m_subKqueue = item != nullptr ? OktKqueue::Create(item->GetPath(), this) : nullptr;
    m_imagePathsArray.clear();
    if (item != nullptr) {
        item->RefreshChildren();
        if (const auto* children = item->GetChildren()) {
            for (const auto& child : *children) {
                if (ShouldShowItem(child.get()))
                    m_imagePathsArray.push_back(child->GetPath());
            }
        }
    }
    m_pending.clear();
    m_matrixView.ReloadData();
    ScheduleLoading();
}

void OktLibraryControllerBase::RootChanged()
{
    m_rootItem->RefreshChildren();
    if (m_outline == nullptr)
        return;
    ReloadOutline();
    SelectFirstRow();
}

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

bool OktLibraryControllerBase::LoadPendingThumbnails(double seconds)
{
    const auto start = std::chrono::steady_clock::now();
    ThumbnailMatrix& matrix = m_matrixView.GetMatrix();
    size_t done = 0;
    while (done < m_pending.size()) {
        const int index = m_pending[done++];
        if (index >= 0 && index < matrix.GetCellCount() && static_cast<size_t>(index) < m_imagePathsArray.size()) {
            if (ThumbnailImage image = ReadThumbnail(m_imagePathsArray[static_cast<size_t>(index)]))
                matrix.GetCell(index).SetImage(std::move(image));
        }
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds)
            break;
    }
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(done));
    if (done > 0 && m_matrixView.GetCanvas() != nullptr)
        m_matrixView.GetCanvas()->QueueDraw();
    return !m_pending.empty();
}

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

bool OktLibraryMapPartsController::ShouldShowItem(FileSystemItem* item) const
{
    const std::string extension = std::filesystem::path(item->GetPath().GetUTF8()).extension().string();
    return strcasecmp(extension.c_str(), ".tlmp") == 0;
}

ImagePreviewCell OktLibraryMapPartsController::CreatePrototypeCell() const
{
    ImagePreviewCell cell;
    cell.SetDummySize(CGSizeMake(120, 90));
    cell.SetShowsLabel(false);
    cell.SetImageFrameStyle(ImagePreviewCell::kFramePhoto);
    cell.SetImageAlignment(ImagePreviewCell::kAlignCenter);
    return cell;
}

void OktLibraryMapPartsController::ReloadOutline()
{
    // The folder itself is the one top row.
    gtk_tree_store_clear(m_store);
    GtkTreeIter root;
    gtk_tree_store_append(m_store, &root, nullptr);
    gtk_tree_store_set(m_store, &root, OktLibraryTabsDetail::kColumnName, OktLibraryTabsDetail::LastComponent(m_rootItem->GetPath()).c_str(),
                       OktLibraryTabsDetail::kColumnPath, m_rootItem->GetPath().GetUTF8().c_str(), -1);
    AddFolders(m_rootItem.get(), &root);
    gtk_tree_view_expand_all(GTK_TREE_VIEW(m_outline));
}

void OktLibraryMapPartsController::OnKqueueEvent(OktKqueue* kqueue, uint32_t, const CString&)
{
    if (kqueue == m_rootKqueue.get())
        OutlineSelectionDidChange();
}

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
    for (const CktPasteboardItem& flavour : pasteboard.GetItems())
        if (flavour.type != CktPasteboard::TypeFileNames)
            flavours.push_back(flavour);
    for (TlClipboardItem& item : CktDesktopPasteboard::DesktopItems(flavours))
        items.emplace_back(item.target, std::move(item.data));
    return !items.empty();
}
