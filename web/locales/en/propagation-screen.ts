// The propagation screen's texts: the `propagation` group of the `sanctuary` table.
export default {
  title: "Propagation",
  loading: "Checking what's ready…",
  loadFailed: "Couldn't load your collection.",
  off: {
    title: "Propagation is turned off",
    body: "Turn propagation on in your preferences to see which specimens are ready to multiply and get a plan for each.",
    action: "Open preferences",
  },
  none: {
    title: "Nothing ready to propagate",
    body: "When a specimen matures into its propagation window, it appears here with a tailored plan. Keep taking check-in photos and the engine will let you know.",
  },
  readyCount: "{count} ready now",
  list: "Ready to propagate",
  bestSeasons: "Best seasons: {seasons}",
  readyNow: "Ready now",
  plan: {
    title: "Propagation plan",
    method: "Method",
    substrate: "Root in",
    environment: "Keep it",
    temperature: "Target temp",
    temperatureValue: "{value} °C",
    days: "Time to root",
    daysValue: "~{days} days",
    score: "Confidence",
    scoreValue: "{value}%",
  },
  pending: {
    title: "Plan pending",
    body: "Take a fresh photo on your next check and the engine drafts a step-by-step propagation plan tuned to this plant.",
    photo: "Take a photo",
  },
  propagateBy: "Propagate by {method}",
  start: "Start propagating",
};
