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
    try {
        CFile file(path.GetUTF16Ptr(), CFile::modeRead);
        CktZipArchive archive(CktZipArchive::DefaultBufferSize);
        archive.Load(&file);
        CktZipFile* entry = archive.FindFile(CString(u"Preview.png"));
        if (entry == nullptr)
            return nullptr;
        const uint64_t length = entry->GetLength();
        if (length == 0 || length > kMaximumPreviewLength) {
            entry->Close();
            return nullptr;
        }
        bytes.resize(static_cast<size_t>(length));
        size_t done = 0;
        while (done < bytes.size()) {
            const unsigned count = entry->Read(bytes.data() + done, static_cast<unsigned>(bytes.size() - done));
            if (count == 0)
                break;
            done += count;
        }
        bytes.resize(done);
        entry->Close();
    } catch (CException* exception) {
        exception->Delete();
        return nullptr;
    } catch (const CktZipException&) {
        return nullptr;
    }
    if (bytes.empty())
        return nullptr;
    return CktGraphicsImage::CreateFromBytes(bytes.data(), bytes.size());
}
