/*
 * Extracts the preview picture from a document that is a zip archive. ReadDocumentPreview copies
 * the entry's bytes out and turns failures into false; ImageFromDocumentPreview decodes those
 * bytes only after success.
 */
#include "CktImageAdditions.h"

#include "CFile.h"
#include "CException.h"
#include "CktGraphicsImage.h"
#include "CktZipArchive.h"
#include "CktZipException.h"
#include "CktZipFile.h"

#include <memory>
#include <vector>

CktGraphicsImage* CktImageAdditions::ImageFromDocumentPreview(const CString& path)
{
    std::vector<uint8_t> bytes;
    if (!ReadDocumentPreview(path, bytes))
        return nullptr;
    return CktGraphicsImage::CreateFromBytes(bytes.data(), bytes.size());
}

bool CktImageAdditions::ReadDocumentPreview(const CString& path, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    try {
        // Declared before the archive, so the file outlives the archive that reads from it.
        CFile file(path.GetUTF16Ptr(), CFile::modeRead);
        CktZipArchive archive(CktZipArchive::DefaultBufferSize);
        archive.Load(&file);
        CktZipFile* entry = archive.FindFile(CString(u"Preview.png"));
        if (entry == nullptr)
            return false;
        const uint64_t length = entry->GetLength();
        // Checked before the buffer is sized, so a huge stated length causes no allocation.
        if (length == 0 || length > kMaximumPreviewLength) {
            entry->Close();
            return false;
        }
        bytes.resize(static_cast<size_t>(length));
        size_t done = 0;
        // A read may deliver less than asked; zero ends the loop, and the buffer is then cut to
        // what arrived.
        while (done < bytes.size()) {
            const unsigned count = entry->Read(bytes.data() + done, static_cast<unsigned>(bytes.size() - done));
            if (count == 0)
                break;
            done += count;
        }
        bytes.resize(done);
        entry->Close();
    } catch (CException* exception) {
        // These exceptions are thrown as pointers and must be deleted by the catcher.
        exception->Delete();
        return false;
    } catch (const CktZipException&) {
        return false;
    }
    return !bytes.empty();
}
