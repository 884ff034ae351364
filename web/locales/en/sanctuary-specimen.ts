// A specimen's own words: status, flags, soil, light and the archive countdown: the `specimen` group of the `sanctuary` table.
export default {};
