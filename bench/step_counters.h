#pragma once
// The bytes per step of a captured session as the real renderer sends them, and the floor
// no renderer of its kind goes below.
#include "bench/session.h"

namespace bench {

StepBytes RendererBytes(const CapturedSession& session);
StepBytes FloorBytes(const CapturedSession& session);

}  // namespace bench
