#pragma once

#include "app/app_context.h"

namespace fernholt::app {

// Builds the context from the compiled-in settings on a dedicated thread with an 8 MiB stack
// (the generated tables are large) and waits for it. Aborts when that thread cannot be made.
result<app_context> build_app_context_on_build_thread();

}  // namespace fernholt::app
