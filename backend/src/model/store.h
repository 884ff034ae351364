#pragma once

#include <cstddef>
#include <string_view>

#include "db/connection.h"
#include "model/shadow.h"

namespace fernholt::model {

// Recomputes one specimen's shadow inside the caller's open transaction: reads everything the
// model depends on (locking the specimen's row, so two calibrations of one plant queue rather
// than interleave), runs calibrate() at the database's now, and writes the shadow's keys over
// the stored document together with the vitality score, the calibration time and the growth
// snapshot of the owner's local day. Run it as a role that may read the owner's sensors and
// weather and write the specimen: the caller's rights are checked before. Answers the shadow
// written; a specimen that does not exist is a db_error with sqlstate "P0002".
db::db_result<shadow> recalibrate_specimen(db::connection& tx, std::string_view specimen_id);

// The same for every live specimen of one owner, as the nightly run does it: their inputs read
// in one query (the owner's weather, places and profile once for all), their shadows and the
// day's growth snapshots written in one statement. Answers how many were calibrated.
db::db_result<std::size_t> recalibrate_owner(db::connection& tx, std::string_view owner_id);

}  // namespace fernholt::model
