#pragma once
// Pieces shared by the two entry points of the desktop tests: the one that
// runs a plain test application, and the one that starts the program's own
// application object in a child process per test.

#include <string>

// Creates the temporary HOME with its XDG folders and points the environment
// at it; TestHome() names it afterwards.
void MakeTemporaryHome();
void RemoveTemporaryHome();
// A failed wx assertion fails the running test instead of opening a dialog.
void FailTestsOnWxAssert();
