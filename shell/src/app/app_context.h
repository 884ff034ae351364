#pragma once

#include <string>
#include <string_view>

#include "common/result.h"
#include "serving/embedded_files.h"
#include "serving/policy_origins.h"

namespace fernholt::app {

// Static configuration of the shell, built once at start and read-only afterwards.
struct app_context {
  std::string product_name;
  std::string application_id;
  std::string deep_link_scheme;
  std::string page_origin;  // the shell's own origin, "<scheme>://<host>"
  std::string page_scheme;
  const serving::embedded_table* files = nullptr;
  serving::policy_origins origins;  // what the content-security policy admits
};

struct context_inputs {
  std::string_view product_name;
  // Checked, not kept: the bridge script reports this same setting to the page, compiled in, and
  // the page's release check can only compare three dot-separated integers.
  std::string_view version;
  std::string_view application_id;
  std::string_view page_origin;
  const serving::embedded_table* files;
  serving::policy_origins origins;
};

// Checks the compiled-in settings and assembles the context; an error names what is wrong.
result<app_context> build_app_context(const context_inputs& inputs);

}  // namespace fernholt::app
