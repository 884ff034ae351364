/*
 * Checks run_program, which starts a program from an argument list and reports its exit code and
 * its standard output and error gathered into one text. The "/" from pwd shows the child runs in
 * the root folder.
 */
#include "db/program.h"

#include <gtest/gtest.h>

namespace fernholt::db {
namespace {

TEST(run_program, gathers_output_and_exit_code) {
  const result<program_outcome> ran =
      run_program({"sh", "-c", "echo out; echo err >&2; pwd; exit 3"});
  ASSERT_TRUE(ran) << ran.error_message();
  EXPECT_EQ(ran.value().exit_code, 3);
  EXPECT_EQ(ran.value().output, "out\nerr\n/\n");
}

TEST(run_program, passes_arguments_without_a_shell) {
  // Spaces, "$HOME" and ";" reach printf unchanged, so no shell expands them.
  const result<program_outcome> ran = run_program({"printf", "%s|", "a b", "$HOME", ";true"});
  ASSERT_TRUE(ran);
  EXPECT_EQ(ran.value().output, "a b|$HOME|;true|");
}

TEST(run_program, reports_a_program_that_does_not_exist) {
  // A missing program still yields an outcome, with exit code 127 and the error text in the
  // output, rather than a failed result.
  const result<program_outcome> ran = run_program({"fernholt-no-such-program"});
  ASSERT_TRUE(ran);
  EXPECT_EQ(ran.value().exit_code, 127);
  EXPECT_NE(ran.value().output.find("No such file"), std::string::npos);
}

}  // namespace
}  // namespace fernholt::db
