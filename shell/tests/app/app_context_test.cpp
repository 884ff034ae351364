/*
 * Tests build_app_context. One valid configuration must build and yield its schemes. Each
 * single-field corruption must be refused with an error whose message names the setting at fault.
 */
#include "app/app_context.h"

#include <gtest/gtest.h>

namespace fernholt::app {
namespace {

// An empty table still counts as present; only a null files pointer is refused.
const serving::embedded_table empty_table{};

context_inputs valid() {
  serving::policy_origins origins;
  origins.backend_canonical = "http://127.0.0.1:54321";
  origins.backend_public = "http://127.0.0.1:54321";
  return {"Fernholt",           "5.1.629",    "app.fernholt.Desktop",
          "fernholt-app://app", &empty_table, origins};
}

TEST(app_context, a_valid_configuration_builds) {
  const auto context = build_app_context(valid());
  ASSERT_TRUE(context.ok()) << context.error_message();
  EXPECT_EQ(context.value().page_scheme, "fernholt-app");
  EXPECT_EQ(context.value().deep_link_scheme, "fernholt");
}

TEST(app_context, invalid_settings_fail_with_a_reason) {
  struct bad_case {
    context_inputs inputs;
    const char* mentions;
  };
  // with copies the valid inputs and applies one change, so each case fails for a single reason.
  auto with = [](auto change) {
    auto inputs = valid();
    change(inputs);
    return inputs;
  };
  // As the cases show, a version needs three numeric dot-separated parts, the application
  // identifier needs non-empty dotted parts, and the page origin needs the page scheme, a host and
  // no trailing slash.
  const bad_case cases[] = {
      {with([](auto& i) { i.version = "5.1"; }), "version"},
      {with([](auto& i) { i.version = "5.1.x"; }), "version"},
      {with([](auto& i) { i.version = "5..1"; }), "version"},
      {with([](auto& i) { i.version = "5.1.629."; }), "version"},
      {with([](auto& i) { i.application_id = "fernholt"; }), "application identifier"},
      {with([](auto& i) { i.application_id = "app..fernholt"; }), "application identifier"},
      {with([](auto& i) { i.page_origin = "https://app"; }), "shell origin"},
      {with([](auto& i) { i.page_origin = "fernholt-app://"; }), "shell origin"},
      {with([](auto& i) { i.page_origin = "fernholt-app://app/"; }), "shell origin"},
      {with([](auto& i) { i.product_name = ""; }), "product name"},
      {with([](auto& i) { i.files = nullptr; }), "embedded file table"},
      {with([](auto& i) { i.origins.backend_public = ""; }), "backend address"},
  };
  for (const auto& c : cases) {
    const auto context = build_app_context(c.inputs);
    // Stops at the first case that builds, since there would be no error message to inspect.
    ASSERT_FALSE(context.ok()) << c.mentions;
    EXPECT_NE(context.error_message().find(c.mentions), std::string::npos)
        << context.error_message();
  }
}

}  // namespace
}  // namespace fernholt::app
