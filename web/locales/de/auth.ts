import type { Translation } from "@core/i18n/dictionary";
import type english from "../en/auth";

export default {
  fields: {
    email: "E-Mail",
    password: "Passwort",
    name: "Dein Name",
    namePlaceholder: "Wie soll dich das Sanctuary nennen?",
    newPasswordPlaceholder: "Passwort erstellen (mindestens 12 Zeichen)",
    showPassword: "Passwort anzeigen",
  },
  signInLinks: ["Melde dich stattdessen an.", "Melde dich an."],
  validation: {
    emailRequired: "Gib deine E-Mail-Adresse ein.",
    emailInvalid: "Gib eine gültige E-Mail-Adresse ein.",
    passwordRequired: "Gib dein Passwort ein.",
    nameRequired: "Gib den Namen ein, mit dem dich das Sanctuary ansprechen soll.",
    termsRequired:
      "Um ein Konto zu erstellen, musst du die Nutzungsbedingungen und die Datenschutzerklärung akzeptieren.",
    ageRequired:
      "Um ein Konto zu erstellen, musst du bestätigen, dass du mindestens 16 Jahre alt bist.",
    passwordMismatch: "Die Passwörter stimmen nicht überein.",
  },
  errors: {
    email_not_confirmed:
      "Bestätige zuerst deine E-Mail-Adresse: Öffne den Bestätigungslink in deinem Postfach und melde dich dann an.",
    invalid_credentials: "E-Mail-Adresse oder Passwort ist falsch.",
    update_password_same: "Wähle ein Passwort, das du für dieses Konto noch nicht verwendet hast.",
    email_already_exists:
      "Zu dieser E-Mail-Adresse gibt es bereits ein Konto. Melde dich stattdessen an.",
    error_rate_limited:
      "Das Sanctuary drosselt gerade Anfragen. Warte kurz, bevor du es erneut versuchst.",
    error_network:
      "Das Sanctuary ist nicht erreichbar. Prüfe deine Verbindung und versuche es erneut.",
    error_unknown:
      "Etwas hat den Zugang zu deinem Sanctuary unterbrochen. Versuche es gleich noch einmal.",
  },
  password: {
    policy: {
      length: "Verwende mindestens 12 Zeichen.",
      lower: "Füge einen Kleinbuchstaben hinzu.",
      upper: "Füge einen Großbuchstaben hinzu.",
      digit: "Füge eine Ziffer hinzu.",
      symbol: "Füge ein Sonderzeichen hinzu, etwa ? _ oder #.",
    },
    weak: "Verwende mindestens 12 Zeichen mit einem Kleinbuchstaben, einem Großbuchstaben, einer Ziffer und einem Sonderzeichen.",
    pwned: "Dieses Passwort ist bei einem Datenleck aufgetaucht. Wähle ein anderes.",
    rules: {
      length: "Mindestens 12 Zeichen.",
      lower: "Ein Kleinbuchstabe.",
      upper: "Ein Großbuchstabe.",
      digit: "Eine Ziffer.",
      symbol: "Ein Sonderzeichen, etwa ? _ oder #.",
    },
    ruleDone: "erfüllt",
    ruleNotYet: "noch nicht erfüllt",
    strength: "Stärke: {label}",
    strengthLevels: {
      weak: "Schwach",
      fair: "Mittel",
      good: "Gut",
      strong: "Stark",
    },
  },
  signIn: {
    remember: "Dieses Gerät merken",
    submit: "Anmelden",
    submitting: "Anmeldung läuft…",
    forgot: "Passwort vergessen?",
    google: "Weiter mit Google",
    apple: "Weiter mit Apple",
    newHere: "Neu hier?",
    createAccount: "Kostenloses Konto erstellen",
    resendConfirmation: "Bestätigungs-E-Mail erneut senden",
    linkFailed:
      "Dieser Anmeldelink ist abgelaufen oder wurde bereits verwendet. Melde dich unten erneut an.",
    sessionExpired: "Deine Sitzung ist abgelaufen. Melde dich erneut an.",
    inAppBrowser:
      "Die Google-Anmeldung funktioniert nicht in Facebook, Instagram und anderen In-App-Browsern. Nutze hier deine E-Mail-Adresse oder öffne diese Seite in deinem Browser.",
    openInChrome: "In Chrome öffnen",
  },
  signUp: {
    haveAccount: "Schon ein Konto?",
    signIn: "Anmelden",
    termsPrefix: "Ich akzeptiere die",
    terms: "Nutzungsbedingungen",
    termsJoin: "&",
    privacy: "Datenschutzerklärung",
    age: "Ich bin 16 Jahre oder älter.",
    marketing:
      "Schickt mir Produktneuigkeiten, neue Funktionen und Pflegetipps per E-Mail. Freiwillig: jederzeit abbestellbar.",
    submit: "Kostenloses Konto erstellen",
    submitting: "Konto wird erstellt…",
    orContinueWith: "oder weiter mit",
  },
  verifyPanel: {
    eyebrow: "E-Mail gesendet",
    title: "Bestätige deine E-Mail-Adresse.",
    linkSentTo: "Link gesendet an {email}.",
    inboxHint: "Sieh in 1–2 Minuten in dein Postfach.",
    spamHint: "Nichts angekommen? Sieh im Spam-Ordner nach oder sende den Link unten erneut.",
    verified: "Ich habe bestätigt",
    checking: "Wird geprüft…",
    stillUnverified:
      "Noch nicht bestätigt. Öffne den Link in der Bestätigungs-E-Mail und tippe dann erneut auf „Ich habe bestätigt“. Schon bestätigt? Melde dich an.",
    refreshFailed: "Sitzung konnte nicht aktualisiert werden",
    resend: "Erneut senden",
    sending: "Wird gesendet…",
    newLinkSentTo: "Neuer Link gesendet an {email}.",
    sendFailed: "Fehler beim Senden der E-Mail",
    backToSignIn: "Zurück zur Anmeldung",
  },
  confirm: {
    email: {
      eyebrow: "Fast geschafft",
      title: "Bestätige deine E-Mail-Adresse",
      body: "Ein Tipp, und dein Sanctuary ist bereit.",
      button: "E-Mail-Adresse bestätigen",
      busy: "Wird bestätigt…",
    },
    recovery: {
      eyebrow: "Passwort zurücksetzen",
      title: "Wähle ein neues Passwort",
      body: "Fahre fort, um ein neues Passwort für dein Konto festzulegen.",
      button: "Weiter",
      busy: "Link wird geprüft…",
    },
    network: {
      title: "Fernholt ist nicht erreichbar",
      body: "Prüfe deine Verbindung und versuche es erneut. Der Link ist noch gültig.",
      button: "Erneut versuchen",
    },
    failed: {
      title: "Dieser Link kann nicht verwendet werden",
      body: "Er ist abgelaufen oder wurde bereits verwendet. Wenn du deine E-Mail-Adresse schon bestätigt hast, melde dich einfach an.",
      recoveryBody:
        "Er ist abgelaufen oder wurde bereits verwendet. Fordere einen neuen Link zum Zurücksetzen an und versuche es erneut.",
      invalidBody:
        "Dieser Link ist unvollständig. Öffne ihn erneut aus der E-Mail oder melde dich an.",
      signIn: "Anmelden",
      createAccount: "Konto erstellen",
      newResetLink: "Neuen Link zum Zurücksetzen senden",
    },
  },
  forgotPassword: {
    eyebrow: "Passwort vergessen?",
    title: "Passwort zurücksetzen",
    text: "Gib deine E-Mail-Adresse ein, um einen Link zum Festlegen eines neuen Passworts zu erhalten.",
    submit: "Link zum Zurücksetzen senden",
    sending: "Wird gesendet…",
    sentEyebrow: "E-Mail gesendet",
    sent: "E-Mail zum Zurücksetzen des Passworts gesendet. Sieh in dein Postfach.",
    resend: "Erneut senden",
    resent: "Link zum Zurücksetzen gesendet. Sieh in dein Postfach.",
    help: "Die E-Mail kommt von Fernholt. Nach ein paar Minuten nicht im Posteingang? Sieh im Spam-Ordner nach.",
  },
  updatePassword: {
    unreachableTitle: "Passwort ändern",
    retry: "Erneut versuchen",
    expiredTitle: "Dieser Link zum Zurücksetzen ist nicht mehr gültig",
    expiredBody:
      "Links zum Zurücksetzen des Passworts laufen nach kurzer Zeit ab und funktionieren nur einmal. Fordere einen neuen an, um fortzufahren.",
    requestNew: "Neuen Link anfordern",
    backToSignIn: "Zurück zur Anmeldung",
    title: "Neues Passwort festlegen",
    body: "Gib unten dein neues Passwort ein, um dein Konto zu schützen.",
    newPassword: "Neues Passwort",
    confirmPassword: "Passwort bestätigen",
    confirmPlaceholder: "Passwort erneut eingeben",
    submit: "Passwort ändern",
    submitting: "Wird geändert…",
    success: "Passwort erfolgreich geändert.",
    failed: "Passwort konnte nicht geändert werden.",
  },
  rotatePassword: {
    current: "Aktuelles Passwort",
    next: "Neues Passwort",
    confirm: "Neues Passwort bestätigen",
    cancel: "Abbrechen",
    submit: "Passwort ändern",
    submitting: "Wird geändert…",
    failed: "Passwort konnte nicht geändert werden.",
    incorrect: "Das aktuelle Passwort ist falsch.",
    success: "Passwort geändert.",
  },
  callback: {
    completing: "Anmeldung wird abgeschlossen…",
    stopWaiting: "Nicht mehr warten und zur Anmeldung",
    failed: "Die Anmeldung wurde nicht abgeschlossen. Der Link ist möglicherweise abgelaufen.",
    backToSignIn: "Zurück zur Anmeldung",
    goHome: "Zu Fernholt",
  },
} satisfies Translation<typeof english>;
