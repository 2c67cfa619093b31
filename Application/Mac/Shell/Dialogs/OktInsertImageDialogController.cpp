/*
 * Lets the user pick a picture file and hands the chosen names to the command's dialog data. A
 * fixed table of picture types is matched by MIME type against the formats GdkPixbuf has enabled,
 * which yields the file extensions and descriptions; types without MIME types carry their own.
 * DoModal gathers the extensions of the whole table, passes them to s_run and keeps the answer,
 * which UpdateData copies out afterwards, so DoModal has to run first.
 */
#include "OktInsertImageDialogController.h"

#include "CString.h"
#include "CktDialogData.h"

#include <AppKit/TlFileDialog.h>
#include <CoreFoundation/CFString.h>
#include <ImageIO/CGImageSource.h>
#include <gtk/gtk.h>

#include <algorithm>

std::vector<std::string> (*OktInsertImageDialogController::s_run)(const std::vector<std::string>&) = &OktInsertImageDialogController::Run;

namespace OktInsertImageDialogDetail {

// A picture type as the system declares it: by the MIME types of its GdkPixbuf format, or with
// its extensions and description here when the reader is not GdkPixbuf.
struct Declaration {
    const char* type;
    // Any one of these is enough for a match. Empty when no GdkPixbuf format is to be looked up.
    std::vector<const char*> mimeTypes;
    std::vector<const char*> extensions;
    // Null means that the description is asked from the GdkPixbuf format.
    const char* description;
};

// The order here is the order in which ImageFileExtensions lists the extensions.
const std::vector<Declaration>& Declarations()
{
    static const std::vector<Declaration> declarations = {
        {kUTTypePNG, {"image/png"}, {}, nullptr},
        {kUTTypeTIFF, {"image/tiff"}, {}, nullptr},
        {kUTTypeJPEG, {"image/jpeg"}, {}, nullptr},
        {kUTTypeJPEG2000, {"image/jp2"}, {}, nullptr},
        {kUTTypeGIF, {"image/gif"}, {}, nullptr},
        {kUTTypeBMP, {"image/bmp"}, {}, nullptr},
        {kUTTypeICO, {"image/x-icon", "image/vnd.microsoft.icon"}, {}, nullptr},
        {kUTTypePDF, {}, {"pdf"}, "PDF"},
    };
    return declarations;
}

// Compares the whole type string, case included. The answer points into the static table, so it
// stays valid and must not be freed.
const Declaration* Find(const std::string& type)
{
    for (const Declaration& declaration : Declarations()) {
        if (type == declaration.type)
            return &declaration;
    }
    return nullptr;
}

// The enabled GdkPixbuf format of one of the MIME types; null when there is none.
GdkPixbufFormat* PixbufFormat(const Declaration& declaration)
{
    GdkPixbufFormat* found = nullptr;
    // The list belongs to the caller but the formats in it belong to GdkPixbuf. Freeing only the
    // list below therefore leaves the found format usable.
    GSList* formats = gdk_pixbuf_get_formats();
    for (GSList* item = formats; item != nullptr && found == nullptr; item = item->next) {
        auto* format = static_cast<GdkPixbufFormat*>(item->data);
        if (gdk_pixbuf_format_is_disabled(format))
            continue;
        gchar** mimeTypes = gdk_pixbuf_format_get_mime_types(format);
        for (gchar** mime = mimeTypes; mime != nullptr && *mime != nullptr && found == nullptr; ++mime) {
            for (const char* wanted : declaration.mimeTypes) {
                if (g_ascii_strcasecmp(*mime, wanted) == 0)
                    found = format;
            }
        }
        g_strfreev(mimeTypes);
    }
    g_slist_free(formats);
    return found;
}

}  // namespace OktInsertImageDialogDetail

OktInsertImageDialogController::OktInsertImageDialogController() = default;

OktInsertImageDialogController::~OktInsertImageDialogController() = default;

CktDialogController* OktInsertImageDialogController::Create()
{
    return new OktInsertImageDialogController();
}

void OktInsertImageDialogController::UpdateData(CktDialogData& data, bool saving)
{
    if (!saving)
        return;
    // Names from an earlier run are dropped first, so after a cancelled dialog the data ends up
    // empty.
    data.m_fileNames.clear();
    for (const std::string& name : m_filenames)
        data.m_fileNames.emplace_back(name.c_str());
}

int32_t OktInsertImageDialogController::DoModal()
{
    // An empty answer counts as cancelled. It also replaces the names of an earlier run.
    m_filenames = s_run(ImageFileExtensions());
    return m_filenames.empty() ? kResultCancel : kResultOk;
}

std::vector<std::string> OktInsertImageDialogController::Run(const std::vector<std::string>& extensions)
{
    // The chooser's patterns tell letter case apart: "IMG_1.JPG" is shown too.
    TlFileDialog::Format pictures{CString::StringFromResource(CFSTR("IDS_BACKGROUND_PICTURES")).GetUTF8(), extensions};
    for (const std::string& extension : extensions) {
        gchar* upper = g_ascii_strup(extension.c_str(), -1);
        // "jpg" adds "JPG", while an extension without lower-case letters equals its upper form
        // and is not listed twice. Mixed case such as "Jpg" gets no pattern.
        if (extension != upper)
            pictures.extensions.emplace_back(upper);
        g_free(upper);
    }
    const std::vector<TlFileDialog::Format> formats{pictures};
    const std::string title = CString::StringFromResource(CFSTR("IDS_COMMAND_NAME_INSERT_PICTURE_FROM_FILE")).GetUTF8();
    return TlFileDialog::RunOpen(ParentWindow(), title, formats, false);
}

std::vector<std::string> OktInsertImageDialogController::FileExtensionsFromType(const std::string& type)
{
    const OktInsertImageDialogDetail::Declaration* declaration = OktInsertImageDialogDetail::Find(type);
    if (declaration == nullptr)
        return {};
    // The table's own extensions come first, then those of the format. PDF has no MIME types, so
    // it gives just "pdf"; a type whose format is absent or disabled gives none.
    std::vector<std::string> extensions(declaration->extensions.begin(), declaration->extensions.end());
    if (GdkPixbufFormat* format = OktInsertImageDialogDetail::PixbufFormat(*declaration)) {
        gchar** listed = gdk_pixbuf_format_get_extensions(format);
        for (gchar** extension = listed; extension != nullptr && *extension != nullptr; ++extension)
            extensions.emplace_back(*extension);
        g_strfreev(listed);
    }
    return extensions;
}

std::string OktInsertImageDialogController::TypeDescription(const std::string& type)
{
    const OktInsertImageDialogDetail::Declaration* declaration = OktInsertImageDialogDetail::Find(type);
    if (declaration == nullptr)
        return {};
    if (declaration->description != nullptr)
        return declaration->description;
    GdkPixbufFormat* format = OktInsertImageDialogDetail::PixbufFormat(*declaration);
    if (format == nullptr)
        return {};
    gchar* description = gdk_pixbuf_format_get_description(format);
    // Copied before the GLib string is freed, with null turned into an empty text.
    std::string text = description != nullptr ? description : "";
    g_free(description);
    return text;
}

std::vector<std::string> OktInsertImageDialogController::ImageFileExtensions()
{
    std::vector<std::string> extensions;
    for (const OktInsertImageDialogDetail::Declaration& declaration : OktInsertImageDialogDetail::Declarations()) {
        for (const std::string& extension : FileExtensionsFromType(declaration.type)) {
            // Formats can share an extension; the first one seen keeps its place. The linear
            // search is enough for so short a list.
            if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end())
                extensions.push_back(extension);
        }
    }
    return extensions;
}

GtkWindow* OktInsertImageDialogController::ParentWindow()
{
    GApplication* application = g_application_get_default();
    // A plain GApplication has no windows and must not be cast, hence the type check. The active
    // window itself may be null too.
    return application != nullptr && GTK_IS_APPLICATION(application)
               ? gtk_application_get_active_window(GTK_APPLICATION(application))
               : nullptr;
}
