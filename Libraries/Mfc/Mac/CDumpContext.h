// A small diagnostic writer to the standard error stream.
#pragma once

#include <string>

class CObject;
class CString;

class CDumpContext {
public:
    CDumpContext() = default;
    CDumpContext(const CDumpContext&) = delete;
    CDumpContext& operator=(const CDumpContext&) = delete;
    virtual ~CDumpContext() = default;

    void SetDumpValue(int value) { m_dumpValue = value; }
    int GetDumpValue() const { return m_dumpValue; }

    CDumpContext& operator<<(const CString& text);
    CDumpContext& operator<<(const CString* text);  // null writes nothing
    CDumpContext& operator<<(const std::string& text);
    CDumpContext& operator<<(const char* text);
    CDumpContext& operator<<(unsigned char value);
    CDumpContext& operator<<(unsigned short value);
    CDumpContext& operator<<(int value);
    CDumpContext& operator<<(unsigned int value);
    CDumpContext& operator<<(long value);
    CDumpContext& operator<<(unsigned long value);
    CDumpContext& operator<<(long long value);
    CDumpContext& operator<<(unsigned long long value);
    CDumpContext& operator<<(float value);
    CDumpContext& operator<<(double value);
    // Addresses, in hexadecimal: the stream stays in hexadecimal afterwards.
    CDumpContext& operator<<(const void* address);
    CDumpContext& operator<<(const CObject* object);
    CDumpContext& operator<<(const CObject& object);

    // The value in hexadecimal; the stream stays in hexadecimal afterwards.
    CDumpContext& DumpAsHex(unsigned char value);
    CDumpContext& DumpAsHex(unsigned short value);
    CDumpContext& DumpAsHex(int value);
    CDumpContext& DumpAsHex(long value);
    CDumpContext& DumpAsHex(unsigned long value);
    CDumpContext& DumpAsHex(long long value);
    CDumpContext& DumpAsHex(unsigned long long value);

private:
    int m_dumpValue = 0;
};

// The process-wide dump context, made on the first call and never freed.
CDumpContext* CreateCDumpContext();
