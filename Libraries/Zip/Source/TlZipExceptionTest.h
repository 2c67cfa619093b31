// Throws a CktZipException with code 6, so that the program can check at start-up that
// exceptions thrown in the zip library reach it.
#pragma once

[[noreturn]] void TlZipExceptionTest();
