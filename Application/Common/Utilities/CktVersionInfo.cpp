/*
 * Reads product details from the main bundle, finds the language of the user interface and tests
 * that exceptions reach their handlers. The bundle getters go through GetInfoValue, and the major
 * version is cut from the file version. The self-test throws each kind through CatchTestException
 * and only reports a mismatch on stderr.
 */
#include "CktVersionInfo.h"

#include "CFileException.h"
#include "CktXmlLanguageAttribute.h"
#include "CktZipException.h"
#include "TlZipExceptionTest.h"

#include <CoreFoundation/CFArray.h>
#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFNumber.h>
#include <CoreFoundation/CFPreferences.h>
#include <CoreFoundation/CFString.h>

#include <cstdio>
#include <cstdlib>
#include <string>

bool CktVersionInfo::GetInfoValue(const CString& key, CString& value)
{
    CFStringRef found = CFBundleCopyInfoValue(CFBundleGetMainBundle(), key.GetNativeString());
    if (found == nullptr) {
        // Clears the caller's string so that an old value cannot pass for the missing one.
        value.Empty();
        return false;
    }
    value = CString(found);
    // The lookup hands over a reference that must be released, and only after the string has been
    // read.
    CFRelease(found);
    return true;
}

// An absent key and an empty value look the same here; the two-argument form tells them apart.
CString CktVersionInfo::GetInfoValue(const CString& key)
{
    CString value;
    GetInfoValue(key, value);
    return value;
}

CString CktVersionInfo::GetCompanyName() const
{
    return CString(u"Corvane");
}

CString CktVersionInfo::GetProductName() const
{
    return GetInfoValue(CString(u"CFBundleName"));
}

CString CktVersionInfo::GetFileVersion() const
{
    return GetInfoValue(CString(u"CFBundleVersion"));
}

CString CktVersionInfo::GetProductVersion() const
{
    return GetFileVersion();
}

CString CktVersionInfo::GetCopyright() const
{
    return GetInfoValue(CString(u"NSHumanReadableCopyright"));
}

CString CktVersionInfo::GetMajorVersion() const
{
    return MajorVersionOf(GetFileVersion());
}

// "12.3.4" gives "12"; a version without a dot comes back whole.
CString CktVersionInfo::MajorVersionOf(const CString& version)
{
    const int dot = version.Find(CString(u"."));
    return dot < 0 ? version : version.Left(static_cast<unsigned>(dot));
}

CString CktVersionInfo::GetHelpBookName() const
{
    return GetInfoValue(CString(u"CFBundleHelpBookName"));
}

// The position of each text must match its result value, as results and requested kinds both serve
// as the index. Values out of range give the first text.
const char* CktVersionInfo::GetSelfTestText(int result)
{
    static const char* const texts[] = {"global catch", "normal return", "CFileException", "CktZipException"};
    return result >= 0 && result < 4 ? texts[result] : texts[0];
}

// The file exception is thrown as a pointer to a heap object and the zip exception by value, so
// the handlers must catch a pointer and a reference. Other kinds return normally.
void CktVersionInfo::ThrowTestException(int kind)
{
    if (kind == kCaughtFileException)
        throw new CFileException(0, 0, nullptr);
    if (kind == kCaughtZipException)
        throw CktZipException(1);
}

CktVersionInfo::EktSelfTestResult CktVersionInfo::CatchTestException(int kind)
{
    try {
        ThrowTestException(kind);
    } catch (CFileException* exception) {
        // The exception came as a heap pointer, so the handler has to dispose of it.
        exception->Delete();
        return kCaughtFileException;
    } catch (const CktZipException&) {
        return kCaughtZipException;
    } catch (...) {
        return kCaughtOther;
    }
    return kNormalReturn;
}

void CktVersionInfo::RunZipExceptionSelfTest()
{
    for (int kind : {kCaughtFileException, kCaughtZipException}) {
        const int result = CatchTestException(kind);
        if (result != kind)
            std::fprintf(stderr, "we asked for exception of type %s, but got %s\n", GetSelfTestText(kind),
                         GetSelfTestText(result));
    }
    // Stays false both when nothing is thrown and when something of another type arrives, so both
    // are reported.
    bool caught = false;
    try {
        TlZipExceptionTest();
    } catch (const CktZipException&) {
        caught = true;
    } catch (...) {
    }
    if (!caught)
        std::fprintf(stderr, "exceptions throw from TlZip aren't being caught\n");
}

// Takes the first entry of the stored language list, and the environment only if there is no list
// at all. A list whose first entry is not recognised gives 0 without trying the environment.
uint16_t CktVersionInfo::GetUserInterfaceLanguageId()
{
    CFPropertyListRef languages = CFPreferencesCopyAppValue(CFSTR("AppleLanguages"), kCFPreferencesCurrentApplication);
    if (languages != nullptr) {
        uint16_t id = 0;
        if (CFGetTypeID(languages) == CFArrayGetTypeID()) {
            CFTypeRef first = CFArrayGetValueAtIndex(static_cast<CFArrayRef>(languages), 0);
            if (first != nullptr && CFGetTypeID(first) == CFStringGetTypeID())
                id = CktXmlLanguageAttribute::LangIDFromISO639Code(CString(static_cast<CFStringRef>(first)));
        }
        // The first entry is borrowed from the array, so the array may be released only after the
        // code has been worked out.
        CFRelease(languages);
        return id;
    }
    // Without a stored list, the language of the environment.
    std::string tag;
    // The first variable that is set and not empty wins, in this order.
    for (const char* variable : {"LANGUAGE", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            tag = value;
            break;
        }
    }
    // "de_CH.UTF-8@euro" and "de_CH:fr" name the language tag "de-CH".
    tag = tag.substr(0, tag.find_first_of(":.@"));
    for (char& c : tag) {
        if (c == '_')
            c = '-';
    }
    // "C" and "POSIX" are locale names without a language.
    if (tag.empty() || tag == "C" || tag == "POSIX")
        return 0;
    uint16_t id = CktXmlLanguageAttribute::LangIDFromISO639Code(CString(tag.c_str()));
    // If the full tag is unknown, the language alone is tried: "de-CH" falls back to "de".
    if (id == 0) {
        const size_t dash = tag.find('-');
        if (dash != std::string::npos)
            id = CktXmlLanguageAttribute::LangIDFromISO639Code(CString(tag.substr(0, dash).c_str()));
    }
    return id;
}
