/*
 * Builds the application context before running the shell. A failed build prints its message to
 * standard error and exits with 101 without starting the shell.
 */
#include <cstdio>

#include "app/application.h"
#include "app/build_thread.h"
#include "build_settings.h"

int main(int argc, char** argv) {
  fernholt::app::application shell(fernholt::settings::application_id);
  auto context = fernholt::app::build_app_context_on_build_thread();
  if (!context) {
    std::fprintf(stderr,
                 "fernholt-desktop: the generated application context failed during creation: %s\n",
                 context.error_message().c_str());
    return 101;
  }
  return shell.run(std::move(context).value(), argc, argv);
}
