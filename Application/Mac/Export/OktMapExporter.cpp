/*
 * Writes the document's map to a file as text, RTF, an RTFD folder, PDF or a bitmap. Export asks
 * the chooser for path and type and passes them to ExportToURL, which picks the method by type.
 * The text formats read a notes collector filled with the view's visible topics; the others encode
 * an image made by the map view. Single files are written through WriteBytes, while RTFD builds a
 * folder of its own and swaps it in. Fail records the error and its message, which Export then
 * shows through the chooser.
 */
#include "OktMapExporter.h"

#include "CMemFile.h"
#include "CktAccumulatedNotesDocument.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktGraphicsImage.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktMapViewGroupProperty.h"
#include "CktGraphicsContext.h"
#include "CktOffscreenBitmapCanvas.h"
#include "CktOffscreenMetafileCanvas.h"
#include "CktTopic.h"
#include "CktTextProperty.h"
#include "CktTopicIteratorOptions.h"
#include "CktUserProperty.h"
#include "CktView.h"
#include "CktVisibleTopicsIterator.h"
#include "CktZoomFactorProperty.h"
#include "TlSafeSave.h"

#include <CoreFoundation/CFString.h>
#include <ImageIO/CGImageSource.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace OktMapExporterDetail {

// Removes what nftw meets, the deepest first.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    // A directory can be removed only when empty, so the walk must visit contents first. A nonzero
    // result stops nftw.
    return remove(path);
}

std::string FolderOf(const std::string& path)
{
    // "/a/b.txt" gives "/a", "/b.txt" gives "/", and a bare "b.txt" gives ".", so the result can
    // always be opened as a folder.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool SyncPath(const std::string& path, int flags)
{
    const int descriptor = open(path.c_str(), flags | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = fsync(descriptor) == 0;
    close(descriptor);
    return synced;
}

// Writes the bytes into a new file of the folder and syncs it; the errno on failure, else 0.
int WriteNewFile(const std::string& path, const std::string& bytes)
{
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return errno;
    size_t written = 0;
    int error = 0;
    while (written < bytes.size() && error == 0) {
        // A write may take fewer bytes than asked: of 10 bytes with 4 written, the next round
        // starts at offset 4 and asks for 6. An interrupted call wrote nothing and is repeated.
        const ssize_t step = write(descriptor, bytes.data() + written, bytes.size() - written);
        if (step < 0 && errno == EINTR)
            continue;
        // A result of zero sets no errno, so EIO stands in; without it the loop would not end.
        if (step <= 0)
            error = step < 0 ? errno : EIO;
        else
            written += static_cast<size_t>(step);
    }
    if (error == 0 && fsync(descriptor) != 0)
        error = errno;
    // Closed on success and failure alike. A close error counts only when there was no earlier
    // one, so the first cause is reported.
    if (close(descriptor) != 0 && error == 0)
        error = errno;
    return error;
}

// What a new folder gets under the process's file mask.
mode_t FolderMode()
{
    // The mask can be read only by setting it, so it is put back at once. It belongs to the whole
    // process. A mask of 022 gives 0755.
    const mode_t mask = umask(0);
    umask(mask);
    return 0777 & ~mask;
}

}  // namespace OktMapExporterDetail

// Without a view the document's active one is used. With neither, text exports find no topics and
// image exports fail with NoMapView.
OktMapExporter::OktMapExporter(CktDocument* document, CktView* view)
    : m_pDocument(document), m_pView(view != nullptr ? view : document != nullptr ? document->GetActiveView() : nullptr)
{
}

std::vector<SktExportFormat> OktMapExporter::GetExportFormats()
{
    // The type is what ExportToURL compares. An entry added here with no branch there goes to
    // ExportImage, which refuses types the image cannot encode.
    return {
        {CString(kTextType), CString("txt"), CString("IDS_EXPORT_FORMAT_TEXT")},
        {CString(kRTFType), CString("rtf"), CString("IDS_EXPORT_FORMAT_RTF")},
        {CString(kRTFDType), CString("rtfd"), CString("IDS_EXPORT_FORMAT_RTFD")},
        {CString(kUTTypePDF), CString("pdf"), CString("IDS_EXPORT_FORMAT_PDF")},
        {CString(kUTTypePNG), CString("png"), CString("IDS_EXPORT_FORMAT_PNG")},
        {CString(kUTTypeJPEG), CString("jpg"), CString("IDS_EXPORT_FORMAT_JPEG")},
        {CString(kUTTypeTIFF), CString("tiff"), CString("IDS_EXPORT_FORMAT_TIFF")},
        {CString(kUTTypeBMP), CString("bmp"), CString("IDS_EXPORT_FORMAT_BMP")},
    };
}

bool OktMapExporter::Export(CktExportFileChooser* chooser)
{
    CString path;
    CString type;
    // Cancelling returns false without an error being shown.
    if (chooser == nullptr || !chooser->ChooseExportFile(GetExportFormats(), path, type))
        return false;
    if (ExportToURL(path, type))
        return true;
    chooser->ReportExportError(m_errorMessage);
    return false;
}

bool OktMapExporter::ExportToURL(const CString& path, const CString& type)
{
    m_error = EktExportError::None;
    m_errorMessage = CString();
    if (type == CString(kTextType))
        return ExportText(path);
    if (type == CString(kRTFType))
        return ExportRTF(path);
    if (type == CString(kRTFDType))
        return ExportRTFD(path);
    return ExportImage(path, type);
}

// The caller owns the result. Without a view or a map it is an empty collector, not null, so the
// exports need no check of their own. The topics are added in the order of the visible-topics
// walk, with a custom notes source set beforehand because AddTopic asks it at once.
CktAccumulatedNotesDocument* OktMapExporter::NewAttributedNotesDocument()
{
    auto* notes = new OktAccumulatedNotesDocument();
    if (m_notesSource)
        notes->SetNotesSource(m_notesSource);
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    if (m_pView == nullptr || map == nullptr)
        return notes;
    const CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics, nullptr,
                                          CktTopicIteratorOptions::UnlimitedDepth);
    CktVisibleTopicsIterator topics(m_pView, map, &options, false);
    for (CktTopic* topic = topics.GetCurrentTopic(); topic != nullptr; topics.MoveNext(), topic = topics.GetCurrentTopic())
        notes->AddTopic(topic, m_pView);
    return notes;
}

bool OktMapExporter::ExportText(const CString& path)
{
    CString text;
    {
        std::unique_ptr<CktAccumulatedNotesDocument> notes(NewAttributedNotesDocument());
        notes->GetPlainText(text);
    }
    // A byte-order mark first and CR LF line ends.
    std::u16string lines(1, u'\uFEFF');
    const char16_t* units = text.GetUTF16Ptr();
    // The text "a", line feed, "b" becomes the mark, "a", CR, LF, "b".
    for (int index = 0; index < text.GetLength(); ++index) {
        if (units[index] == u'\n')
            lines += u'\r';
        lines += units[index];
    }
    // The string is written as UTF-8, so the mark becomes the bytes EF BB BF. The buffer in lines
    // must live until the write is done, as the CString may borrow it.
    return WriteStringToURL(CString(lines.data(), static_cast<unsigned long>(lines.size())), path);
}

bool OktMapExporter::ExportRTF(const CString& path)
{
    CString rtf;
    {
        std::unique_ptr<CktAccumulatedNotesDocument> notes(NewAttributedNotesDocument());
        notes->GetRTF(rtf);
    }
    return WriteStringToURL(rtf, path);
}

bool OktMapExporter::ExportRTFD(const CString& path)
{
    using namespace OktMapExporterDetail;
    // The RTF refers to the pictures, which lie beside it as files of their own.
    std::string rtf;
    std::vector<std::pair<std::string, std::string>> pictures;
    {
        std::unique_ptr<CktAccumulatedNotesDocument> notes(NewAttributedNotesDocument());
        // GetAttributedString belongs to the concrete collector, not to the interface, hence the
        // cast.
        const auto* collected = dynamic_cast<OktAccumulatedNotesDocument*>(notes.get());
        if (collected == nullptr)
            return false;
        rtf = collected->GetAttributedString().GetRTFD(pictures);
    }
    // The folder is made whole under a temporary name beside the target, then swapped in.
    const std::string target = path.GetUTF8();
    const size_t slash = target.rfind('/');
    // The temporary name is in the target's own folder because a rename cannot cross file systems.
    // "/home/u/Map.rtfd" gives "/home/u/.Map.rtfd.tmp-XXXXXX"; mkdtemp replaces the six X in
    // place, so the string must be writable.
    std::string temporary = FolderOf(target) + "/." + target.substr(slash == std::string::npos ? 0 : slash + 1) + ".tmp-XXXXXX";
    if (mkdtemp(temporary.data()) == nullptr)
        return Fail(EktExportError::WriteFailed, path, errno);
    // The temporary folder is private; the document gets the folder permissions the user's
    // mask gives.
    int error = chmod(temporary.c_str(), FolderMode()) == 0 ? 0 : errno;
    if (error == 0)
        error = WriteNewFile(temporary + "/" + kRTFDTextName, rtf);
    for (size_t index = 0; index < pictures.size() && error == 0; ++index)
        error = WriteNewFile(temporary + "/" + pictures[index].first, pictures[index].second);
    // The folder's entries are synced before the rename, so the target name does not come to stand
    // for a folder whose entries are not yet on disk.
    if (error == 0 && !SyncPath(temporary, O_RDONLY | O_DIRECTORY))
        error = errno;
    if (error == 0) {
        struct stat existing;
        // lstat looks at the name itself, so a symbolic link counts as existing and is itself
        // exchanged, not what it points to. For a new target the rename refuses to replace
        // anything that appeared meanwhile. On success the temporary path is then gone and its
        // name is cleared.
        const bool exists = lstat(target.c_str(), &existing) == 0;
        // An existing target trades places with the new folder and goes with the temporary.
        if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), exists ? RENAME_EXCHANGE : RENAME_NOREPLACE) != 0)
            error = errno;
        else if (!exists)
            temporary.clear();
    }
    // Removes either the unfinished folder after an error or the old target after an exchange.
    // FTW_PHYS keeps the walk from following links out of the folder.
    if (!temporary.empty())
        nftw(temporary.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    if (error != 0)
        return Fail(EktExportError::WriteFailed, path, error);
    // Makes the rename itself durable. The result is not used, since the new folder is already in
    // place.
    SyncPath(FolderOf(target), O_RDONLY | O_DIRECTORY);
    return true;
}

void OktMapExporter::GetBitmapPixelSize(float width, float height, float zoom, int64_t& pixelWidth, int64_t& pixelHeight)
{
    // A width of 100 at zoom 1 gives 283.46, cut to 283 pixels; at zoom 2 it gives 566.93, cut to
    // 566. The fraction is dropped, not rounded.
    const double factor = 72.0 / 25.4 * zoom;
    const double w = std::trunc(factor * width);
    const double h = std::trunc(factor * height);
    // Sizes beyond any canvas stay beyond it without overflowing.
    constexpr double kLargest = 1e15;
    // Converting a double beyond the range of int64_t is undefined, so the value is limited first.
    // Infinity and NaN become the largest size, which the caller then refuses as too large.
    pixelWidth = std::isfinite(w) ? static_cast<int64_t>(std::clamp(w, -kLargest, kLargest)) : int64_t(kLargest);
    pixelHeight = std::isfinite(h) ? static_cast<int64_t>(std::clamp(h, -kLargest, kLargest)) : int64_t(kLargest);
}

float OktMapExporter::GetZoomFactor() const
{
    CktMapViewGroupProperty* group = m_pView != nullptr ? m_pView->GetMapViewGroupProperty() : nullptr;
    CktZoomFactorProperty* property = group != nullptr ? group->GetZoomFactorProperty() : nullptr;
    const float zoom = property != nullptr && !property->m_zoomFactor.IsNull() ? property->m_zoomFactor.GetValue() : 1.0f;
    // NaN fails the comparison with 0, so it becomes 1 like zero, negative and infinite factors.
    return zoom > 0 && std::isfinite(zoom) ? zoom : 1.0f;
}

bool OktMapExporter::ExportImage(const CString& path, const CString& type)
{
    // The type check must come before the static_cast below, which checks nothing itself.
    if (m_pView == nullptr || !m_pView->IsKindOf(&CktMapViewController::classCktMapViewController))
        return Fail(EktExportError::NoMapView, path);
    auto* controller = static_cast<CktMapViewController*>(m_pView);
    std::unique_ptr<CktGraphicsImage> image;
    if (type == CString(kUTTypePDF)) {
        // The map's title (its central topic's text) and its author describe the document.
        CString title;
        if (CktTopic* central = m_pDocument->GetCentralTopic()) {
            title = central->GetTextProperty()->GetPlainText();
            CktTextProperty::RemoveCarriageReturns(title);
        }
        CString author;
        if (CktDocumentGroupProperty* group = m_pDocument->GetDocumentGroupProperty())
            if (!group->GetAuthorProperty()->m_userName.IsNull())
                author = group->GetAuthorProperty()->m_userName.GetValue();
        // The map's page as the controller makes it, with the document's information.
        if (controller->IsLayoutNeeded())
            controller->Layout();
        // Read after the layout, so the bounds belong to the current state of the map.
        CktFloatRect bounds;
        controller->GetMapBounds(bounds);
        // The margin is added on both sides: bounds 300 wide with a margin of 10 would give a page
        // 320 wide, with the map starting at 10.
        const float margin = CktMapViewController::kMapImageMargin;
        std::unique_ptr<CktOffscreenMetafileCanvas> canvas(CktOffscreenMetafileCanvas::Create(
            bounds.width + 2 * margin, bounds.height + 2 * margin, CktFloatRect(margin, margin, bounds.width, bounds.height),
            bounds, CktGraphicsContext::kExport));
        if (canvas != nullptr) {
            canvas->SetDocumentInfo(title, author);
            controller->DrawIntoCanvas(canvas.get(), bounds);
            image.reset(canvas->CreateImage());
        }
    } else {
        CktFloatRect bounds;
        controller->GetMapImageBounds(bounds);
        int64_t width = 0;
        int64_t height = 0;
        GetBitmapPixelSize(bounds.width, bounds.height, GetZoomFactor(), width, height);
        // Tested before any bitmap is made. The product is formed only when both sides are within
        // the maximum dimension, because the earlier conditions end the test first.
        if (width > CktOffscreenBitmapCanvas::kMaximumPixelDimension || height > CktOffscreenBitmapCanvas::kMaximumPixelDimension ||
            (width > 0 && height > 0 && width * height > CktMapViewController::kMaximumMapImagePixels))
            return Fail(EktExportError::ImageTooLarge, path);
        // An empty map area makes no image and ends as NoImage below, as does a canvas or image
        // that could not be made.
        if (width > 0 && height > 0)
            image.reset(controller->CreateMapImage(static_cast<int32_t>(width), static_cast<int32_t>(height), 0.0f, 10000.0f));
    }
    if (image == nullptr)
        return Fail(EktExportError::NoImage, path);
    if (!image->CanEncodeAs(type))
        return Fail(EktExportError::UnsupportedType, path);
    CMemFile encoded;
    image->WriteAs(&encoded, type);
    // The result of the encoding is judged by its length: no bytes means no image, and the target
    // file is not touched.
    const auto length = static_cast<size_t>(encoded.GetLength());
    if (length == 0)
        return Fail(EktExportError::NoImage, path);
    std::string bytes(length, '\0');
    // Writing left the position at the end, where a read would find nothing.
    encoded.SeekToBegin();
    encoded.Read(bytes.data(), static_cast<unsigned>(length));
    return WriteBytes(bytes, path);
}

bool OktMapExporter::WriteStringToURL(const CString& text, const CString& path)
{
    return WriteBytes(text.GetUTF8(), path);
}

bool OktMapExporter::WriteBytes(const std::string& bytes, const CString& path)
{
    int error = 0;
    if (!TlSafeSaveWrite(path.GetUTF8(), bytes.data(), bytes.size(), error, TlSafeSaveMode::kLikeTarget))
        return Fail(EktExportError::WriteFailed, path, error);
    return true;
}

// Returns false in every case, so callers can return its result directly. The message is the text
// for the error, a line end and the path, followed by a colon and the system's reason when osError
// is not 0.
bool OktMapExporter::Fail(EktExportError error, const CString& path, int osError)
{
    m_error = error;
    // The write message is the starting value, which None and WriteFailed keep.
    const __CFString* key = CFSTR("IDS_EXPORT_ERROR_WRITE");
    switch (error) {
    case EktExportError::NoMapView:
        key = CFSTR("IDS_EXPORT_ERROR_NO_MAP_VIEW");
        break;
    case EktExportError::NoImage:
        key = CFSTR("IDS_EXPORT_ERROR_NO_IMAGE");
        break;
    case EktExportError::ImageTooLarge:
        key = CFSTR("IDS_EXPORT_ERROR_IMAGE_TOO_LARGE");
        break;
    case EktExportError::UnsupportedType:
        key = CFSTR("IDS_EXPORT_ERROR_UNSUPPORTED_TYPE");
        break;
    case EktExportError::None:
    case EktExportError::WriteFailed:
        break;
    }
    m_errorMessage.LoadString(key);
    m_errorMessage += CString("\n");
    m_errorMessage += path;
    if (osError != 0) {
        m_errorMessage += CString(": ");
        m_errorMessage += CString(std::strerror(osError));
    }
    return false;
}
