// A specimen's own words: status, flags, soil, light and the archive countdown: the `specimen` group of the `sanctuary` table.
export default {
  status: {
    thriving: "Thriving",
    attention: "Attention",
    observation: "Observation",
    propagating: "Propagating",
  },
  flag: {
    disease: "Disease",
    pests: "Pests",
    repot: "Repot",
    light: "Light",
  },
  soilBand: {
    damp: "Damp",
    normal: "Normal",
    dry: "Dry",
    critically_dry: "Critically dry",
  },
  archive: {
    today: "Auto-deletes today",
    tomorrow: "Auto-deletes tomorrow",
    inDays: "Auto-deletes in {days} days",
  },
  light: {
    tooDimIn: "Too dim in {place}.",
    tooBrightIn: "Too bright in {place}.",
    lessThanNeeded: "It gets less light than it needs.",
    moreThanNeeded: "It gets more light than it needs.",
    moveTo: "Move it to {zone}.",
    moveSunny: "Move it nearer a sunny window.",
    moveWindow: "Move it nearer a window, out of direct sun.",
    moveBack: "Move it back from the window, or soften the sun with a sheer curtain.",
    needsMore: "Needs more light",
    tooBright: "Too bright",
    tooDim: "Too dim",
    profile: "Profile",
    sufficient: "Sufficient",
  },
};
