#pragma once
// The journal a program keeps of the directory it writes, from its start-up to its end,
// and the save commands that go through it. A program opens it before it reads anything
// (which rolls back a save a crash left unfinished and takes the one-writer lock); each
// save command is then a `SaveCommand`, whose writes through the file layer (record
// writes, whole-file writes, erasures) are staged and carried out together at Commit.
// Where no journal is open the writes go straight to the files, as they always did.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fileio/journal.h"

namespace fileio {

// The journal's bounds as the environment sets them: TARN_JOURNAL_DAYS (whole days) and
// TARN_JOURNAL_MB (whole megabytes); an unset, empty or malformed value keeps the
// default (30 days, 64 MB).
JournalSettings JournalSettingsFromEnvironment();

// Holds the program's journal while alive; the journal of `Current()` is the one save
// commands use.
class ProgramJournal {
 public:
  ProgramJournal() = default;
  ~ProgramJournal();  // gives up the lock
  ProgramJournal(const ProgramJournal&) = delete;
  ProgramJournal& operator=(const ProgramJournal&) = delete;

  // Opens the journal of the directory named by the DOS name `dosDirectory` ("" or ".\"
  // for the current directory). Checked: a failure (the lock held by another program, a
  // rollback that cannot be made) is a RunTimeError naming it. What the start-up rolled
  // back is left as the recovery note (see TakeRecoveryNote). A directory that has no
  // journal and cannot take its folder (a read-only or missing directory) is one where
  // the program can make no file: it runs without a journal, its writes made in place as
  // they come, and its own steps report what fails.
  void Open(std::string_view dosDirectory, const std::string& program);
  Journal* Get() const { return journal_.get(); }

  // The open program journal, or null.
  static Journal* Current();

 private:
  std::unique_ptr<Journal> journal_;
  Journal* previous_ = nullptr;
};

// The line saying what a start-up rolled back, once; empty when nothing was. The frame
// prints it after the program's last screen.
std::string TakeRecoveryNote();

// The key the journal knows a file by: the host path made absolute and without "." parts
// or doubled slashes, so that every way the file layer reaches a file gives one key.
std::string JournalKey(const std::string& hostPath);

// One save command: a transaction of the program journal, active while alive. A save
// command begun inside another joins it. Dropped without Commit, it changes nothing.
class SaveCommand {
 public:
  explicit SaveCommand(std::string command);
  ~SaveCommand();
  SaveCommand(const SaveCommand&) = delete;
  SaveCommand& operator=(const SaveCommand&) = delete;

  // Carries the staged writes out. Checked (the failed step's RunTimeError; every file
  // is then as it was before the command).
  void Commit();
  int TryCommit();  // unchecked: 0 or the run-time error number

 private:
  std::optional<Transaction> transaction_;
  std::optional<ActiveTransactionScope> scope_;
};

}  // namespace fileio
