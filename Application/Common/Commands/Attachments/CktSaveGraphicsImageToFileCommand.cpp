/*
 * Builds the complete output in memory and then writes it in one call. An empty type, or the
 * picture's own, takes the bytes from WriteData; another type goes through WriteAs. Failures to
 * produce or write the bytes are thrown, and IsSaved turns true only at the very end.
 */
#include "CktSaveGraphicsImageToFileCommand.h"

#include "CFileException.h"
#include "CMemFile.h"
#include "CktGraphicsImage.h"
#include "TlSafeSave.h"

#include <Carbon/Files.h>
#include <CoreFoundation/CFString.h>

#include <vector>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktSaveGraphicsImageToFileCommand, CktCommand)

CktSaveGraphicsImageToFileCommand::CktSaveGraphicsImageToFileCommand(CktGraphicsImage* picture, CktDocument* document)
    : CktCommand(document), CktObjectModelCommand(this), m_pPicture(picture)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SAVE_IMAGE"));
}

CktSaveGraphicsImageToFileCommand::~CktSaveGraphicsImageToFileCommand() = default;

bool CktSaveGraphicsImageToFileCommand::CanExecute()
{
    return m_pPicture != nullptr && m_pPicture->IsValid();
}

void CktSaveGraphicsImageToFileCommand::Execute()
{
    m_saved = false;
    // A missing or invalid picture ends the run without an exception, so the caller learns of it
    // only from IsSaved.
    if (!CanExecute())
        return;
    const char16_t* name = m_path.GetUTF16Ptr();
    // The bytes first: a picture that cannot be written in the type touches no file.
    CMemFile bytes;
    if (m_fileType.IsEmpty() || m_fileType == m_pPicture->GetTypeIdentifier()) {
        if (!m_pPicture->WriteData(&bytes))
            AfxThrowFileException(CFileException::genericException, 0, name);
    } else if (m_pPicture->CanEncodeAs(m_fileType)) {
        m_pPicture->WriteAs(&bytes, m_fileType);
    }
    const auto length = static_cast<size_t>(bytes.GetLength());
    // Also catches a type the picture cannot be encoded as: neither branch has run then, and the
    // buffer is still empty.
    if (length == 0)
        AfxThrowFileException(CFileException::genericException, 0, name);
    std::vector<unsigned char> data(length);
    // Writing left the position at the end of the buffer, where Read would find nothing.
    bytes.SeekToBegin();
    bytes.Read(data.data(), static_cast<unsigned>(length));

    int error = 0;
    if (!TlSafeSaveWrite(m_path.GetUTF8(), data.data(), length, error, TlSafeSaveMode::kLikeTarget))
        // With the result code a file opened for writing would give.
        CFileException::ThrowOsError(FSErrnoToOSErr(error), name);
    m_saved = true;
}
