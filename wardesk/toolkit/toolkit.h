#pragma once
// The screen and field-input toolkit that every editor draws with.
#include "wardesk/toolkit/boxes.h"
#include "wardesk/toolkit/command_key.h"
#include "wardesk/toolkit/field_entry.h"
#include "wardesk/toolkit/key_codes.h"
#include "wardesk/toolkit/panels.h"
#include "wardesk/toolkit/text_routines.h"
#include "wardesk/toolkit/ui_state.h"
