import type { Dictionary } from "@core/i18n/dictionary";

export default {
  update: {
    label: "Desktop update",
    available: {
      title: "Version {version} is available",
      message:
        "The installed build is {current}. Quit from the tray before opening the download; closing the window leaves the app running.",
      messageShort: "The installed build is {current}.",
      download: "Download it",
      size: "{size} MB",
    },
    current: {
      title: "This is the newest desktop build",
      message: "Version {current} is current.",
    },
    error: {
      title: "The update check did not finish",
      message:
        "{host} could not be reached, or carries no build for this platform. Try again from Help ▸ Check for Updates.",
    },
    dismiss: "Dismiss the update notice",
  },
} satisfies Dictionary;
