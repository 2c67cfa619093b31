/*
 * Copies a resource of the main bundle into a memory file. The resource type selects the file
 * extension and folder, the bundle turns these and the name into a path, and the contents are
 * written from the memory file's current position. The file is rewound at the end, ready for
 * reading.
 */
#include "CktXmlService.h"

#include "CFile.h"
#include "CString.h"
#include "CktXmlMemoryFile.h"

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFString.h>

#include <cstdint>

IMPLEMENT_RUNTIME_CLASS(CktXmlService, CObject)

const char16_t CktXmlService::XsdResourceType[] = u"XSD";
const char16_t CktXmlService::XmlResourceType[] = u"XML";
const char16_t CktXmlService::XsltResourceType[] = u"XSLT";
const char16_t CktXmlService::CompiledSchemaSetResourceType[] = u"XSDSET";

namespace {

// Resources up to this size get their whole buffer before they are read; larger ones (none that
// the program ships) grow while they are read, as before.
constexpr uint64_t ResourceReserveLimit = 64 * 1024 * 1024;

}  // namespace

CktXmlService::CktXmlService(CktXmlContext* context) : m_pContext(context) {}

CktXmlService::~CktXmlService() = default;

void CktXmlService::LoadResourceIntoXmlMemoryFile(const CString& name, const CString& type, CktXmlMemoryFile& file)
{
    CFStringRef extension = nullptr;
    CFStringRef folder = nullptr;
    if (type == XsdResourceType) {
        extension = CFSTR("xsd");
        folder = CFSTR("Schemas");
    } else if (type == XmlResourceType) {
        extension = CFSTR("xml");
    } else if (type == CompiledSchemaSetResourceType) {
        extension = CFSTR("xsdset");
        folder = CFSTR("Schemas");
    } else if (type == XsltResourceType) {
        extension = CFSTR("xslt");
        folder = CFSTR("Transformations");
    }
    // An unknown type, a resource that is not found or a failed open writes nothing and is not
    // reported; the file is still rewound.
    if (extension != nullptr) {
        CFStringRef path = CFBundleCopyResourcePath(CFBundleGetMainBundle(), name.GetNativeString(), extension, folder);
        if (path != nullptr) {
            CString resourcePath(path);
            // The Copy function hands over a reference, which is released here.
            CFRelease(path);
            CFile resource;
            if (resource.Open(resourcePath.GetUTF16Ptr(), CFile::modeRead)) {
                // Room for the whole resource at once, rather than growing by steps while reading.
                const uint64_t length = file.GetLength();
                const uint64_t end = file.GetPosition() + resource.GetLength();
                // Reserving is skipped when the write ends within the existing contents:
                // SetLength(end) would then cut them off. The limit applies to the end position,
                // not to the resource's size alone.
                if (end > length && end <= ResourceReserveLimit) {
                    file.SetLength(end);
                    // The old length is put back so that only bytes really written count.
                    file.SetLength(length);
                }
                unsigned char chunk[4096];
                // A resource of 10000 bytes arrives as 4096, 4096 and 1808, and the next read
                // returns 0 and ends the loop.
                for (unsigned read; (read = resource.Read(chunk, sizeof(chunk))) != 0;)
                    file.Write(chunk, read);
                resource.Close();
            }
        }
    }
    file.SeekToBegin();
}
