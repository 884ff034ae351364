import type { Dictionary } from "@core/i18n/dictionary";
import account from "./sanctuary-account";
import care from "./sanctuary-care";
import careLogging from "./care-logging";
import careScreen from "./care-screen";
import grow from "./sanctuary-grow";
import propagation from "./propagation-screen";
import screen from "./sanctuary-screen";
import shadow from "./shadow";
import specimen from "./sanctuary-specimen";
import specimens from "./sanctuary-specimens";

export default {
  dataError: {
    eyebrow: "Couldn't reach the cloud",
    hint: "Showing cached data if any is available.",
    retry: "Try again",
    retrying: "Trying again…",
  },
  nav: {
    sidebar: {
      brief: "Brief",
      care: "Care",
      careSensors: "Sensors",
      carePropagation: "Propagation",
      sanctuary: "Sanctuary",
      identify: "Identify",
      guardian: { eyebrow: "Guardian Clearance" },
      guardianShort: "Guardian",
      settingsSpoken: "Settings",
      collapse: "Collapse sidebar",
      expand: "Expand sidebar",
      label: "Sanctuary navigation",
    },
    bar: {
      label: "Sections",
      goTo: "Go to {tab}",
      backToTop: "{tab}, back to top",
    },
    careDue: "{count} due",
    breadcrumb: "Breadcrumb",
    backToCollection: "Back to collection",
    home: "Fernholt home",
  },
  pages: {
    sanctuary: "Sanctuary",
    brief: "Brief",
    care: "Care",
    careSensors: "Sensors",
    propagation: "Propagation",
    fieldGuide: "Field Guide",
    sensors: "Compatible sensors",
    guardian: "Guardian",
    capture: "Identify",
    grow: "Grow",
    notifications: "Sanctuary signals",
    insights: "Insights",
    shadow: "Vitality landscape",
    sitting: "Plants you're looking after",
    specimen: "Specimen",
    onboarding: "Onboarding",
    settingsWord: "Settings",
  },
  frame: {
    skipToContent: "Skip to content",
    loading: "Loading your Sanctuary…",
    spinner: "Loading",
  },
  gate: {
    restricted: {
      eyebrow: "Access restricted",
      title: "Sign in to continue",
      body: "This view is for signed-in guardians only.",
      action: "Open Access Portal",
    },
    offline: {
      kicker: "Connection lost",
      body: "You're offline. What's already on screen stays readable, but new photos, care logs and edits can't be saved until you reconnect and try again.",
      retry: "Try again",
    },
    resume: {
      title: "Finish calibrating your sanctuary",
      action: "Resume",
    },
  },
  ageGate: {
    eyebrow: "One more thing",
    title: "Before you continue",
    body: "Fernholt is for people aged 16 and over, and its use is governed by the Terms of Service. Confirm both to continue.",
    acceptPrefix: "I accept the",
    terms: "Terms of Service",
    and: "&",
    privacy: "Privacy Policy",
    readFirst: "Read them first:",
    age: "I am 16 or older.",
    confirm: "Confirm and continue",
    saving: "Saving…",
    signOut: "Sign out instead",
    errors: {
      terms: "You must accept the Terms of Service and Privacy Policy to create an account.",
      age: "Confirm you're 16 or older to continue.",
      save: "Something interrupted access to your Sanctuary. Try again in a moment.",
    },
  },
  palette: {
    label: "Command palette",
    open: "Search",
    placeholder: "Jump to a page, setting or plant",
    empty: "Nothing matches that.",
    groups: {
      pages: "Pages",
      settings: "Settings",
      plants: "Plants",
      actions: "Actions",
    },
    settingsDetail: "Guardian Clearance",
    actions: {
      identify: "Identify a plant",
      grow: "Start a grow",
      theme: "Switch theme",
      feedback: "Report a problem",
      feedbackDetail: "Bug, crash, or something broken, plus ideas",
    },
  },
  theme: {
    appearance: "Appearance",
    light: "Light",
    dark: "Dark",
    system: "System",
    button: "Theme: {theme}",
  },
  account,
  care,
  careLogging,
  careScreen,
  specimen,
  specimens,
  grow,
  screen,
  propagation,
  shadow,
  toast: {
    dismiss: "Dismiss",
    region: "Notifications",
  },
} satisfies Dictionary;
