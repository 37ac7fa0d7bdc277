#pragma once
// The base editor's file commands: load by number, the roster, erase, save, create in
// the first free record, stepping from base to base, and the save question.
#include "wardesk/bases/base_session.h"

namespace wardesk {

// F4 and every save the editor starts: refuses with a notice when no base is loaded or
// the base lacks a name or a coordinate; otherwise logs the save, writes the record,
// moves the players inside the base as it stood on disk to where it now stands, creates
// the base's data file when it is missing, and clears DataChanged. True when written.
bool SaveBase(BaseSession& session);

// The question asked before unsaved changes are left behind; Y saves. `fromCreate`: the
// form of "Create New Base", in white and with Enter for no.
void AskToSaveBase(BaseSession& session, bool fromCreate);

void LoadBase(BaseSession& session);              // F1
void ShowBaseRoster(BaseSession& session);        // F2
void EraseBase(BaseSession& session);             // F3
void CreateBase(BaseSession& session);            // F5
void SwitchBase(BaseSession& session, int step);  // "+" (1) and "-" (-1)

}  // namespace wardesk
