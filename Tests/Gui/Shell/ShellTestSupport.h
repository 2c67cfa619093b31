// The shell tests run in one process with GTK on the test's X server and the started
// application: a delegate whose application is never run, and helpers that let the main loop
// catch up.
#pragma once

#include <memory>
#include <string>

class OktDocumentController;
class OktMapDocument;

namespace ShellTest {

// Runs the main loop until nothing is pending, then for the given time.
void Pump(int milliseconds = 50);
// A copy of a fixture document in a new folder of the test home.
std::string CopyFixture(const char* name, const char* folder);
// Opens a copy of a fixture document in a 900 x 650 window and lets it draw; null when it
// does not open.
OktMapDocument* OpenInWindow(OktDocumentController& controller, const char* name, const char* folder);
// Closes the controller's documents without asking to save them.
void CloseWithoutSaving(std::unique_ptr<OktDocumentController>& controller);
// What a command (run by the shell) writes on its standard output.
std::string CommandOutput(const std::string& command);

}  // namespace ShellTest
