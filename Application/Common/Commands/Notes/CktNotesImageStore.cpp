/*
 * Matches the pictures of edited notes to the topic's notes entries and answers the URI each one
 * is to be written with. Store first finds which pictures the runs still use, then marks the
 * entries unused, claims again those it finds through the image map, removes the rest and only
 * then adds the new pictures. A new picture gets an image key that goes into both its name and the
 * map, so the next Store finds its entry by the same path.
 */
#include "CktNotesImageStore.h"

#include "CString.h"
#include "CktDataModelHost.h"
#include "CktGraphicsImage.h"
#include "CktNotesGroupProperty.h"
#include "CktXmlByteArray.h"
#include "EktImageType.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <memory>

namespace {

constexpr size_t kNotesStoreKeyLength = 36;

bool NotesStoreIsCommonBitmap(std::string type)
{
    static const char* const types[] = {"png", "tif", "tiff", "jpg", "jpeg", "gif", "bmp", "ico"};
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(std::begin(types), std::end(types), [&](const char* known) { return type == known; });
}

// A new picture that other platforms may not read gets the document's alternate rendition of it.
void NotesStoreAddAlternate(CktNotesGroupProperty* notes, const CString& uri, const CktNotesPicture& picture)
{
    CktDataModelHost* host = notes->GetHost();
    if (host == nullptr || NotesStoreIsCommonBitmap(picture.extension) || !host->IsSavingAlternateImages())
        return;
    std::unique_ptr<CktGraphicsImage> image(CktGraphicsImage::CreateFromBytes(picture.bytes.data(), picture.bytes.size()));
    // Bytes that cannot be decoded end the work here: the entry itself is already stored and
    // stays, without an alternate.
    if (image == nullptr)
        return;
    EktImageType type = kImageTypePngImage;
    CObject* alternate = host->GetAlternateImage(image.get(), type);
    notes->SetAlternateImage(uri, type, alternate);
}

}  // namespace

std::vector<std::string> CktNotesImageStore::Store(CktNotesRichText& text, CktNotesXhtmlReader::ImageMap& imageMap,
                                                   CktNotesGroupProperty* notes)
{
    std::vector<std::string> sources(text.pictures.size());
    std::vector<bool> used(text.pictures.size(), false);
    for (const CktNotesParagraph& paragraph : text.paragraphs) {
        for (const CktNotesRun& run : paragraph.runs) {
            // A picture deleted from the text can still be in the list; without a run it is
            // neither claimed nor added below, so its entry goes.
            if (run.picture >= 0 && static_cast<size_t>(run.picture) < used.size())
                used[static_cast<size_t>(run.picture)] = true;
        }
    }

    notes->MarkAllNotesDataUnused();
    std::vector<size_t> added;
    for (size_t index = 0; index < text.pictures.size(); ++index) {
        if (!used[index])
            continue;
        const CktNotesPicture& picture = text.pictures[index];
        // The first 36 characters of a name are the image key; the empty name of a new picture is
        // too short and skips the lookup.
        const auto kept = picture.name.size() > kNotesStoreKeyLength ? imageMap.find(picture.name.substr(0, kNotesStoreKeyLength))
                                                                      : imageMap.end();
        CString uri;
        // atol takes the leading number of the reference, so 12.png claims entry 12. A picture
        // whose entry cannot be claimed is added anew when it has bytes.
        if (kept != imageMap.end() && notes->UseNotesDataAndCreateUri(static_cast<uint32_t>(std::atol(kept->second.c_str())), uri))
            sources[index] = uri.GetUTF8();
        else if (!picture.bytes.empty())
            added.push_back(index);
    }
    // Must run before the adding, so that new pictures can take the slots freed here.
    notes->RemoveAllUnusedNotesData();

    for (size_t index : added) {
        CktNotesPicture& picture = text.pictures[index];
        CktXmlByteArray bytes;
        bytes.SetCount(picture.bytes.size());
        std::copy(picture.bytes.begin(), picture.bytes.end(), bytes.GetData());
        const std::string extension = picture.extension.empty() ? std::string("png") : picture.extension;
        const CString notesUri = notes->AddNotesDataAndCreateUri(bytes, CString(extension.c_str(), static_cast<unsigned long>(extension.size())));
        const std::string uri = notesUri.GetUTF8();
        if (uri.size() <= 10)
            continue;
        NotesStoreAddAlternate(notes, notesUri, picture);
        sources[index] = uri;
        const std::string key = CktNotesXhtmlReader::MakeImageKey();
        imageMap[key] = uri.substr(10);
        picture.name = key + "." + uri.substr(10);
    }
    return sources;
}
