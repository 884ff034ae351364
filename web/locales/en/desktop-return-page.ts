import type { Dictionary } from "@core/i18n/dictionary";

// The desktop sign-in's return page is a document of its own, without the page's dictionaries;
// it carries only these texts.
export default {
  idle: {
    title: "Nothing to do here",
    message: "This page finishes sign-in for the Fernholt desktop app. You can close this tab.",
  },
  signedIn: {
    title: "You're signed in",
    message: "Fernholt should open on its own. You can close this tab.",
    button: "Open Fernholt",
    hint: "Nothing happened? Use the button above.",
  },
  failed: {
    title: "Sign-in didn't finish",
    message: "You can close this tab and try again from the Fernholt app.",
    button: "Back to Fernholt",
  },
} satisfies Dictionary;
