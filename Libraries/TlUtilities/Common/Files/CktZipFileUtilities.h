// Zip operations on folders.
#pragma once

class CFile;
class CString;

class CktZipFileUtilities {
public:
    // Has no effect.
    static void ZipDirectoryToFile(const CString& folder, CFile* file);
};
