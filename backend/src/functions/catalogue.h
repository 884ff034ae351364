/*
 * Declares one factory per hosted function, each returning that function's name, access level and
 * handler, and hosted_functions, which collects them. A new function needs both a declaration here
 * and an entry there.
 */
#pragma once

#include <vector>

#include "functions/function.h"

namespace fernholt::functions {

// The functions this backend hosts, one file each.
function_entry sign_image_urls();
function_entry verify_password();
function_entry list_sessions();
function_entry revoke_session();
function_entry delete_account();
function_entry attach_avatar();
function_entry attach_feedback_image();
function_entry export_data();
function_entry unsubscribe();
function_entry attach_specimen_photo();
function_entry delete_specimen_photo();
function_entry calibrate_specimen();
function_entry run_nightly_model();

std::vector<function_entry> hosted_functions();

}  // namespace fernholt::functions
