// Answers about the application's name, version, copyright and help book from the bundle's
// information values, read when asked; and the start-up checks that go with them.
#pragma once

#include "CString.h"

#include <cstdint>

class CktVersionInfo {
public:
    // The result of a test throw; also selects the text printed for it.
    enum EktSelfTestResult : int { kCaughtOther = 0, kNormalReturn = 1, kCaughtFileException = 2, kCaughtZipException = 3 };

    CktVersionInfo() = default;

    // The information value of the key; false (and an empty text) when it is missing.
    static bool GetInfoValue(const CString& key, CString& value);
    static CString GetInfoValue(const CString& key);
    CString GetCompanyName() const;
    CString GetProductName() const;
    CString GetFileVersion() const;
    CString GetProductVersion() const;
    CString GetCopyright() const;
    // The bundle version up to its first ".".
    CString GetMajorVersion() const;
    static CString MajorVersionOf(const CString& version);
    CString GetHelpBookName() const;

    // Proves that exceptions thrown in the shared libraries reach the program; prints to
    // standard error what went wrong, nothing when all is well.
    static void RunZipExceptionSelfTest();
    // Kind 2 throws a CFileException pointer, kind 3 a CktZipException; others return.
    static void ThrowTestException(int kind);
    // What a test throw of the kind gave.
    static EktSelfTestResult CatchTestException(int kind);
    static const char* GetSelfTestText(int result);

    // The language of the user interface: the first entry of the stored list "AppleLanguages"
    // (0 when it is no list or its first entry no text); without a stored list the first
    // language of LANGUAGE, LC_MESSAGES or LANG; 0 when it is not known.
    static uint16_t GetUserInterfaceLanguageId();
};
