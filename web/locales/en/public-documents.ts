// The public pages' documents, part of the marketing table. Each is a title, a lead and sections of a heading and paragraphs;
// "{version}", "{support}" and "{retention}" are filled in by the page.
export default {
  about: {
    title: "About Fernholt",
    lead: "Fernholt keeps a plant collection's care in one calm place: what is due today, how each plant is doing, and what the weather means for it.",
    sections: [
      {
        heading: "What it does",
        paragraphs: [
          "You add your plants, the rooms and outdoor areas they live in, and the care you give them. Fernholt works out which care is due and when (water, feed, photograph, rotate, mist, repot), keeps a ledger of what you did, and models how each plant is doing from that history.",
          "It runs as a desktop application for Linux and, unchanged, in an ordinary browser.",
        ],
      },
      {
        heading: "Where your data lives",
        paragraphs: [
          "Fernholt talks to one backend, the one it was set up with. Your plants, care logs, photos and settings are stored there and nowhere else. If you run that backend yourself, the data stays on your own machine.",
        ],
      },
    ],
  },
  blog: {
    title: "Blog",
    lead: "Field notes and plant science from the people behind Fernholt.",
    sections: [
      {
        heading: "Nothing published yet",
        paragraphs: [
          "There are no posts here yet. Release notes live on the What's new page in the meantime.",
        ],
      },
    ],
  },
  article: {
    title: "Article",
    lead: "This post isn't published.",
    sections: [
      {
        heading: "Nothing published yet",
        paragraphs: ["The blog has no posts yet. Release notes live on the What's new page."],
      },
    ],
  },
  changelog: {
    title: "What's new",
    lead: "Changes to Fernholt, newest first.",
    sections: [
      {
        heading: "Version {version}",
        paragraphs: [
          "Your collection: specimens with photos, the rooms and outdoor areas they live in, an archive that keeps removed plants for {retention} days, and propagation records from cutting to new plant.",
          "Care: a care screen and a daily brief of what is due, logging and snoozing care, and a model of each plant's state that adapts its schedule to the care you log and to local weather.",
          "Your account: a guided first run, settings for appearance, units and reminders, a list of signed-in devices you can revoke, a full export of your data and deletion of your account.",
          "On the desktop: a tray icon with today's care count, native notifications and links that open the right screen.",
        ],
      },
    ],
  },
  download: {
    title: "Download",
    lead: "Fernholt for the Linux desktop, version {version}.",
    sections: [
      {
        heading: "What you need",
        paragraphs: [
          "A Linux desktop with GTK 3 and WebKitGTK 4.1. A tray icon needs a panel that shows application indicators; without one, Fernholt runs without it.",
          "The application checks for newer releases by itself and tells you when one is ready.",
        ],
      },
      {
        heading: "In a browser",
        paragraphs: [
          "The same application runs in any current browser at this site's address; only the tray icon, native notifications and deep links are desktop-only.",
        ],
      },
    ],
  },
  help: {
    title: "Help centre",
    lead: "Answers to the questions people ask first.",
    sections: [
      {
        heading: "Getting started",
        paragraphs: [
          "Create an account, confirm your e-mail address with the link we send, and the first run asks a few questions about your plants and home. You can leave it with Finish later and pick it up at your next sign-in.",
        ],
      },
      {
        heading: "Signing in",
        paragraphs: [
          "Forgot your password? Use Forgot password? on the sign-in screen and follow the link in the e-mail. A link works once and expires after a short time.",
        ],
      },
      {
        heading: "Your settings",
        paragraphs: [
          "Open the command palette (Ctrl+K) and type what you are looking for, such as password, theme or export, or open Settings from the sidebar.",
        ],
      },
      {
        heading: "Still stuck?",
        paragraphs: ["Write to {support}, or send a report from Settings, Feedback."],
      },
    ],
  },
  legal: {
    title: "Legal",
    lead: "The documents that govern Fernholt, each short and in plain words.",
    sections: [],
  },
  terms: {
    title: "Terms of Service",
    lead: "These terms are the agreement between you and whoever runs the Fernholt backend you sign in to. They are short on purpose.",
    sections: [
      {
        heading: "The service",
        paragraphs: [
          "Fernholt helps you care for plants: it keeps your collection, works out which care is due, and records what you did. Its care advice is a guide, not a guarantee: plants are living things, and you decide what to do with them.",
          "Fernholt is self-hosted. The application talks to one backend, and that backend, not a company in between, holds your account and your data. Whoever runs that backend (often you) is responsible for keeping it running and backed up.",
        ],
      },
      {
        heading: "Your account",
        paragraphs: [
          "You must be 16 or older to create an account. Keep your password to yourself; you are responsible for what is done with your account. You can revoke any signed-in device from Settings, Privacy and data.",
        ],
      },
      {
        heading: "Your content",
        paragraphs: [
          "Your plants, photos, notes and logs stay yours. They are stored so that the application can show them back to you and compute your care; they are not sold or published.",
        ],
      },
      {
        heading: "Leaving",
        paragraphs: [
          "You can export everything at any time and delete your account whenever you want (Settings, Privacy and data). Deletion is immediate and cannot be undone.",
        ],
      },
      {
        heading: "No warranty",
        paragraphs: [
          "Fernholt is provided as it is, without warranty of any kind. As far as the law allows, nobody who provides it is liable for a plant's health or for data lost on a backend that was not backed up.",
        ],
      },
      {
        heading: "Changes and contact",
        paragraphs: [
          "If these terms change, the new version is published here before it applies. Questions: {support}.",
        ],
      },
    ],
  },
  privacy: {
    title: "Privacy Policy",
    lead: "Fernholt stores what it needs to look after your plants, in your own backend, and sends as little as it can anywhere else.",
    sections: [
      {
        heading: "Where your data is",
        paragraphs: [
          "Everything you enter is stored in the backend the application is set up with: a database and a file store that its operator runs, often on your own computer. Nothing is stored on servers of ours, and there is no advertising or analytics tracking.",
        ],
      },
      {
        heading: "What is stored",
        paragraphs: [
          "Your account: e-mail address, a hash of your password (never the password itself), your name, your age confirmation and your acceptance of these documents, and whether you want product news.",
          "Your profile and settings: language, units, theme, interface level, reminder preferences, and the place you gave (its name and coordinates rounded to two decimals).",
          "Your collection: plants, photos, rooms, care logs, snoozes, sensor readings, notifications and the model's view of each plant.",
          "Feedback you send: the report, its screenshots, and the technical details shown before you send it (screen, version, window size, theme, language and browser).",
        ],
      },
      {
        heading: "How long it is kept",
        paragraphs: [
          "Your data is kept until you delete it or delete your account. A plant you archive is kept for {retention} days, then deleted for good.",
          "Sessions: each signed-in device has a session with the device's browser name and network address, kept until you sign out there or revoke it. Access tokens expire after an hour and are renewed while you use the application.",
          "E-mail outbox: the backend keeps a copy of every e-mail it sends (address confirmation, password reset, invitations) in its outbox, which only the computer running the backend can open. These copies are kept until the backend's operator clears them.",
        ],
      },
      {
        heading: "Outside services",
        paragraphs: [
          "Weather: to show local weather and adapt care to it, the place's coordinates, rounded to two decimals, are sent to the Open-Meteo forecast service, by the application and by the backend's nightly run. You can turn weather off in Care preferences.",
          "Place search: while you type a place, the text you typed and your interface language are sent to the Open-Meteo geocoding service to find it.",
          "These services also see the network address the request comes from. Nothing else (no name, e-mail address or plant data) is sent to them.",
        ],
      },
      {
        heading: "Export and deletion",
        paragraphs: [
          "Settings, Privacy and data, Export your data downloads an archive of every specimen, care log, photo and reading. Delete account removes your account and all its data immediately and signs you out; it cannot be undone.",
        ],
      },
      {
        heading: "Contact",
        paragraphs: ["Questions about your data: {support}."],
      },
    ],
  },
  cookies: {
    title: "Cookie Policy",
    lead: "Fernholt sets no cookies. It keeps a few values in your browser's own storage so that it works.",
    sections: [
      {
        heading: "What is kept in your browser",
        paragraphs: [
          "Your session, in local storage when Remember this device is on and only for the browser session when it is off; your theme and language; an unfinished first run; and small display choices such as whether the sidebar opens collapsed.",
          "Signing out removes the session. Nothing in your browser is used to track you.",
        ],
      },
    ],
  },
  acceptableUse: {
    title: "Acceptable Use",
    lead: "Use Fernholt for your plants, and not to harm the service or other people.",
    sections: [
      {
        heading: "Please don't",
        paragraphs: [
          "Upload anything unlawful, or anything you have no right to share, such as other people's photos.",
          "Try to reach another person's data, get around the sign-in or the limits on requests, or overload the backend.",
          "Use an account to send unwanted e-mail through invitations or the feedback form.",
        ],
      },
      {
        heading: "What happens otherwise",
        paragraphs: [
          "The operator of the backend may suspend an account that breaks these rules. Your data is kept while the account is suspended.",
        ],
      },
    ],
  },
  deleteAccount: {
    title: "Delete your account",
    lead: "You can delete your account and all its data yourself, at any time.",
    sections: [
      {
        heading: "How",
        paragraphs: [
          "Sign in, open Settings, Privacy and data, and choose Delete account. Type DELETE to confirm. Your specimens, care logs, photos, sensors and profile are deleted at once and you are signed out.",
          "Want a copy first? Use Export your data on the same screen before deleting.",
        ],
      },
      {
        heading: "Can't sign in?",
        paragraphs: ["Reset your password from the sign-in screen, or write to {support}."],
      },
    ],
  },
} satisfies Record<
  string,
  {
    title: string;
    lead: string;
    sections: readonly { heading: string; paragraphs: readonly string[] }[];
  }
>;

// What each legal document is for, in the legal index.
export const LEGAL_GISTS = {
  terms: "The agreement for using Fernholt.",
  privacy: "What is stored, where, for how long, and who else sees any of it.",
  cookies: "What Fernholt keeps in your browser.",
  acceptableUse: "What you may not do with the service.",
  deleteAccount: "How to remove your account and all its data.",
};
