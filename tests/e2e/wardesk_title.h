#pragma once
// The editor started in a tmux session shows its animated title first: the end-to-end
// tests that drive it dismiss the title with a key and wait for the main menu.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/tmux_harness.h"

namespace testsupport {

// Waits for the title, sends `titleKeyHex` (a blank unless given) and waits for the main
// menu; a failure carries the screen as it was.
inline ::testing::AssertionResult PassTitleToMainMenu(TmuxSession& session, const std::string& titleKeyHex = "20") {
  if (!session.WaitForText("The Editor Utility for Tarnhold Wars")) {
    return ::testing::AssertionFailure() << "no title screen:\n" << session.Capture();
  }
  session.SendHex(titleKeyHex);
  if (!session.WaitForText("Commands Available:")) {
    return ::testing::AssertionFailure() << "no main menu:\n" << session.Capture();
  }
  return ::testing::AssertionSuccess();
}

// From the main menu: the player editor, F1 and player 1, waited for until loaded.
inline ::testing::AssertionResult LoadPlayerOne(TmuxSession& session) {
  session.SendText("p");
  if (!session.WaitForText("No player has been loaded")) {
    return ::testing::AssertionFailure() << "no player editor:\n" << session.Capture();
  }
  session.SendKeys({"F1"});
  if (!session.WaitForText("Enter User #")) return ::testing::AssertionFailure() << "no prompt:\n" << session.Capture();
  session.SendText("1");
  session.SendKeys({"Enter"});
  if (!session.WaitForText("Player #1")) return ::testing::AssertionFailure() << "not loaded:\n" << session.Capture();
  return ::testing::AssertionSuccess();
}

}  // namespace testsupport
