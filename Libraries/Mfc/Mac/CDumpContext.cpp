/*
 * Writes values as text to std::cerr for diagnostic dumps. The inserters and the DumpAsHex
 * overloads return the context they were called on, so calls can be chained. The context itself
 * keeps nothing here: output and formatting state belong to the process-wide stream. Objects are
 * dumped as their address, not their contents, and a null text pointer writes nothing.
 */
#include "CDumpContext.h"
#include "CObject.h"
#include "CString.h"

#include <cstdint>
#include <iostream>

namespace {
// Going through an integer makes the stream print plain hex digits rather than the library's own
// pointer format; a null address prints as 0.
CDumpContext& DumpWriteAddress(CDumpContext& context, const void* address)
{
    std::cerr << std::hex << reinterpret_cast<uintptr_t>(address);
    return context;
}
}  // namespace

CDumpContext& CDumpContext::operator<<(const CString& text)
{
    std::cerr << text.GetUTF8();
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CString* text)
{
    if (text)
        std::cerr << text->GetUTF8();
    return *this;
}

CDumpContext& CDumpContext::operator<<(const std::string& text)
{
    std::cerr << text;
    return *this;
}

CDumpContext& CDumpContext::operator<<(const char* text)
{
    // Streaming a null char pointer is undefined behaviour, so null is skipped.
    if (text)
        std::cerr << text;
    return *this;
}

CDumpContext& CDumpContext::operator<<(unsigned char value)
{
    // Without the cast the stream would pick its character overload, and 65 would come out as the
    // letter A.
    std::cerr << static_cast<unsigned>(value);
    return *this;
}

CDumpContext& CDumpContext::operator<<(unsigned short value)
{
    std::cerr << static_cast<unsigned>(value);
    return *this;
}

CDumpContext& CDumpContext::operator<<(int value)
{
    std::cerr << value;
    return *this;
}

CDumpContext& CDumpContext::operator<<(unsigned int value)
{
    std::cerr << value;
    return *this;
}

CDumpContext& CDumpContext::operator<<(long value)
{
    std::cerr << value;
    return *this;
}

CDumpContext& CDumpContext::operator<<(unsigned long value)
{
    std::cerr << value;
    return *this;
}

CDumpContext& CDumpContext::operator<<(long long value)
{
    std::cerr << value;
    return *this;
}

CDumpContext& CDumpContext::operator<<(unsigned long long value)
{
    std::cerr << value;
    return *this;
}

CDumpContext& CDumpContext::operator<<(float value)
{
    std::cerr << value;
    return *this;
}

CDumpContext& CDumpContext::operator<<(double value)
{
    std::cerr << value;
    return *this;
}

CDumpContext& CDumpContext::operator<<(const void* address)
{
    return DumpWriteAddress(*this, address);
}

// Only the pointer value is used, so the object is never dereferenced and null is accepted.
CDumpContext& CDumpContext::operator<<(const CObject* object)
{
    return DumpWriteAddress(*this, object);
}

CDumpContext& CDumpContext::operator<<(const CObject& object)
{
    return DumpWriteAddress(*this, &object);
}

CDumpContext& CDumpContext::DumpAsHex(unsigned char value)
{
    // The cast again avoids the character overload. No padding is added: 10 gives a, 255 gives ff.
    std::cerr << std::hex << static_cast<unsigned>(value);
    return *this;
}

CDumpContext& CDumpContext::DumpAsHex(unsigned short value)
{
    std::cerr << std::hex << static_cast<unsigned>(value);
    return *this;
}

CDumpContext& CDumpContext::DumpAsHex(int value)
{
    // Negative values appear as their two's complement bits: -1 gives ffffffff with a 32-bit int.
    std::cerr << std::hex << value;
    return *this;
}

CDumpContext& CDumpContext::DumpAsHex(long value)
{
    std::cerr << std::hex << value;
    return *this;
}

CDumpContext& CDumpContext::DumpAsHex(unsigned long value)
{
    std::cerr << std::hex << value;
    return *this;
}

CDumpContext& CDumpContext::DumpAsHex(long long value)
{
    std::cerr << std::hex << value;
    return *this;
}

CDumpContext& CDumpContext::DumpAsHex(unsigned long long value)
{
    std::cerr << std::hex << value;
    return *this;
}

CDumpContext* CreateCDumpContext()
{
    // Built on the first call and shared by all later ones. It is never deleted, so it remains
    // usable by destructors that run at exit; callers must not delete it.
    static CDumpContext* const context = new CDumpContext;
    return context;
}
