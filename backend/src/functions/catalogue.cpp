/*
 * Collects every hosted function's entry into one list, in a fixed order, by calling each file's
 * factory anew on every call.
 */
#include "functions/catalogue.h"

namespace fernholt::functions {

std::vector<function_entry> hosted_functions() {
  return {sign_image_urls(),       verify_password(),       list_sessions(),
          revoke_session(),        delete_account(),        attach_avatar(),
          attach_feedback_image(), export_data(),           unsubscribe(),
          attach_specimen_photo(), delete_specimen_photo(), calibrate_specimen(),
          run_nightly_model()};
}

}  // namespace fernholt::functions
