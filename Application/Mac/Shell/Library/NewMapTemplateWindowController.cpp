/*
 * Runs a modal chooser whose grid shows map files by name at once and fills in their preview
 * pictures as workers decode them. The grid asks this controller for its cells, while a load
 * object shared with the worker callbacks tracks which paths are still to be decoded. A changed
 * path list or larger cells cancel the current load and start another, so late pictures never land
 * in the wrong cells. A run leaves the chosen paths in the controller and returns 1, or returns 0
 * when nothing was chosen.
 */
#include "NewMapTemplateWindowController.h"

#include "CktCGImageGraphicsImage.h"
#include "CktImageAdditions.h"

#include <AppKit/TlFileDialog.h>
#include <AppKit/TlModalDialog.h>
#include <CoreFoundation/CFString.h>
#include <Foundation/CktWorker.h>
#include <ImageIO/CGImageSource.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

namespace NewMapTemplateChooserDetail {

std::string Text(CFStringRef key)
{
    return CString::StringFromResource(key).GetUTF8();
}

std::vector<std::string> RunOpenPanel(GtkWindow* parent)
{
    const std::vector<TlFileDialog::Format> formats{{"Maps", {"tlap", "xtlap"}}, {"Map templates", {"tlat", "xtlat"}}};
    return TlFileDialog::RunOpen(parent, Text(CFSTR("IDS_OPEN_TITLE")), formats);
}

// Pictures decoded by one worker task, and the tasks running at once.
constexpr size_t kThumbnailsPerTask = 8;
// Bounds the tasks of one load; those of a cancelled load may still be finishing beside them.
constexpr int kThumbnailTasks = 2;

std::unique_ptr<NewMapTemplateWindowController>& Shared()
{
    static std::unique_ptr<NewMapTemplateWindowController> shared;
    return shared;
}

}  // namespace NewMapTemplateChooserDetail

// Gives the preview at its own size, or null when there is none or it is not backed by a CGImage.
// The extra retain is needed because the local image object releases its own reference on return.
ThumbnailImage ThumbnailFromDocumentPreview(const CString& path)
{
    std::unique_ptr<CktGraphicsImage> image(CktImageAdditions::ImageFromDocumentPreview(path));
    auto* bitmap = dynamic_cast<CktCGImageGraphicsImage*>(image.get());
    CGImageRef picture = bitmap != nullptr ? bitmap->GetImage() : nullptr;
    return picture != nullptr ? MakeThumbnailImage(CGImageRetain(picture)) : nullptr;
}

// Decodes the preview no larger than the given box, and the caller owns the returned image. Null
// means an empty box, an unreadable preview or a header without usable dimensions.
CGImageRef ThumbnailFromDocumentPreviewToFit(const std::string& path, size_t width, size_t height)
{
    std::vector<uint8_t> bytes;
    if (width == 0 || height == 0 || !CktImageAdditions::ReadDocumentPreview(CString(path.c_str()), bytes))
        return nullptr;
    CGImageSourceRef source = CGImageSourceCreateWithBytes(bytes.data(), bytes.size());
    if (source == nullptr)
        return nullptr;
    CGImageRef image = nullptr;
    CGImageSourceProperties properties;
    if (CGImageSourceCopyHeaderPropertiesAtIndex(source, 0, &properties) && properties.pixelWidth > 0 && properties.pixelHeight > 0) {
        // The smaller ratio wins and 1.0 caps it, so pictures are never enlarged. An 800 by 600
        // preview in a 200 by 200 box gives min(1, 0.25, 0.33) = 0.25, hence 200 by 150.
        const double scale = std::min({1.0, static_cast<double>(width) / static_cast<double>(properties.pixelWidth),
                                       static_cast<double>(height) / static_cast<double>(properties.pixelHeight)});
        if (scale >= 1.0 && properties.decodesWhole) {
            image = CGImageSourceCreateImageAtIndex(source, 0);
        } else {
            const auto side = [scale](size_t pixels) {
                // A very flat picture could round to nothing: 3 pixels at scale 0.1 give 0, which
                // is raised to 1.
                return std::max<size_t>(1, static_cast<size_t>(std::lround(static_cast<double>(pixels) * scale)));
            };
            image = CGImageSourceCreateScaledImageAtIndex(source, 0, side(properties.pixelWidth), side(properties.pixelHeight));
        }
    }
    CGImageSourceRelease(source);
    return image;
}

CString ThumbnailLabelForPath(const CString& path)
{
    return CString(std::filesystem::path(path.GetUTF8()).stem().string().c_str());
}

// The open panel is reached through this pointer, so another function can stand in for the dialog.
std::vector<std::string> (*NewMapTemplateWindowController::s_runOpenPanel)(GtkWindow*) =
    &NewMapTemplateChooserDetail::RunOpenPanel;

// One round of decoding: the paths as listed when it started, and the next one to hand out.
struct NewMapTemplateWindowController::ThumbnailLoad {
    std::vector<std::string> paths;
    // Moved on as soon as a batch is handed out, not when it is done, so two tasks never get the
    // same paths.
    size_t next = 0;
    size_t width = 0;
    size_t height = 0;
    int running = 0;
    // Set when a newer load replaces this one or the controller goes away. Work already running is
    // not stopped; its pictures are released on arrival.
    bool cancelled = false;
};

NewMapTemplateWindowController::NewMapTemplateWindowController()
{
    ThumbnailMatrix& matrix = m_matrixView.GetMatrix();
    ImagePreviewCell prototype;
    prototype.SetShowsLabel(true);
    prototype.SetFramesImage(true);
    matrix.SetPrototype(prototype);
    matrix.SetAllowsMultipleSelection(true);
    matrix.SetAllowsEmptySelection(false);
    matrix.SetDataSource(this);
    matrix.SetDelegate(this);
    // Pictures decoded for smaller cells are decoded again for the larger ones.
    m_matrixView.m_sizeChanged = [this] {
        const CGSize size = m_matrixView.GetMatrix().GetCellSize();
        // Only growth past the size of the current load starts a new one: pictures loaded for 128
        // stay when cells shrink to 96 and are decoded again at 160. There is no load yet while
        // the window is being built.
        if (m_thumbnailLoad != nullptr && (std::ceil(size.width) > static_cast<CGFloat>(m_thumbnailLoad->width) ||
                                           std::ceil(size.height) > static_cast<CGFloat>(m_thumbnailLoad->height)))
            StartLoadingThumbnails();
    };
    BuildWindow();
}

NewMapTemplateWindowController::~NewMapTemplateWindowController()
{
    // The load outlives the controller through the callbacks that share it. This flag makes them
    // return before they touch the destroyed controller.
    if (m_thumbnailLoad != nullptr)
        m_thumbnailLoad->cancelled = true;
    m_matrixView.GetMatrix().SetDataSource(nullptr);
    m_matrixView.GetMatrix().SetDelegate(nullptr);
    if (m_window != nullptr)
        gtk_widget_destroy(m_window);
}

NewMapTemplateWindowController* NewMapTemplateWindowController::SharedController()
{
    auto& shared = NewMapTemplateChooserDetail::Shared();
    if (shared == nullptr)
        shared = std::make_unique<NewMapTemplateWindowController>();
    return shared.get();
}

int NewMapTemplateWindowController::RunChooser(GtkWindow* parent)
{
    return SharedController()->RunModal(parent);
}

bool NewMapTemplateWindowController::IsVisible()
{
    auto& shared = NewMapTemplateChooserDetail::Shared();
    // Asks without creating the chooser, unlike SharedController.
    return shared != nullptr && gtk_widget_get_visible(shared->m_window);
}

void NewMapTemplateWindowController::BuildWindow()
{
    using NewMapTemplateChooserDetail::Text;
    m_window = gtk_dialog_new();
    gtk_window_set_title(GTK_WINDOW(m_window), Text(CFSTR("IDS_NEW_MAP_CHOOSER_TITLE")).c_str());
    gtk_widget_set_name(m_window, "NewMapTemplateChooser");
    gtk_window_set_default_size(GTK_WINDOW(m_window), 680, 520);
    GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(m_window));
    gtk_container_set_border_width(GTK_CONTAINER(content), 8);
    gtk_box_set_spacing(GTK_BOX(content), 8);
    GtkWidget* grid = m_matrixView.GetWidget();
    gtk_widget_set_vexpand(grid, TRUE);
    gtk_widget_set_hexpand(grid, TRUE);
    gtk_box_pack_start(GTK_BOX(content), grid, TRUE, TRUE, 0);

    GtkWidget* row = m_matrixView.NewSizeRow(Text(CFSTR("IDS_CHOOSER_THUMBNAIL_SIZE")));
    gtk_box_pack_start(GTK_BOX(content), row, FALSE, FALSE, 0);

    gtk_dialog_add_button(GTK_DIALOG(m_window), Text(CFSTR("IDS_CHOOSER_OPEN_EXISTING")).c_str(), kOpenExisting + 100);
    gtk_dialog_add_button(GTK_DIALOG(m_window), Text(CFSTR("IDS_CHOOSER_CANCEL")).c_str(), kCancel + 100);
    gtk_dialog_add_button(GTK_DIALOG(m_window), Text(CFSTR("IDS_CHOOSER_CHOOSE")).c_str(), kChoose + 100);
    gtk_dialog_set_default_response(GTK_DIALOG(m_window), kChoose + 100);
    gtk_widget_show_all(content);
    // The cells must exist before loading starts, since arriving pictures are stored by cell
    // index.
    m_matrixView.ReloadData();
    StartLoadingThumbnails();
}

void NewMapTemplateWindowController::Stop(int code)
{
    gtk_dialog_response(GTK_DIALOG(m_window), code + 100);
}

int NewMapTemplateWindowController::RunModal(GtkWindow* parent)
{
    // A second run while the chooser is already the active window is refused and leaves the chosen
    // paths as they are.
    if (gtk_window_is_active(GTK_WINDOW(m_window)))
        return 0;
    // The list is built again on each run, because the window and its controller are kept between
    // runs.
    BuildMapPathsArray();
    gtk_window_set_transient_for(GTK_WINDOW(m_window), parent);
    gtk_window_set_modal(GTK_WINDOW(m_window), TRUE);
    // Codes travel 100 up: GTK keeps the negative responses for itself.
    const int response = TlModalDialog::Run(GTK_DIALOG(m_window));
    gtk_widget_hide(m_window);
    // Closing the window gives a negative GTK response, which falls below 50 and counts as cancel.
    // Button codes lose the 100 added to them in BuildWindow and Stop.
    const int code = response >= 50 ? response - 100 : kCancel;
    if (code == kChoose) {
        std::vector<CString> chosen;
        const std::vector<CString>& paths = GetMapPaths();
        for (int index : m_matrixView.GetMatrix().SelectedCellIndexes()) {
            // Indexes come from the grid, so those outside the current path list are skipped.
            if (index >= 0 && static_cast<size_t>(index) < paths.size())
                chosen.push_back(paths[static_cast<size_t>(index)]);
        }
        m_pathsArray = std::move(chosen);
        return 1;
    }
    if (code == kOpenExisting) {
        const std::vector<std::string> files = s_runOpenPanel(parent);
        // Cancelling the open panel therefore empties the earlier choice, while cancelling the
        // chooser itself keeps it. Callers should look at the result before they read the paths.
        m_pathsArray.clear();
        for (const std::string& file : files)
            m_pathsArray.push_back(CString(file.c_str()));
        return files.empty() ? 0 : 1;
    }
    return 0;
}

void NewMapTemplateWindowController::MapPathsArrayDidChange()
{
    m_matrixView.ReloadData();
    StartLoadingThumbnails();
}

bool NewMapTemplateWindowController::IsLoadingThumbnails() const
{
    return m_thumbnailLoad != nullptr && m_thumbnailLoad->running > 0;
}

void NewMapTemplateWindowController::StartLoadingThumbnails()
{
    // Batches of the old load hold indexes into the old list, so it must be cancelled before a new
    // one takes its place.
    if (m_thumbnailLoad != nullptr)
        m_thumbnailLoad->cancelled = true;
    auto load = std::make_shared<ThumbnailLoad>();
    for (const CString& path : GetMapPaths())
        load->paths.push_back(path.GetUTF8());
    const CGSize size = m_matrixView.GetMatrix().GetCellSize();
    // Rounded up and at least 1, because a zero side would make the decoder return null for every
    // path.
    load->width = static_cast<size_t>(std::max<CGFloat>(1, std::ceil(size.width)));
    load->height = static_cast<size_t>(std::max<CGFloat>(1, std::ceil(size.height)));
    m_thumbnailLoad = load;
    // Each call hands out one batch, and each finished batch asks for the next. With 20 paths the
    // two tasks take 0 to 7 and 8 to 15, and the first to finish takes 16 to 19.
    for (int task = 0; task < NewMapTemplateChooserDetail::kThumbnailTasks; ++task)
        LoadNextThumbnails(load);
}

void NewMapTemplateWindowController::LoadNextThumbnails(const std::shared_ptr<ThumbnailLoad>& load)
{
    if (load->cancelled || load->next >= load->paths.size())
        return;
    const size_t first = load->next;
    const size_t end = std::min(load->paths.size(), first + NewMapTemplateChooserDetail::kThumbnailsPerTask);
    load->next = end;
    ++load->running;
    // The worker reads its own copies; the pictures reach the cells on the main loop.
    auto paths = std::make_shared<std::vector<std::string>>(load->paths.begin() + static_cast<std::ptrdiff_t>(first),
                                                            load->paths.begin() + static_cast<std::ptrdiff_t>(end));
    auto images = std::make_shared<std::vector<CGImageRef>>(paths->size(), nullptr);
    const size_t width = load->width;
    const size_t height = load->height;
    // The first function runs on a worker and touches only the copied values and its own result
    // slots. The second has the controller and the load to itself on the main loop.
    CktWorker::Run(
        [paths, images, width, height] {
            for (size_t index = 0; index < paths->size(); ++index)
                (*images)[index] = ThumbnailFromDocumentPreviewToFit((*paths)[index], width, height);
        },
        [this, load, paths, images, first] {
            // Counted down before the cancel check and through the load alone, as the controller
            // may no longer exist here.
            --load->running;
            if (load->cancelled) {
                for (CGImageRef image : *images)
                    CGImageRelease(image);
                return;
            }
            ThumbnailMatrix& matrix = m_matrixView.GetMatrix();
            bool gone = false;
            for (size_t offset = 0; offset < images->size(); ++offset) {
                const int index = static_cast<int>(first + offset);
                if (CGImageRef image = (*images)[offset]) {
                    // The cell takes over the image reference; an image without a cell has to be
                    // released here.
                    if (index < matrix.GetCellCount())
                        matrix.GetCell(index).SetImage(MakeThumbnailImage(image));
                    else
                        CGImageRelease(image);
                } else if (!std::filesystem::exists((*paths)[offset])) {
                    // A missing picture alone does not drop a template: a file that still exists
                    // but has no preview keeps its labelled cell.
                    gone = true;
                }
            }
            if (matrix.m_redraw)
                matrix.m_redraw();
            // A template that is gone leaves the list on the next pass.
            if (gone)
                ScheduleMapRebuild(0);
            LoadNextThumbnails(load);
        });
}

int NewMapTemplateWindowController::NumberOfCells(ThumbnailMatrix* matrix)
{
    return matrix == &m_matrixView.GetMatrix() ? static_cast<int>(GetMapPaths().size()) : 0;
}

ThumbnailImage NewMapTemplateWindowController::ImageForCell(ThumbnailMatrix* matrix, ImagePreviewCell& cell, int index)
{
    const std::vector<CString>& paths = GetMapPaths();
    if (matrix != &m_matrixView.GetMatrix() || index < 0 || static_cast<size_t>(index) >= paths.size())
        return nullptr;
    // The picture comes later, from the worker threads.
    cell.SetLabel(ThumbnailLabelForPath(paths[static_cast<size_t>(index)]));
    // Null leaves the cell with its label only until LoadNextThumbnails sets the picture.
    return nullptr;
}
