// ThoughtLoom: runs the start-up steps that exist so far and exits with a message.
#include "CObject.h"
#include "CRuntimeClass.h"
#include "CString.h"
#include "CktZipException.h"
#include "TlZipExceptionTest.h"

#include <CoreFoundation/CFString.h>

#include <cstdio>

namespace {

// The foundation must have registered its classes at load time.
bool CheckFoundation(CString& problem)
{
    if (!CRuntimeClass::FromName(CString("CObject"))) {
        problem = CString("the foundation classes are not registered");
        return false;
    }
    return true;
}

// An exception thrown inside the zip library must reach the program.
bool CheckZipExceptions(CString& problem)
{
    try {
        TlZipExceptionTest();
    } catch (const CktZipException&) {
        return true;
    } catch (...) {
    }
    problem = CString("exceptions of the zip library do not reach the program");
    return false;
}

}  // namespace

int main()
{
    CString problem;
    CString message;
    if (!CheckFoundation(problem) || !CheckZipExceptions(problem)) {
        message.Format(CString::StringFromResource(CFSTR("IDS_STARTUP_FAILED")), problem.GetNativeString());
        std::fprintf(stderr, "%s\n", message.GetUTF8().c_str());
        return 1;
    }
    message.Format(CString::StringFromResource(CFSTR("IDS_STARTUP_DONE")), CFSTR("0.1"));
    std::printf("%s\n", message.GetUTF8().c_str());
    return 0;
}
