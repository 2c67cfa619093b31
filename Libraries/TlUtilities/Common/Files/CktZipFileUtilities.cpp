/*
 * Ignores both arguments and returns at once, so no archive is written.
 */
#include "CktZipFileUtilities.h"

void CktZipFileUtilities::ZipDirectoryToFile(const CString& /*folder*/, CFile* /*file*/)
{
}
