/*
 * Converts 16-byte identifiers to and from text through CFUUID, and compares them byte by byte.
 * Constructors delegate to the static functions, and the conversion to CFUUIDBytes lets a CktGuid
 * be passed wherever those take raw bytes. Each CFUUIDRef made here is released before its
 * function returns.
 */
#include "CktGuid.h"

#include "CString.h"

#include <CoreFoundation/CFString.h>
#include <CoreFoundation/CFUUID.h>
#include <cstring>

// GetBytes views m_bytes as CFUUIDBytes and the byte constructor copies between them, so both
// sizes must stay 16.
static_assert(sizeof(CFUUIDBytes) == 16);
static_assert(sizeof(CktGuid) == 16);

// Initialised at compile time, so other static initialisers can already use it.
constinit const CktGuid CktGuid::c_nullGuid{NullTag{}};

namespace {

CFUUIDBytes GuidBytesOf(const CFUUIDBytes& guid)
{
    CFUUIDBytes bytes;
    std::memcpy(&bytes, &guid, sizeof bytes);
    return bytes;
}

}  // namespace

CktGuid::CktGuid()
    : CktGuid(CreateGuid())
{
}

CktGuid::CktGuid(const CFUUIDBytes& bytes)
{
    std::memcpy(m_bytes, &bytes, sizeof m_bytes);
}

CktGuid::CktGuid(const CString& text)
    : CktGuid(StringToGuid(text))
{
}

CktGuid CktGuid::CreateGuid()
{
    CFUUIDRef uuid = CFUUIDCreate();
    CktGuid guid(CFUUIDGetUUIDBytes(uuid));
    CFRelease(uuid);
    return guid;
}

CktGuid CktGuid::StringToGuid(const CString& text)
{
    CString body(text);
    // The 38 characters of a braced text become the 36 between the braces. Requiring more than one
    // character keeps the count from going below zero.
    if (body.GetLength() > 1 && body.GetAt(0) == u'{')
        body = body.Mid(1, static_cast<unsigned>(body.GetLength() - 2));
    CFUUIDRef uuid = CFUUIDCreateFromString(body.GetNativeString());
    if (!uuid)
        return c_nullGuid;
    CktGuid guid(CFUUIDGetUUIDBytes(uuid));
    CFRelease(uuid);
    return guid;
}

CString CktGuid::GuidToString(const CFUUIDBytes& guid)
{
    CFUUIDRef uuid = CFUUIDCreateFromUUIDBytes(GuidBytesOf(guid));
    CString text;
    text.ChangeNativeString(CFUUIDCreateString(uuid));
    CFRelease(uuid);
    return text;
}

CString CktGuid::GuidToStringWithBraces(const CFUUIDBytes& guid)
{
    return CString(u"{") + GuidToString(guid) + CString(u"}");
}

bool CktGuid::AreGuidsEqual(const CFUUIDBytes& a, const CFUUIDBytes& b)
{
    return std::memcmp(&a, &b, sizeof(CFUUIDBytes)) == 0;
}

bool CktGuid::IsNullGuid(const CFUUIDBytes& guid)
{
    return AreGuidsEqual(guid, c_nullGuid);
}

bool CktGuid::IsNull() const
{
    return IsNullGuid(*this);
}

CktGuid::operator CString() const
{
    return GuidToString(*this);
}
