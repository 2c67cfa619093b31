// No exception leaves a callback of the main loop: a signal handler, an idle, a timer or an
// action runs through Run, which catches what escapes, hands it to the reporter and lets the
// program go on with its documents.
#pragma once

#include <exception>
#include <functional>

class TlExceptionGuard {
public:
    // Told of each exception caught, with the name of the callback it left; by default a line
    // on the standard error.
    using Reporter = std::function<void(const char* where, std::exception_ptr exception)>;

    // Null puts the default back.
    static void SetReporter(Reporter reporter);

    // Runs the action; false when an exception left it (it was reported).
    template <typename Action>
    static bool Run(const char* where, Action&& action) noexcept
    {
        try {
            action();
            return true;
        } catch (...) {
            Report(where, std::current_exception());
            return false;
        }
    }

    static void Report(const char* where, std::exception_ptr exception) noexcept;
};
