#pragma once

#include "app/app_context.h"

namespace fernholt::app {

// Builds the context from the compiled-in settings on a dedicated thread named "context-build",
// with an 8 MiB stack, and waits for it. Aborts when that thread cannot be made; a failed build
// comes back as the error, for which the shell exits with status 101.
//
// The shell's start-up is required to build the context this way, and that requirement is the
// only reason for the thread: the work needs neither it nor its stack. The file table is static
// data compiled into the executable, and the checks run here use a few hundred bytes of stack.
result<app_context> build_app_context_on_build_thread();

}  // namespace fernholt::app
