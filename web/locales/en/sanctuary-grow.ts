// The grow wizard's texts: the `grow` group of the `sanctuary` table.
export default {
  unknownSpecies: "Unknown",
  header: {
    stepOf: "Step {n} of {total}",
    start: {
      title: "Begin a new growth chapter.",
      body: "Every specimen starts somewhere. Choose how this one begins.",
    },
    propagation: {
      title: "Propagation protocol.",
      body: "Grow a new specimen from an established parent in your sanctuary.",
    },
    seed: {
      title: "Seed cultivation.",
      body: "Starting from first principles: a new specimen from germination.",
    },
    owned: {
      title: "A specimen you already keep.",
      body: "It is recorded just as it is today: no photograph, and no waiting for anything to root.",
    },
    review: {
      title: "Commit to growth.",
      body: "Review your plan. Committing adds this specimen to your sanctuary.",
    },
  },
  phases: {
    label: "Progress",
    start: { 1: "Choose path", 2: "Identify", 3: "Details", 4: "Confirm" },
    propagation: { 1: "Choose path", 2: "Select parent", 3: "Method", 4: "Confirm" },
    seed: { 1: "Choose path", 2: "Identify", 3: "Environment", 4: "Confirm" },
    owned: { 1: "Choose path", 2: "Describe", 3: "Environment", 4: "Confirm" },
  },
  types: {
    propagation: "Propagation",
    seed: "Seed",
    owned: "Already owned",
  },
  choice: {
    legend: "How does this specimen begin?",
    propagation: {
      title: "Propagate from a parent",
      body: "Take a cutting, a division or a pup from a plant in your sanctuary.",
    },
    seed: {
      title: "Start from seed",
      body: "Sow seeds and follow them from germination.",
    },
    owned: {
      title: "Add a plant you already have",
      body: "No photograph needed.",
    },
  },
  parents: {
    legend: "Choose the parent",
    loading: "Loading your sanctuary…",
    error: "Couldn't load your sanctuary.",
    retry: "Try again",
    emptyTitle: "Nothing to propagate from yet",
    emptyBody: "Add a plant you already keep, or start one from seed, and it can parent the next.",
    addOwned: "Add a plant you already have",
    startSeed: "Start from seed",
    methodsUnknown: "Methods unknown",
    inSeasonNow: "in season now",
    bestIn: "best in {seasons}",
    seedOnly: "Grown from seed, no cuttings or divisions.",
    separator: " · ",
  },
  viability: {
    high: "High viability",
    moderate: "Moderate viability",
    low: "Low viability",
    unknown: "No vitality reading yet, so viability is unknown.",
  },
  method: {
    legend: "Choose a method",
    parent: "Parent",
    seedOnly: "This species is grown from seed, not from cuttings or divisions.",
    switchToSeed: "Start from seed instead",
  },
  methods: {
    cutting: {
      label: "Stem cutting",
      detail: "Snip a stem segment with at least one node; root in water or substrate.",
    },
    division: {
      label: "Division",
      detail: "Separate the root ball into two or more independent crowns at repot time.",
    },
    offset: {
      label: "Offset / pup",
      detail: "Detach a side-shoot that has begun rooting on its own.",
    },
    leaf: {
      label: "Leaf cutting",
      detail: "Use a single leaf with petiole. Best for begonias, sansevierias, succulents.",
    },
  },
  offspring: {
    cutting: "cutting",
    leaf: "leaf cutting",
    division: "division",
    offset: "pup",
    seedling: "seedling",
  },
  identity: {
    name: "Display name",
    namePlaceholder: "What you call it",
    species: "Scientific name",
    speciesPlaceholder: "For example Monstera deliciosa",
    needBoth: "Add a display name and a scientific name to continue.",
    needName: "Add a display name to continue.",
    needSpecies: "Add a scientific name to continue.",
  },
  advisory: {
    label: "Sowing this season",
    favourable: {
      title: "Nature is on your side",
      body: "This season is ideal for germination. Expect high vigor and faster first true leaves.",
    },
    indoors: {
      title: "Start indoors with warmth",
      body: "Use a heat mat at 72–78°F and a grow light; outdoor timing is not favorable this week.",
    },
    monitor: {
      title: "Monitor conditions closely",
      body: "Temperatures are variable. Keep indoor humidity above 55% and shield from cold drafts.",
    },
  },
  environment: {
    location: "Location",
    locationPlaceholder: "For example Living room",
    light: "Light",
    humidity: "Humidity",
  },
  light: {
    full_sun: "Full sun",
    bright_indirect: "Bright indirect",
    medium: "Medium",
    low: "Low light",
  },
  humidity: {
    low: "Low",
    medium: "Medium",
    high: "High",
  },
  review: {
    heading: "Review",
    edit: "Edit",
    editRow: "Edit {row}",
    displayName: "Display name",
    displayNameHint: 'Leave it blank to use "{name}".',
    commit: "Add to sanctuary",
    committing: "Adding to your sanctuary…",
    failed: "Couldn't add this specimen. Check your connection and try again.",
  },
  summary: {
    type: "Type",
    parent: "Parent",
    method: "Method",
    name: "Name",
    species: "Species",
    location: "Location",
    light: "Light",
    humidity: "Humidity",
    notSet: "Not set",
  },
  timing: {
    eyebrow: "Timing · {season}",
    estimated: " (estimated)",
    thisPlant: "This plant",
    and: " and ",
    speciesSentence: "{name} propagates best in {seasons}.",
    generalSentence:
      "We have no season data for this species, so this uses the general rule: most plants root best in {seasons}, while they are actively growing.",
    goodTitle: "Good time to propagate",
    offTitle: "Not the best time to propagate",
    itIs: "It's {season}. ",
    nextMonth: " The next window opens next month, in {season}.",
    nextIn: " The next window opens in {season}, in about {months} months.",
    offSeasonAdvice:
      " Out of season, cuttings root slowly and fail more often; with warmth and a grow light you can still try.",
    hemisphereUnknown:
      "We don't know your hemisphere yet, so this assumes the northern one. Set your location in Preferences to calibrate it to your season.",
  },
  seasons: {
    spring: "spring",
    summer: "summer",
    autumn: "autumn",
    winter: "winter",
  },
  actions: {
    back: "Back",
    continue: "Continue",
    cancel: "Cancel",
  },
  discard: {
    title: "Discard this plan?",
    body: "What you've entered so far will be lost.",
    keep: "Keep editing",
    discard: "Discard",
  },
};
