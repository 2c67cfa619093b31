/*
 * Passes a caught exception to the installed reporter, or writes it to stderr if there is none or
 * a report is already running. Report is noexcept, so it can be called where nothing may be thrown
 * further.
 */
#include "AppKit/TlExceptionGuard.h"

#include <cstdio>
#include <utility>

namespace TlExceptionGuardDetail {

// Built on first use, so a reporter can be set even while other static objects are being
// initialised.
TlExceptionGuard::Reporter& InstalledReporter()
{
    static TlExceptionGuard::Reporter reporter;
    return reporter;
}

// Set while a report runs: an exception of the reporter itself is only written down.
bool g_reporting = false;

void WriteDown(const char* where, std::exception_ptr exception)
{
    const char* what = "an exception";
    try {
        std::rethrow_exception(std::move(exception));
    } catch (const std::exception& caught) {
        what = caught.what();
    } catch (...) {
    }
    std::fprintf(stderr, "ThoughtLoom: %s stopped: %s\n", where != nullptr ? where : "a callback", what);
}

}  // namespace TlExceptionGuardDetail

void TlExceptionGuard::SetReporter(Reporter reporter)
{
    TlExceptionGuardDetail::InstalledReporter() = std::move(reporter);
}

void TlExceptionGuard::Report(const char* where, std::exception_ptr exception) noexcept
{
    using namespace TlExceptionGuardDetail;
    try {
        const Reporter& reporter = InstalledReporter();
        if (reporter && !g_reporting) {
            g_reporting = true;
            reporter(where, exception);
            g_reporting = false;
            return;
        }
        WriteDown(where, exception);
    } catch (...) {
        // Without this reset one throwing reporter would be bypassed for good. What is written is
        // the exception given to Report, not the one caught here.
        g_reporting = false;
        WriteDown(where, exception);
    }
}
