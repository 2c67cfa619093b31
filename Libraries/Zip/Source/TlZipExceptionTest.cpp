/*
 * Throws the zip library's own exception type, with code encryptionNotSupported.
 */
#include "TlZipExceptionTest.h"

#include "CktZipException.h"

void TlZipExceptionTest()
{
    throw CktZipException(CktZipException::encryptionNotSupported);
}
