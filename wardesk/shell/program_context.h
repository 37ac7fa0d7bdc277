#pragma once
// The shell's name for the program context, which lives below the editors.
#include "wardesk/context/program_context.h"  // IWYU pragma: export
