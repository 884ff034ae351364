-- Every calibration now writes its specimen's growth snapshot for the owner's local day (one row
-- a day, the latest calibration's), in the same statement as the shadow, so the nightly run's
-- separate snapshot pass is gone.
DROP FUNCTION internal.snapshot_growth(uuid, date);
