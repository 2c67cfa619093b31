/*
 * Writes a picture to a file in two stages: first all bytes into memory, then through a temporary
 * file made for the target path, which is committed at the end. Errors found on the way are thrown
 * as file exceptions, while a missing or invalid picture just returns. In both cases m_saved stays
 * false.
 */
#include "CktSaveGraphicsImageToFileCommand.h"

#include "CFileException.h"
#include "CMemFile.h"
#include "CktGraphicsImage.h"
#include "TlSafeSave.h"

#include <CoreFoundation/CFString.h>

#include <cerrno>
#include <unistd.h>
#include <vector>

IMPLEMENT_RUNTIME_CLASS(CktSaveGraphicsImageToFileCommand, CktCommand)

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
    // A type the picture cannot be encoded in wrote nothing above, so it ends here as an exception
    // too.
    const auto length = static_cast<size_t>(bytes.GetLength());
    if (length == 0)
        AfxThrowFileException(CFileException::genericException, 0, name);
    std::vector<unsigned char> data(length);
    // Writing left the position at the end; without the rewind Read would find no bytes.
    bytes.SeekToBegin();
    bytes.Read(data.data(), static_cast<unsigned>(length));

    TlSafeSaveTemporary temporary(m_path.GetUTF8());
    if (!temporary.IsOpen())
        CFileException::ThrowErrno(temporary.GetError(), name);
    size_t written = 0;
    while (written < length) {
        // One call may take fewer bytes than asked: of 10000, a first step of 4096 leaves 5904 for
        // the next. A call interrupted by a signal is repeated.
        const ssize_t step = write(temporary.GetDescriptor(), data.data() + written, length - written);
        if (step < 0 && errno == EINTR)
            continue;
        // A step of 0 sets no errno, so EIO is reported for it instead of looping on.
        if (step <= 0)
            CFileException::ThrowErrno(step < 0 ? errno : EIO, name);
        written += static_cast<size_t>(step);
    }
    // The data is flushed before the commit, and a failed flush keeps Commit from being called.
    if (fsync(temporary.GetDescriptor()) != 0 || !temporary.Commit())
        CFileException::ThrowErrno(temporary.GetError() != 0 ? temporary.GetError() : errno, name);
    m_saved = true;
}
