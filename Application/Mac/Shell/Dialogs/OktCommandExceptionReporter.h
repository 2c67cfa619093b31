// What a menu or toolbar action does when the command it runs ends in a foundation exception:
// the user is told, as of a failed document save, and the window goes on.
#pragma once

#include <functional>

class CException;

class OktCommandExceptionReporter {
public:
    // Runs the action; an exception it throws is reported and deleted. False when one was.
    static bool Guard(const std::function<void()>& action);
    // Shows the error of the exception; the caller still deletes it.
    static void Report(CException* exception);
    // Makes the window layer's guard of main-loop callbacks tell the user of what it catches,
    // on the next turn of the main loop.
    static void InstallForMainLoop();
};
