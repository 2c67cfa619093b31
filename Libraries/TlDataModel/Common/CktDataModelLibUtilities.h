// The kinds of document files, their file-name extensions and the suffixes of encrypted files.
#pragma once

#include <cstdint>

class CString;

// Each kind in an archive (a zip file holding the XML document, its schemas and binary parts)
// and raw (the XML document alone); the two older kinds are known by their extension only.
enum EktDocumentType : int32_t {
    kDocumentTypeNone = 0,                  // no known extension
    kDocumentTypeRaw = 1,                   // "xml"
    kDocumentTypeMapArchive = 2,            // "tlap"
    kDocumentTypeMapRaw = 3,                // "xtlap"
    kDocumentTypeMapTemplateArchive = 4,    // "tlat"
    kDocumentTypeMapTemplateRaw = 5,        // "xtlat"
    kDocumentTypeMapPartArchive = 6,        // "tlmp"
    kDocumentTypeMapPartRaw = 7,            // "xtlmp"
    kDocumentTypeStyleArchive = 8,          // "tlas"
    kDocumentTypeStyleRaw = 9,              // "xtlas"
    kDocumentTypeMarkersSetArchive = 10,    // "tlms"
    kDocumentTypeMarkersSetRaw = 11,        // "xtlms"
    kDocumentTypePre5Map = 12,              // "tlp"
    kDocumentTypePre5MapTemplate = 13       // "tlpt"
};

class CktDataModelLibUtilities {
public:
    // The type of a file name or POSIX path by the extension of its last component (the text
    // after its last '.'), compared with case; kDocumentTypeNone when it is no document
    // extension. Only the last extension counts: "Plan.tlap.encr" has no type.
    static EktDocumentType GetDocumentTypeFromFileName(const CString& fileName);
    // As above, and tells whether the name ends in the zip-encrypted suffix (both flags set) or
    // the encrypted suffix (encrypted only). Such a suffix is taken off before the type is looked
    // up, so "Plan.tlap.encr" gives the map archive type.
    static EktDocumentType GetDocumentTypeFromFileName(const CString& fileName, bool& encrypted, bool& zipEncrypted);
    // The extension of a type, without a leading '.'; a type out of range gives the map archive
    // extension. When encrypted, followed by the zip-encrypted or the encrypted suffix.
    static CString GetDocumentExtensionFromDocumentType(EktDocumentType type, bool encrypted, bool zipEncrypted);

    static bool IsRawDocumentType(EktDocumentType type);
    static bool IsArchiveDocumentType(EktDocumentType type);
    static bool IsPre5DocumentType(EktDocumentType type);
    // The raw type of the document inside an archive of the given type; kDocumentTypeRaw for
    // every type that is not an archive type.
    static EktDocumentType GetInnerDocumentTypeFromArchiveDocumentType(EktDocumentType type);

    // False only for the application-framework namespace, whose schema stays with the program.
    static bool IsSchemaSavedWithMap(const CString& namespaceUri);
};
